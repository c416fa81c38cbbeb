/*
 * Turns the text of a plan into a selection that rests on the application's own comparison.
 * Reading limits the size, and decoding refuses the whole document unless all its conditions hold.
 * The recheck then looks up the plan's paths among the files that the comparison found identical,
 * and selects a candidate only if it shares the keeper's set and is stored apart from it. Other
 * candidates are counted for the receipt, except those that an accepted group marks as the
 * keeper's own storage.
 */
#include "model/cleanup_plan.h"

#include "model/json.h"
#include "platform/files/files.h"
#include "platform/text/formats.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;

constexpr std::size_t largestPlan = 8'000'000;
constexpr std::size_t mostRoots = 32;
// Candidates have no limit of their own; only the size of the text bounds them.
constexpr std::size_t mostGroups = 10'000;

/// The system takes no longer path, and a dialog that showed one would take seconds to lay it out.
bool isUsable(const FilePath& path) {
    // `PATH_MAX` includes the terminating null byte, so a path of exactly that length is already
    // too long.
    return path.bytes().size() < PATH_MAX;
}

bool hasUsablePaths(const AgentCleanupPlan& plan) {
    return std::ranges::all_of(plan.roots, isUsable) &&
           std::ranges::all_of(plan.groups, [](const AgentCleanupPlan::Group& group) {
               return isUsable(group.keeper.path) &&
                      std::ranges::all_of(group.candidates, isUsable, &AgentCleanupPlan::File::path);
           });
}

struct PlanDocument {
    std::string schema;
    std::string matchType;
    bool complete = false;
    AgentCleanupPlan plan;

    // The counts are checked before the paths, so an oversized list is refused without walking it.
    // A plan without groups is acceptable, one without roots is not.
    [[nodiscard]] bool isAcceptable() const {
        return schema == "tech.brisal.korvane.cleanup-plan.v1" &&
               matchType == "sha256_data_and_resource_fork" && complete && !plan.roots.empty() &&
               plan.roots.size() <= mostRoots && plan.groups.size() <= mostGroups && hasUsablePaths(plan);
    }
};

FilePath decodePath(JsonValue value) {
    return FilePath(value.text());
}

AgentCleanupPlan::File decodeFile(JsonValue object) {
    return {decodePath(object["path"]), object["same_storage_as_keeper"].boolean()};
}

AgentCleanupPlan::Group decodeGroup(JsonValue object) {
    return {decodeFile(object["keeper"]), object["candidates"].list(decodeFile)};
}

PlanDocument decodeDocument(JsonValue object) {
    // The values are matched to the members by position. The first two are both strings, so the
    // compiler would not notice if they were swapped.
    return {object["schema"].text(),
            object["match_type"].text(),
            object["complete"].boolean(),
            {object["roots"].list(decodePath), object["groups"].list(decodeGroup)}};
}

// If either identity can't be had, the answer is no, and the candidate stays unselected.
bool areStoredApart(const FilePath& first, const FilePath& second) {
    const auto firstIdentity = platform::identityOf(first);
    const auto secondIdentity = platform::identityOf(second);
    return firstIdentity && secondIdentity && firstIdentity != secondIdentity;
}

/// The files of the results that have an identical copy, by path.
class ProvedFiles {
public:
    struct Entry {
        FileID id;
        std::size_t set;
    };

    ProvedFiles(const MatchGroups& groups, const ContentMatches& matches) {
        for (const MatchGroup& group : groups) {
            for (const MatchFile& file : group.files) {
                if (const auto set = matches.setByFile(file.id)) {
                    // If a path occurs twice, its first file stands.
                    byPath_.try_emplace(file.url.bytes(), Entry{file.id, *set});
                }
            }
        }
    }

    [[nodiscard]] const Entry* find(const FilePath& path) const {
        const auto entry = byPath_.find(path.bytes());
        return entry == byPath_.end() ? nullptr : &entry->second;
    }

private:
    // The keys are views that own no text, so the groups must outlive this map unchanged.
    std::unordered_map<std::string_view, Entry> byPath_;
};

} // namespace

platform::Result<std::string> AgentCleanupPlan::readText(const FilePath& file) {
    return platform::readWhole(file, largestPlan);
}

// Takes the result of the reading, failed or not, so that `read` can chain the two. Errors other
// than a file over the limit are passed on as they are.
platform::Result<AgentCleanupPlan> AgentCleanupPlan::decode(const platform::Result<std::string>& text) {
    if (!text) {
        return text.error().number == EFBIG ? platform::failure(u"Plan must be 8 MB or smaller."_s)
                                            : std::unexpected(text.error());
    }
    auto document = decodeJson(*text, decodeDocument);
    if (!document) {
        return std::unexpected(document.error());
    }
    if (!document->isAcceptable()) {
        return platform::failure(u"This plan is incomplete or unsupported."_s);
    }
    // A member of a local is not moved implicitly; without the move the plan would be copied.
    return std::move(document->plan);
}

RecheckedPlan::RecheckedPlan(const AgentCleanupPlan& plan, const MatchGroups& groups,
                             const ContentMatches& matches) {
    const ProvedFiles proved(groups, matches);
    std::unordered_map<std::size_t, FileID> keeperBySet;

    for (const AgentCleanupPlan::Group& group : plan.groups) {
        // The first keeper named for a set stands: with two, each could be the other's candidate.
        const auto* keeper = proved.find(group.keeper.path);
        // `try_emplace` leaves an earlier keeper in place and returns it. For the set {3, 7}, a
        // group that keeps 3 and offers 7 is taken; a later one that keeps 7 and offers 3 is
        // counted as unverified, or both files would be selected.
        if (!keeper || keeperBySet.try_emplace(keeper->set, keeper->id).first->second != keeper->id) {
            unverifiedCount += group.candidates.size();
            continue;
        }
        // The keeper is noted even if none of its candidates passes.
        keepers.insert(keeper->id);

        for (const AgentCleanupPlan::File& candidate : group.candidates) {
            if (candidate.sameStorageAsKeeper) {
                continue;
            }
            const auto* copy = proved.find(candidate.path);
            // A plan may name the keeper among its own candidates, and it must not be selected.
            if (copy && copy->id != keeper->id && copy->set == keeper->set &&
                areStoredApart(group.keeper.path, candidate.path)) {
                selection.insert(copy->id);
            } else {
                ++unverifiedCount;
            }
        }
    }
}

QString RecheckedPlan::receipt() const {
    QString text = u"Plan rechecked: %1 selected for review."_s.arg(
        platform::counted(selection.size(), u"file", u"files"));
    if (unverifiedCount > 0) {
        text += u" %1 couldn’t be verified."_s.arg(
            platform::counted(unverifiedCount, u"suggestion", u"suggestions"));
    }
    return text + u" Nothing has been moved."_s;
}

} // namespace korvane::model
