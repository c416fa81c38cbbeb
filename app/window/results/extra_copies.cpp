/*
 * Subtracts the default keepers from the members of all identical sets and keeps the result. Each
 * public method calls update() first, so callers need not refresh anything.
 */
#include "window/results/extra_copies.h"

namespace korvane::window {

const model::FileSet& ExtraCopies::plannedExtraSelection() {
    update();
    return planned_;
}

model::FileSet ExtraCopies::extraIDsByGroup(const model::MatchGroup& group) {
    update();
    model::FileSet ids;
    for (const model::MatchFile& file : group.files) {
        if (planned_.contains(file.id)) {
            ids.insert(file.id);
        }
    }
    return ids;
}

std::size_t ExtraCopies::revision() {
    update();
    return revision_;
}

void ExtraCopies::update() {
    // Before any comparison both sides are empty and equal, and the empty plan is already right.
    if (matches_ == model_.matches() && keepers_ == model_.defaultKeepers()) {
        return;
    }
    matches_ = model_.matches();
    keepers_ = model_.defaultKeepers();
    planned_ = matches_ ? matches_->members() - keepers_ : model::FileSet();
    // Counted up after a recalculation even if the plan comes out the same.
    ++revision_;
}

} // namespace korvane::window
