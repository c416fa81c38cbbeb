/*
 * Turns sets of identical files into the groups of a report. For each set one file is chosen as
 * keeper, with a reason in words, and the others become candidates. Sets are taken in order until
 * one would pass a limit; that adds an issue and leaves out the rest, so a group is never cut
 * short.
 */
#include "agent/groups.h"

#include "lib/utf8.h"

#include <korvane/keeper.h>

#include <utility>

namespace korvane::agent {
namespace {

using engine::FileRecord;
using engine::IdenticalSet;

constexpr std::size_t group_limit = 10'000;
constexpr std::size_t file_limit = 10'000;

struct Keeper {
    std::size_t number;
    std::string reason;
};

Keeper choose_keeper(std::span<const FileRecord> records, const IdenticalSet& set,
                     std::span<const std::string> preferred) {
    const places::KeptCopy kept =
        places::choose_keeper(set, preferred, [&](std::size_t number, const std::string& folder) {
            return engine::lies_inside(records[number].path, folder);
        });
    // member is a position in the set, not a file number: member 1 of {4, 7, 9} is file 7.
    // Priority 0 means that no preferred folder decided.
    return {set[kept.member],
            kept.priority == 0 ? "First path" : "Preferred folder priority " + std::to_string(kept.priority)};
}

FileEvidence evidence_of(const FileRecord& record, bool same_storage_as_keeper) {
    return {engine::path_text(record.path), record.size, record.modified.seconds, same_storage_as_keeper};
}

Group group_of(std::span<const FileRecord> records, const IdenticalSet& set,
               std::span<const std::string> preferred) {
    auto [keeper, reason] = choose_keeper(records, set, preferred);
    Group group{.keeper = evidence_of(records[keeper], false), .keeper_reason = std::move(reason)};
    for (const std::size_t number : set) {
        if (number != keeper) {
            const FileRecord& candidate = records[number];
            // Two paths with one id count as the same stored file, as with hard links.
            group.candidates.push_back(evidence_of(candidate, candidate.id == records[keeper].id));
        }
    }
    return group;
}

} // namespace

void add_groups(Report& report, std::span<const FileRecord> records, std::span<const IdenticalSet> sets) {
    std::size_t files = 0;
    for (const IdenticalSet& set : sets) {
        if (report.groups.size() == group_limit) {
            report.issues.push_back({"scan", "Result exceeds 10000 groups; narrow your folders"});
            return;
        }
        // files never exceeds the limit, so the subtraction cannot wrap. After 9,998 files a set
        // of 3 is refused, as 3 > 2.
        if (set.size() > file_limit - files) {
            report.issues.push_back({"scan", "Result exceeds 10000 matching files; narrow your folders"});
            return;
        }
        report.groups.push_back(group_of(records, set, report.preferred_folders));
        files += set.size();
    }
}

} // namespace korvane::agent
