#pragma once

#include "model/finder_model.h"

namespace korvane::window {

/// Which copies can go: every member of an identical set but its keeper. The answers are always current, and
/// are worked out again only when the model's matches or keepers have changed.
class ExtraCopies {
public:
    explicit ExtraCopies(const model::FinderModel& model) : model_(model) {}

    /// What selecting all extra copies would select.
    [[nodiscard]] const model::FileSet& plannedExtraSelection();

    /// The extra copies of one group.
    [[nodiscard]] model::FileSet extraIDsByGroup(const model::MatchGroup& group);

    /// Grows whenever the answers change, for those who keep something derived from them.
    [[nodiscard]] std::size_t revision();

private:
    void update();

    const model::FinderModel& model_;
    std::shared_ptr<const model::ContentMatches> matches_;
    model::FileSet keepers_;
    model::FileSet planned_;
    std::size_t revision_ = 0;
};

} // namespace korvane::window
