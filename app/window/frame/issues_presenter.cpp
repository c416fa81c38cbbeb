/*
 * Turns the model's issues into list rows of path and reason, a line with both counts and a single
 * text for a failed scan. Only the rows are kept here; the getters read the model at each call.
 */
#include "window/frame/issues_presenter.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

using model::FileIssue;

IssuesPresenter::IssuesPresenter(model::FinderModel& model)
    : Presenter(model),
      rows_({
          {"path", [](const FileIssue& issue) { return issue.path.text(); }},
          {"reason", &FileIssue::reason},
      }) {
    // Filled once by hand, because issuesChanged tells only of later changes.
    rows_.reset(model.issues());
    connect(&model, &model::FinderModel::issuesChanged, this,
            [this, &model] { rows_.reset(model.issues()); });
}

bool IssuesPresenter::incomplete() const {
    return model().scanIssueCount() > 0 || model().comparisonIssueCount() > 0;
}

QString IssuesPresenter::counts() const {
    return u"%1 scan issues · %2 comparison issues"_s.arg(model().scanIssueCount())
        .arg(model().comparisonIssueCount());
}

QString IssuesPresenter::failureDetail() const {
    // The empty list is answered first, since back() needs an element. With several issues the
    // last one gives the text.
    return model().issues().empty() ? u"Choose a folder you can read."_s : model().issues().back().reason;
}

} // namespace korvane::window
