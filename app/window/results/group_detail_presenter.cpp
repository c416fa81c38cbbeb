/*
 * Shows the files of the model's current group as rows, with actions on single files and one that
 * selects the group's extra copies. update() follows the current group, takes its extra copies
 * from the shared ExtraCopies and works out how many are not yet selected. The rows are refilled
 * only when the group changes; other changes of the model refresh what the existing rows say.
 */
#include "window/results/group_detail_presenter.h"

#include "platform/text/formats.h"
#include "previews/file_preview.h"
#include "window/results/file_status.h"
#include "window/wording.h"

using namespace Qt::StringLiterals;

namespace korvane::window {
namespace {

using model::FinderModel;
using model::MatchFile;

QString sizeAndDate(const MatchFile& file) {
    return platform::byteCountText(file.bytes) + u" · Modified "_s + platform::dateTimeText(file.modified);
}

} // namespace

// The status, keeper and selected columns ask the model whenever they are read. Their values can
// change while the files stay the same, hence the refreshes below.
GroupDetailPresenter::GroupDetailPresenter(FinderModel& model, ExtraCopies& extraCopies,
                                           platform::Workspace& workspace)
    : Presenter(model),
      extraCopies_(extraCopies),
      workspace_(workspace),
      rows_({
          {"url", [](const MatchFile& file) { return QVariant::fromValue(file.url); }},
          {"path", [](const MatchFile& file) { return file.url.text(); }},
          {"name", [](const MatchFile& file) { return file.url.nameText(); }},
          {"folder", [](const MatchFile& file) { return file.url.parent().text(); }},
          {"sizeAndDate", sizeAndDate},
          {"status", [&model](const MatchFile& file) { return statusLine(model, file); }},
          {"keeper", [&model](const MatchFile& file) { return model.defaultKeepers().contains(file.id); }},
          {"selected", [&model](const MatchFile& file) { return model.selection().contains(file.id); }},
      }) {
    // Ticking a file affects just this column, so the others are left alone.
    connect(&model, &FinderModel::selectionChanged, this, [this] { rows_.refresh("selected"); });
    // These can alter the keepers or the reason given for them, which show in more than one
    // column.
    for (const auto signal : {&FinderModel::matchesChanged, &FinderModel::preferredFoldersChanged,
                              &FinderModel::importedPlanKeepersChanged}) {
        connect(&model, signal, this, [this] { rows_.refresh(); });
    }
}

QString GroupDetailPresenter::locations() const {
    return locationsText(rows_.rows().size());
}

QString GroupDetailPresenter::matchNote() const {
    if (model().appliedSettings().similarPhotosOnly) {
        return u"Visual similarity · not verified"_s;
    }
    return model().matches() ? u"Contents checked"_s : u"Filename match"_s;
}

QString GroupDetailPresenter::addLabel() const {
    return u"Add "_s + extraCopiesText(addableCount_);
}

QString GroupDetailPresenter::addToolTip() const {
    return u"Add %1 extra copies (%2) from this group to your current selection. "
           "Your preferred copy stays unselected."_s.arg(addableCount_)
               .arg(platform::byteCountText(addableBytes_));
}

void GroupDetailPresenter::addExtraCopies() {
    // A union, so files selected before, in this group or another, remain selected.
    model().setSelection(model().selection() | extraIDs_);
}

void GroupDetailPresenter::setSelected(int row, bool selected) {
    if (const MatchFile* file = rows_.find(row)) {
        // A set of one, to be joined to the selection or taken from it. Selecting a file twice
        // changes nothing.
        const model::FileSet one{file->id};
        model().setSelection(selected ? model().selection() | one : model().selection() - one);
    }
}

void GroupDetailPresenter::preview(int row) {
    if (const MatchFile* file = rows_.find(row)) {
        previews::FilePreview::shared().show(file->url);
    }
}

void GroupDetailPresenter::reveal(int row) {
    if (const MatchFile* file = rows_.find(row)) {
        workspace_.reveal(file->url);
    }
}

void GroupDetailPresenter::update() {
    const std::optional<model::GroupID> id = model().groupID();
    // Null when no group is current or the id is not in the list; everything below then works with
    // an empty group.
    const model::MatchGroup* group = id ? model().groups().group(*id) : nullptr;
    // Asking for the revision also brings the extra copies up to date.
    const std::size_t revision = extraCopies_.revision();
    // The same group can get other extra copies when the keepers change, so the revision is
    // compared too. This test has to come before group_ is overwritten below.
    if (group != group_ || revision != extraCopiesRevision_) {
        extraIDs_ = group != nullptr ? extraCopies_.extraIDsByGroup(*group) : model::FileSet();
        extraCopiesRevision_ = revision;
    }
    if (group != group_) {
        group_ = group;
        rows_.reset(group != nullptr ? std::span(group->files) : std::span<const MatchFile>());
    }
    // Replaced only after the old and new group have been compared and the rows refilled.
    groups_ = model().groups();

    // Extra copies 2 and 3 with 3 already selected leave only 2, so the label offers one file and
    // its bytes, not the whole group's.
    const model::FileSet addable = extraIDs_ - model().selection();
    addableCount_ = addable.size();
    addableBytes_ = byteTotal_(groups_, addable);
}

} // namespace korvane::window
