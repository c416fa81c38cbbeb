/*
 * Builds the history record of one move to the Trash, and the sentence that reports it. Ids are
 * drawn beforehand and matched to the reviewed files by position. After the move the outcome is
 * looked up by path, so each file becomes either a moved item or one with a reason. The same
 * routine, fed with an invented outcome, gives the largest record to expect.
 */
#include "model/move_record.h"

#include "platform/files/user_folders.h"
#include "platform/text/formats.h"

#include <algorithm>
#include <limits>

namespace korvane::model {

using namespace Qt::StringLiterals;

MoveRecordIDs MoveRecordIDs::fresh(const BatchReview& review) {
    MoveRecordIDs ids{.batch = QUuid::createUuid()};
    ids.items.resize(review.files.size());
    std::ranges::generate(ids.items, [] { return QUuid::createUuid(); });
    return ids;
}

CleanupItem movedItemOf(const MatchFile& file, const QUuid& id, const FilePath& inTrash,
                        const std::optional<platform::TrashStamp>& stamp) {
    return {.id = id,
            .originalPath = file.url,
            .trashPath = inTrash,
            .bytes = file.bytes,
            .moved = true,
            .trashStamp = stamp};
}

CleanupBatch historyBatchOf(const BatchReview& review, const TrashOutcome& outcome,
                            const MoveRecordIDs& ids) {
    std::unordered_map<FilePath, QString> firstReasons;
    for (const FileIssue& issue : outcome.issues) {
        // `try_emplace` keeps the first reason for a path and ignores later ones.
        firstReasons.try_emplace(issue.path, issue.reason);
    }

    CleanupBatch batch{.id = ids.batch, .date = HistoryDate::now()};
    batch.items.reserve(review.files.size());
    for (std::size_t index = 0; index < review.files.size(); ++index) {
        // The index also picks the id, so `ids` must come from this same review, with its files in
        // the same order.
        const MatchFile& file = *review.files[index];
        if (const auto inTrash = outcome.trashPaths.find(file.url); inTrash != outcome.trashPaths.end()) {
            // A moved file may have no stamp; it is still recorded as moved.
            const auto stamp = outcome.trashStamps.find(file.url);
            batch.items.push_back(movedItemOf(
                file, ids.items[index], inTrash->second,
                stamp != outcome.trashStamps.end() ? std::optional(stamp->second) : std::nullopt));
        } else {
            const auto reason = firstReasons.find(file.url);
            batch.items.push_back(
                {.id = ids.items[index],
                 .originalPath = file.url,
                 .bytes = file.bytes,
                 .reason = reason != firstReasons.end() ? reason->second : u"The file wasn’t moved."_s});
        }
    }
    return batch;
}

CleanupBatch largestBatchOf(const BatchReview& review) {
    // A drive's Trash lies at its top, within the file's path; the name may get a tag of nine characters.
    const std::string homeTrash = (platform::dataHome() / "Trash/files").bytes();
    TrashOutcome everything;
    for (const MatchFile* file : review.files) {
        // The whole original path is appended, not just the name: "/a/b.txt" adds
        // "/a/b.txt-ffffffff" to the home Trash path.
        everything.trashPaths.emplace(file->url, FilePath(homeTrash + file->url.bytes() + "-ffffffff"));
        // The smallest 64-bit number is also the longest when written out: 20 characters with its
        // sign.
        everything.trashStamps.emplace(
            file->url, platform::TrashStamp{"0000-00-00T00:00:00", std::numeric_limits<std::int64_t>::min()});
    }
    // The ids are throwaway ones, as every id is equally long.
    return historyBatchOf(review, everything, MoveRecordIDs::fresh(review));
}

QString moveReceipt(const BatchReview& review, const TrashOutcome& outcome) {
    return u"Moved %1 of %2 to Trash."_s.arg(outcome.moved)
        .arg(platform::counted(review.files.size(), u"file", u"files"));
}

} // namespace korvane::model
