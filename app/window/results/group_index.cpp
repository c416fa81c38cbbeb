#include "window/results/group_index.h"

#include "platform/formats.h"
#include "platform/text.h"

#include <algorithm>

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
    searchTexts_.reserve(groups_.size());
    std::string text;
    for (const MatchGroup& group : groups_) {
        byName_.push_back(&group);
        text.assign(group.name.toUtf8().constData());
        for (const MatchFile& file : group.files) {
            text.append(1, '\0').append(file.url.parent().bytes());
        }
        searchTexts_.push_back(platform::caseFolded(text));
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
            return matches != nullptr ? extraCount(group, extraCopies) : std::ssize(group.files);
        };
        sortBy(groups, measure, std::greater());
    }
    return groups;
}

Groups GroupIndex::visibleGroups(const GroupQuery& query, const model::ContentMatches* matches) const {
    const std::string needle = platform::caseFolded(query.filter.toStdString());
    Groups groups;
    for (const MatchGroup* group : byName_) {
        const bool admitted =
            !query.onlyIdentical || (matches != nullptr && matches->nameGroups().contains(group->id));
        if (admitted && searchTexts_[group - &groups_[0]].contains(needle)) {
            groups.push_back(group);
        }
    }
    return groups;
}

} // namespace korvane::window
