#pragma once

#include "model/content_matches.h"
#include "window/view_state.h"

#include <string>

namespace korvane::window {

/// Which groups the list shows, and in what order.
struct GroupQuery {
    QString filter;
    bool onlyIdentical = false;
    GroupSort sort = GroupSort::name;

    friend bool operator==(const GroupQuery&, const GroupQuery&) = default;
};

/// One scan's groups, made ready for searching and sorting. Collating and case folding are the slow steps, so
/// they happen once, here, and not at every keystroke.
class GroupIndex {
public:
    explicit GroupIndex(model::MatchGroups groups = {});

    [[nodiscard]] const model::MatchGroups& groups() const { return groups_; }

    /// The pointers lead into `groups()`. `matches` is null, and `extraCopies` empty, until contents are
    /// compared.
    [[nodiscard]] std::vector<const model::MatchGroup*>
    sortedVisibleGroups(const GroupQuery& query, const model::ContentMatches* matches,
                        const model::FileSet& extraCopies) const;

private:
    [[nodiscard]] std::vector<const model::MatchGroup*>
    visibleGroups(const GroupQuery& query, const model::ContentMatches* matches) const;

    model::MatchGroups groups_;
    std::vector<const model::MatchGroup*> byName_;
    /// For each of `groups_`: its name and its folders, case folded, with NULs between them.
    std::vector<std::string> searchTexts_;
};

} // namespace korvane::window
