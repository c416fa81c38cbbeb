/*
 * Chooses the words for a scan without groups from the settings that were applied and the issues
 * that were met. Issues alter the message but not the title, so the reader learns that the result
 * may be incomplete.
 */
#include "window/welcome/no_results_presenter.h"

#include "platform/text/formats.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

QString NoResultsPresenter::title() const {
    if (model().appliedSettings().similarPhotosOnly) {
        return u"No similar photo groups found"_s;
    }
    return model().appliedSettings().sameNameOnly ? u"No repeated filenames found"_s
                                                  : u"No identical files found"_s;
}

QString NoResultsPresenter::message() const {
    // Precedes the general test, which would hold as well and hide this wording. In photo mode
    // with 2 scan issues and no comparison issue, the general text below is used.
    if (model().appliedSettings().similarPhotosOnly && model().comparisonIssueCount() > 0) {
        return u"Some images could not be analyzed. "
               "Review the issue list for details before relying on this photo review."_s;
    }
    if (model().scanIssueCount() + model().comparisonIssueCount() > 0) {
        return u"No matches were found among the checked files. "
               "Some items couldn’t be checked, so review the details before relying on this result."_s;
    }
    // Reached only when both issue counts are zero, so the texts below can speak without
    // reservation.
    const QString place = model().scanFolders().size() == 1 ? u"this folder"_s : u"these folders"_s;
    if (model().appliedSettings().similarPhotosOnly) {
        return u"No groups of visually similar images were found in %1. "
               "Similarity is only a review aid, not proof that two photos are identical."_s.arg(place);
    }
    return model().appliedSettings().sameNameOnly
               ? u"Every checked filename appears once in %1."_s.arg(place)
               : u"No files with identical contents were found in %1."_s.arg(place);
}

QString NoResultsPresenter::issuesLink() const {
    // Counts the issue list itself, not the two counters that message() adds up.
    const std::size_t count = model().issues().size();
    if (count == 0) {
        return {};
    }
    return u"View %1 that couldn’t be checked…"_s.arg(platform::counted(count, u"item", u"items"));
}

} // namespace korvane::window
