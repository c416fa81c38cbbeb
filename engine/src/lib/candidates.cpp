/*
 * Turns scan candidates into file records, grouped by equal key and ordered by path within a
 * group. Sorting brings equal keys together, each run is looked up on disk again, and runs that
 * are or become too small are dropped. An error from `go_on` ends the work and discards the
 * records made so far.
 */
#include "lib/candidates.h"

#include <algorithm>
#include <optional>
#include <ranges>

namespace korvane::engine {
namespace {

std::optional<FileRecord> look_again(const Candidate& candidate, std::size_t group, const OnError& on_error) {
    const auto status = link_status(candidate.path);
    if (!status) {
        on_error(candidate.path, status.error());
        return std::nullopt;
    }
    // What is no longer a regular file is dropped without a report.
    if (!S_ISREG(status->st_mode)) {
        return std::nullopt;
    }
    const FileRecord record = FileRecord::of(candidate.path, *status, group);
    // Only a size key can be checked against the new status; other keys pass.
    if (const auto* key = std::get_if<SizeKey>(&candidate.key); key != nullptr && key->size != record.size) {
        on_error(candidate.path, failure("The file changed during the scan.").error());
        return std::nullopt;
    }
    return record;
}

} // namespace

Result<std::vector<FileRecord>> collect_records(Candidates candidates, CandidateMode mode,
                                                const OnError& on_error,
                                                const std::function<Result<>()>& go_on) {
    const std::size_t smallest_group = mode == CandidateMode::EveryFile ? 1 : 2;
    std::ranges::sort(candidates, {}, &Candidate::key);

    // Growing would hold the list twice over for a moment; room that is never filled costs no memory.
    std::vector<FileRecord> records;
    records.reserve(candidates.size());

    for (auto first = candidates.begin(), last = first; first != candidates.end(); first = last) {
        last = std::find_if(first + 1, candidates.end(),
                            [&](const Candidate& each) { return each.key != first->key; });
        const std::ranges::subrange members(first, last);
        if (members.size() < smallest_group) {
            continue;
        }
        std::ranges::sort(members, {}, [](const Candidate& each) { return PathKey{each.path}; });

        // A group is named by the index of its first record: after a kept group of three, the next
        // is 3.
        const std::size_t group = records.size();
        for (const Candidate& member : members) {
            if (const auto answer = go_on(); !answer) {
                return std::unexpected(answer.error());
            }
            if (const auto record = look_again(member, group, on_error)) {
                records.push_back(*record);
            }
        }
        // With a minimum of 2, a pair that lost one file is taken back whole, and the next group
        // reuses its number.
        if (records.size() - group < smallest_group) {
            records.resize(group);
        }
    }
    return records;
}

} // namespace korvane::engine
