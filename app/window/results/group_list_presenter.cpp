/*
 * Feeds the list of result groups and keeps the chosen group among the visible ones. The filter,
 * the identical-only switch and the chosen ID live in the model and the sort order in the view
 * state, so setters write there and `updateRows` derives the rows from them. It rebuilds the index
 * only for a new list of groups, and the rows only when the query or the extra copies changed.
 */
#include "window/results/group_list_presenter.h"

#include "window/wording.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvane::window {

using model::MatchGroup;

GroupListPresenter::GroupListPresenter(model::FinderModel& model, ViewState& ui, ExtraCopies& extraCopies)
    : Presenter(model),
      ui_(ui),
      extraCopies_(extraCopies),
      rows_({
          {"name", &MatchGroup::name},
          {"locations", [](const MatchGroup* group) { return locationsText(group->files.size()); }},
          {"chosen", [&model](const MatchGroup* group) { return group->id == model.groupID(); }},
      }) {
    // The `chosen` role reads the model's current ID, so a new choice needs only that role read
    // again, not new rows.
    connect(&model, &model::FinderModel::groupIDChanged, this, [this] { rows_.refresh("chosen"); });
    connect(&ui, &ViewState::changed, this, [this] {
        updateRows();
        emit changed();
    });
}

QString GroupListPresenter::symbol() const {
    return model().appliedSettings().similarPhotosOnly ? u"photo.stack"_s : u"doc.text"_s;
}

QString GroupListPresenter::placeholder() const {
    return count() == 0 ? u"No files match your filters"_s : u"Choose a group"_s;
}

bool GroupListPresenter::offersOnlyIdentical() const {
    return model().appliedSettings().sameNameOnly && model().matches() && !model().matches()->sets().empty();
}

QStringList GroupListPresenter::sortTitles() const {
    // The position of a title is the number that `sortIndex` and `setSortIndex` cast from and to
    // `GroupSort`, so the order here must match that enum.
    if (compared_) {
        return {u"Name"_s, u"Most extra copies"_s, u"Largest extra size"_s};
    }
    return {u"Name"_s, u"Most locations"_s};
}

void GroupListPresenter::setFilter(const QString& filter) {
    if (filter != model().filter()) {
        model().setFilter(filter);
        updateVisibleSelection();
    }
}

void GroupListPresenter::setOnlyIdentical(bool only) {
    model().setOnlyIdentical(only);
    updateVisibleSelection();
}

void GroupListPresenter::choose(int row) {
    if (const auto* group = rows_.find(row)) {
        model().setGroupID((*group)->id);
    }
}

int GroupListPresenter::chooseNeighbour(int offset) {
    // With nothing chosen, `chosenRow` is -1, so an offset of 1 leads to row 0. In an empty list
    // the upper bound is -1, which wins because `min` comes last; `choose` then finds no row and
    // -1 is returned.
    const int row = std::min(std::max(chosenRow() + offset, 0), count() - 1);
    choose(row);
    return row;
}

void GroupListPresenter::update() {
    if (const bool compared = model().matches() != nullptr; compared != compared_) {
        compared_ = compared;
        // The sorts by extra copies lose their titles along with the comparison, so the order goes
        // back to name.
        if (!compared) {
            ui_.setGroupSort(GroupSort::name);
        }
        emit sortTitlesChanged();
    }
    updateRows();
}

void GroupListPresenter::updateRows() {
    const GroupQuery query{model().filter(), model().onlyIdentical(), ui_.groupSort()};
    const std::size_t revision = extraCopies_.revision();
    if (!index_.groups().isSameList(model().groups())) {
        // The old rows point into the groups of the old index, so they go before it is replaced.
        rows_.reset({});
        index_ = GroupIndex(model().groups());
    } else if (query == query_ && revision == extraCopiesRevision_) {
        return;
    }
    query_ = query;
    extraCopiesRevision_ = revision;

    auto groups =
        index_.sortedVisibleGroups(query, model().matches().get(), extraCopies_.plannedExtraSelection());
    // A reset sends views back to the top, so an unchanged result leaves the rows alone.
    if (groups != rows_.rows()) {
        rows_.reset(std::move(groups));
    }
}

void GroupListPresenter::updateVisibleSelection() {
    if (chosenRow() < 0) {
        // When the chosen group is filtered out, the first visible one takes its place, or none if
        // the list is empty.
        model().setGroupID(count() > 0 ? std::optional(rows_.rows().front()->id) : std::nullopt);
    }
}

int GroupListPresenter::chosenRow() const {
    const std::optional<model::GroupID> id = model().groupID();
    const auto& groups = rows_.rows();
    // Rows are compared by address. Without an ID the search is for null, which no row holds, so
    // the result is -1.
    const auto chosen = std::ranges::find(groups, id ? index_.groups().group(*id) : nullptr);
    return chosen == groups.end() ? -1 : static_cast<int>(chosen - groups.begin());
}

} // namespace korvane::window
