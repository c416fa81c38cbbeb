#include "model/move_record.h"

#include "platform/files/user_folders.h"
#include "platform/text/formats.h"

#include <limits>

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

CleanupBatch largestBatchOf(const BatchReview& review) {
    // A drive's Trash lies at its top, within the file's path; the name may get a tag of nine characters.
    const std::string homeTrash = (platform::dataHome() / "Trash/files").bytes();
    TrashOutcome everything;
    for (const MatchFile* file : review.files) {
        everything.trashPaths.emplace(file->url, FilePath(homeTrash + file->url.bytes() + "-ffffffff"));
        everything.trashStamps.emplace(
            file->url, platform::TrashStamp{"0000-00-00T00:00:00", std::numeric_limits<std::int64_t>::min()});
    }
    return historyBatchOf(review, everything);
}

QString moveReceipt(const BatchReview& review, const TrashOutcome& outcome) {
    return u"Moved %1 of %2 to Trash."_s.arg(outcome.moved)
        .arg(platform::counted(review.files.size(), u"file", u"files"));
}

} // namespace korvane::model
