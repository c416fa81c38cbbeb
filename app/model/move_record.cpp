#include "model/move_record.h"

#include "platform/text/formats.h"

namespace korvane::model {

using namespace Qt::StringLiterals;

CleanupBatch historyBatchOf(const BatchReview& review, const TrashOutcome& outcome) {
    std::unordered_map<FilePath, QString> firstReasons;
    for (const FileIssue& issue : outcome.issues) {
        firstReasons.try_emplace(issue.path, issue.reason);
    }

    CleanupBatch batch{.id = QUuid::createUuid(), .date = HistoryDate::now()};
    batch.items.reserve(review.files.size());
    for (const MatchFile* file : review.files) {
        CleanupItem item{.id = QUuid::createUuid(), .originalPath = file->url, .bytes = file->bytes};
        if (const auto inTrash = outcome.trashPaths.find(file->url); inTrash != outcome.trashPaths.end()) {
            item.moved = true;
            item.trashPath = inTrash->second;
            if (const auto stamp = outcome.trashStamps.find(file->url); stamp != outcome.trashStamps.end()) {
                item.trashStamp = stamp->second;
            }
        } else {
            const auto reason = firstReasons.find(file->url);
            item.reason = reason != firstReasons.end() ? reason->second : u"The file wasn’t moved."_s;
        }
        batch.items.push_back(std::move(item));
    }
    return batch;
}

QString moveReceipt(const BatchReview& review, const TrashOutcome& outcome) {
    return u"Moved %1 of %2 to Trash."_s.arg(outcome.moved)
        .arg(platform::counted(review.files.size(), u"file", u"files"));
}

} // namespace korvane::model
