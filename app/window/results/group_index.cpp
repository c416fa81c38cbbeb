/*
 * Turns one scan's groups into filtered and ordered lists for display. The constructor does the
 * work that no query changes: it folds names and folders and sorts the groups by name. For a
 * query, `search` marks groups by position, `visibleGroups` walks the name order and keeps the
 * marked ones, and `sortedVisibleGroups` sorts again when the query asks for a count or a size.
 * The marks and the folder positions follow the order of `groups_`, so that list must not change
 * after construction.
 */
#include "window/results/group_index.h"

#include "platform/text/formats.h"
#include "platform/text/text.h"

#include <algorithm>
#include <unordered_map>

namespace korvane::window {
namespace {

using model::MatchFile;
using model::MatchGroup;
using Groups = std::vector<const MatchGroup*>;

/// A stable sort that works out each group's key only once.
template <typename Compare>
void sortBy(Groups& groups, auto keyOf, Compare compare) {
    using Keyed = std::pair<decltype(keyOf(*groups.front())), const MatchGroup*>;
    std::vector<Keyed> keyed;
    keyed.reserve(groups.size());
    for (const MatchGroup* group : groups) {
        keyed.emplace_back(keyOf(*group), group);
    }
    std::ranges::stable_sort(keyed, compare, &Keyed::first);
    std::ranges::transform(keyed, groups.begin(), &Keyed::second);
}

std::int64_t extraCount(const MatchGroup& group, const model::FileSet& extraCopies) {
    return std::ranges::count_if(group.files,
                                 [&](const MatchFile& file) { return extraCopies.contains(file.id); });
}

std::int64_t extraSize(const MatchGroup& group, const model::FileSet& extraCopies) {
    std::int64_t bytes = 0;
    for (const MatchFile& file : group.files) {
        if (extraCopies.contains(file.id)) {
            bytes = platform::saturatingSum(bytes, file.bytes);
        }
    }
    return bytes;
}

} // namespace

GroupIndex::GroupIndex(model::MatchGroups groups) : groups_(std::move(groups)) {
    byName_.reserve(groups_.size());
    names_.reserve(groups_.size());
    std::unordered_map<platform::FilePath, std::uint32_t> folderPositions;
    for (const MatchGroup& group : groups_) {
        byName_.push_back(&group);
        names_.push_back(platform::caseFolded(group.name.toStdString()));
        for (const MatchFile& file : group.files) {
            // A folder seen for the first time gets the next free position in `folders_`. Files in
            // /a, /b and /a give two folders and the positions 0, 1, 0.
            const auto [folder, isNew] = folderPositions.try_emplace(file.url.parent(), folders_.size());
            if (isNew) {
                folders_.push_back(platform::caseFolded(folder->first.bytes()));
            }
            folderOfFile_.push_back(folder->second);
        }
    }
    const platform::NaturalOrder order;
    sortBy(byName_, [&](const MatchGroup& group) { return order.sortKey(group.name); }, std::less());
}

Groups GroupIndex::sortedVisibleGroups(const GroupQuery& query, const model::ContentMatches* matches,
                                       const model::FileSet& extraCopies) const {
    Groups groups = visibleGroups(query, matches);
    if (query.sort != GroupSort::name) {
        const auto measure = [&](const MatchGroup& group) -> std::int64_t {
            if (query.sort == GroupSort::largestExtraSize) {
                return extraSize(group, extraCopies);
            }
            // Without a comparison there are no extra copies to count, so the number of files is
            // the measure instead.
            return matches != nullptr ? extraCount(group, extraCopies) : std::ssize(group.files);
        };
        // Largest first. The groups arrive in name order and the sort is stable, so groups with
        // equal measures stay in name order.
        sortBy(groups, measure, std::greater());
    }
    return groups;
}

std::vector<bool> GroupIndex::search(const QString& text) const {
    const std::string needle = platform::caseFolded(text.toStdString());
    const auto matching = [&](const std::vector<std::string>& texts) {
        std::vector<bool> found(texts.size());
        std::transform(texts.begin(), texts.end(), found.begin(),
                       [&](const std::string& each) { return each.contains(needle); });
        return found;
    };
    const std::vector<bool> folders = matching(folders_);
    std::vector<bool> groups = matching(names_);
    auto folder = folderOfFile_.begin();
    for (std::size_t position = 0; position < groups.size(); ++position) {
        // `folderOfFile_` is one flat run in which each group takes as many entries as it has
        // files: after a group of 2, a group of 3 covers entries 2 to 4. `folder` has to move on
        // even when the name already matched, or later groups would be judged by other groups'
        // folders.
        const auto end = folder + std::ssize(groups_[position].files);
        if (std::any_of(folder, end, [&](std::uint32_t each) { return folders[each]; })) {
            groups[position] = true;
        }
        folder = end;
    }
    return groups;
}

Groups GroupIndex::visibleGroups(const GroupQuery& query, const model::ContentMatches* matches) const {
    const std::vector<bool> found = search(query.filter);
    Groups groups;
    for (const MatchGroup* group : byName_) {
        // With no comparison to consult, asking for identical files only admits no group.
        const bool admitted =
            !query.onlyIdentical || (matches != nullptr && matches->nameGroups().contains(group->id));
        // The distance from the first group is the position under which `search` left its mark.
        if (admitted && found[group - &groups_[0]]) {
            groups.push_back(group);
        }
    }
    return groups;
}

} // namespace korvane::window
