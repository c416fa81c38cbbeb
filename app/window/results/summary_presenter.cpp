/*
 * Words the summary of a scan and counts what it needs for that. `update` keeps the totals of
 * locations and extra copies, and the text getters combine them with the model's settings and
 * matches at the time they are read. The two totals are refreshed separately, since locations
 * depend on the list of groups and extras on the revision of the planned selection.
 */
#include "window/results/summary_presenter.h"

#include "platform/text/formats.h"
#include "window/wording.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

using platform::byteCountText;
using platform::counted;

SummaryPresenter::SummaryPresenter(model::FinderModel& model, ExtraCopies& extraCopies)
    : Presenter(model), extraCopies_(extraCopies) {}

QString SummaryPresenter::title() const {
    if (model().appliedSettings().similarPhotosOnly) {
        return u"Similar photo groups"_s;
    }
    return model().appliedSettings().sameNameOnly ? u"Matching filenames"_s : u"Identical files"_s;
}

QString SummaryPresenter::counts() const {
    return counted(model().groups().size(), u"group", u"groups") + u" · "_s + locationsText(locationCount_);
}

QString SummaryPresenter::identicalCounts() const {
    // Only a scan by name has identical groups to tell apart from its name groups, and only once
    // contents are compared.
    if (!model().appliedSettings().sameNameOnly || !model().matches()) {
        return {};
    }
    return counted(model().matches()->sets().size(), u"identical group", u"identical groups") + u" · "_s +
           extraCopiesText(extraCount_);
}

QString SummaryPresenter::duration() const {
    const std::optional<double> seconds = model().scanDurationSeconds();
    return seconds ? searchDuration(*seconds) : QString();
}

bool SummaryPresenter::offersCompare() const {
    const model::ScanSettings& scanned = model().appliedSettings();
    // Offered for name matches that have not been compared yet; photo groups are left out even if
    // the name setting is on as well.
    return scanned.sameNameOnly && !scanned.similarPhotosOnly && !model().matches();
}

QString SummaryPresenter::selectLabel() const {
    return u"Select "_s + extraCopiesText(extraCount_);
}

QString SummaryPresenter::selectDetail() const {
    return byteCountText(extraBytes_) + u" · review before moving"_s;
}

QString SummaryPresenter::selectToolTip() const {
    return u"Select %1 extra copies, totaling %2. "
           "This replaces your current selection; review before moving files to Trash."_s.arg(extraCount_)
               .arg(byteCountText(extraBytes_));
}

QString SummaryPresenter::keepRule() const {
    if (!model().matches() || model().matches()->sets().empty()) {
        return {};
    }
    // The first rule that applies is the one told: imported keepers come before preferred folders,
    // and the first path is named alone only when neither is set.
    if (!model().importedPlanKeepers().empty()) {
        return u"Replaces your selection · keeps imported plan suggestions where available."_s;
    }
    if (!model().preferredFolders().empty()) {
        return u"Replaces your selection across all groups · "
               "keeps your highest-priority folder match, then the first path."_s;
    }
    return u"Replaces your selection across all groups · keeps the first path."_s;
}

QString SummaryPresenter::priorityLabel() const {
    return model().preferredFolders().empty() ? u"Set priority…"_s : u"Edit priority…"_s;
}

void SummaryPresenter::update() {
    // The files are counted again only for another list. The count starts from zero, or the
    // previous scan's files would be added to it.
    if (!countedGroups_.isSameList(model().groups())) {
        countedGroups_ = model().groups();
        locationCount_ = 0;
        for (const model::MatchGroup& group : countedGroups_) {
            locationCount_ += group.files.size();
        }
    }
    // The extras are summed over every group, so this waits for a new revision. While the revision
    // is still 0, the count and the bytes keep their initial zeros.
    if (const std::size_t revision = extraCopies_.revision(); revision != extraCopiesRevision_) {
        extraCopiesRevision_ = revision;
        const model::FileSet& planned = extraCopies_.plannedExtraSelection();
        extraCount_ = planned.size();
        extraBytes_ = ByteTotal()(model().groups(), planned);
    }
}

} // namespace korvane::window
