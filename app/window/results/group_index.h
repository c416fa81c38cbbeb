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
    /// For each of `groups_`, whether its name or one of its folders contains the text.
    [[nodiscard]] std::vector<bool> search(const QString& text) const;
    [[nodiscard]] std::vector<const model::MatchGroup*>
    visibleGroups(const GroupQuery& query, const model::ContentMatches* matches) const;

    model::MatchGroups groups_;
    std::vector<const model::MatchGroup*> byName_;

    // Case folded. Many files share a folder, so each folder is kept, and searched, only once.
    std::vector<std::string> names_; ///< In the order of `groups_`.
    std::vector<std::string> folders_;
    std::vector<std::uint32_t>
        folderOfFile_; ///< Positions in `folders_`, in the order of `groups_` and their files.
};

} // namespace korvane::window
