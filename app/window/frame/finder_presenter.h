/*
 * Gives QML a single root from which it reaches the whole window. The child presenters are
 * members, most of them built on the same model, and those that must agree also share a ViewState
 * or an ExtraCopies held here. Plain values such as the screen, the panel and the warnings are
 * read from the model each time, and QML asks for them again on the changed signal. The children
 * are constant properties, so QML binds to their own properties through pointers that stay the
 * same.
 */
#pragma once

#include "window/folders/folders_presenter.h"
#include "window/frame/finder_commands.h"
#include "window/frame/issues_presenter.h"
#include "window/frame/progress_presenter.h"
#include "window/history/history_presenter.h"
#include "window/results/footer_presenter.h"
#include "window/results/group_detail_presenter.h"
#include "window/results/group_list_presenter.h"
#include "window/results/summary_presenter.h"
#include "window/review/review_presenter.h"
#include "window/scan/scan_controls_presenter.h"
#include "window/scan/scope_presenter.h"
#include "window/suggestion/suggestion_presenter.h"
#include "window/view_state.h"
#include "window/welcome/no_results_presenter.h"
#include "window/welcome/welcome_presenter.h"

namespace korvane::window {

/// The frame of the window: which screen and which sheet it shows. It owns the presenters of all its areas.
class FinderPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString settingsWarning READ settingsWarning NOTIFY changed)
    Q_PROPERTY(QString historyWarning READ historyWarning NOTIFY changed)
    Q_PROPERTY(QString sharingWarning READ sharingWarning NOTIFY changed)
    Q_PROPERTY(bool hasFolders READ hasFolders NOTIFY changed)
    Q_PROPERTY(bool foldersChanged READ foldersChanged NOTIFY changed)
    Q_PROPERTY(bool needsRefresh READ needsRefresh NOTIFY changed)
    Q_PROPERTY(bool showsFooter READ showsFooter NOTIFY changed)
    Q_PROPERTY(Screen screen READ screen NOTIFY changed)
    Q_PROPERTY(QString news READ news NOTIFY changed)
    Q_PROPERTY(Panel panel READ panel NOTIFY changed)

    Q_PROPERTY(korvane::window::ViewState* ui READ ui CONSTANT)
    Q_PROPERTY(korvane::window::FinderCommands* commands READ commands CONSTANT)
    Q_PROPERTY(korvane::window::ScopePresenter* scope READ scope CONSTANT)
    Q_PROPERTY(korvane::window::ScanControlsPresenter* scanControls READ scanControls CONSTANT)
    Q_PROPERTY(korvane::window::WelcomePresenter* welcome READ welcome CONSTANT)
    Q_PROPERTY(korvane::window::NoResultsPresenter* noResults READ noResults CONSTANT)
    Q_PROPERTY(korvane::window::ProgressPresenter* progress READ progress CONSTANT)
    Q_PROPERTY(korvane::window::IssuesPresenter* issues READ issues CONSTANT)
    Q_PROPERTY(korvane::window::SummaryPresenter* summary READ summary CONSTANT)
    Q_PROPERTY(korvane::window::GroupListPresenter* groupList READ groupList CONSTANT)
    Q_PROPERTY(korvane::window::GroupDetailPresenter* groupDetail READ groupDetail CONSTANT)
    Q_PROPERTY(korvane::window::FooterPresenter* footer READ footer CONSTANT)
    Q_PROPERTY(korvane::window::ReviewPresenter* review READ review CONSTANT)
    Q_PROPERTY(korvane::window::SuggestionPresenter* suggestion READ suggestion CONSTANT)
    Q_PROPERTY(korvane::window::HistoryPresenter* history READ history CONSTANT)
    Q_PROPERTY(korvane::window::FoldersPresenter* folders READ folders CONSTANT)

public:
    // The names are capitalised because QML can reach only enum values that begin with a capital
    // letter. Progress covers scanning, comparing and moving alike.
    enum class Screen { Welcome, Progress, Results, NoResults, Failed };
    // Makes the enum known to the meta-object system, so that properties of this type work in QML.
    Q_ENUM(Screen)
    enum class Panel { NoPanel, Review, Issues, PreferredFolders, Guide };
    Q_ENUM(Panel)

    /// The model and the workspace must outlive the presenter.
    FinderPresenter(model::FinderModel& model, platform::Workspace& workspace);

    [[nodiscard]] QString subtitle() const;
    // A missing warning becomes an empty string, as QML cannot read a std::optional. The next two
    // do the same.
    [[nodiscard]] QString settingsWarning() const { return model().settingsWarning().value_or(QString()); }
    [[nodiscard]] QString historyWarning() const { return model().historyWarning().value_or(QString()); }
    [[nodiscard]] QString sharingWarning() const { return model().sharingWarning().value_or(QString()); }
    [[nodiscard]] bool hasFolders() const { return !model().scanFolders().empty(); }
    [[nodiscard]] bool foldersChanged() const { return model().foldersChangedSinceScan(); }
    [[nodiscard]] bool needsRefresh() const { return model().scanNeedsRefresh(); }
    [[nodiscard]] bool showsFooter() const;
    // Depends on the groups as well as the phase: when the last group goes while the phase stays
    // ready, Results turns into NoResults.
    [[nodiscard]] Screen screen() const;
    /// What a screen reader is told once a screen has come: the outcome of what was done, after the heading
    /// of a scan that found nothing. Empty while work goes on.
    [[nodiscard]] QString news() const;
    // The model alone holds which panel is open. To open or close one, go through the commands,
    // not through this property.
    [[nodiscard]] Panel panel() const;

    // This and the getters below return addresses of members. The presenter keeps ownership, and
    // the pointers are good only as long as it lives.
    [[nodiscard]] ViewState* ui() { return &ui_; }
    [[nodiscard]] FinderCommands* commands() { return &commands_; }
    [[nodiscard]] ScopePresenter* scope() { return &scope_; }
    [[nodiscard]] ScanControlsPresenter* scanControls() { return &scanControls_; }
    [[nodiscard]] WelcomePresenter* welcome() { return &welcome_; }
    [[nodiscard]] NoResultsPresenter* noResults() { return &noResults_; }
    [[nodiscard]] ProgressPresenter* progress() { return &progress_; }
    [[nodiscard]] IssuesPresenter* issues() { return &issues_; }
    [[nodiscard]] SummaryPresenter* summary() { return &summary_; }
    [[nodiscard]] GroupListPresenter* groupList() { return &groupList_; }
    [[nodiscard]] GroupDetailPresenter* groupDetail() { return &groupDetail_; }
    [[nodiscard]] FooterPresenter* footer() { return &footer_; }
    [[nodiscard]] ReviewPresenter* review() { return &review_; }
    [[nodiscard]] SuggestionPresenter* suggestion() { return &suggestion_; }
    [[nodiscard]] HistoryPresenter* history() { return &history_; }
    [[nodiscard]] FoldersPresenter* folders() { return &folders_; }

private:
    // Hands the open panel's batch to review_, which is built without the model and so depends on
    // being told.
    void update() override;

    // Must stay above groupDetail_, whose initializer reads it: members are initialized in the
    // order of declaration, whatever the order in the constructor's list.
    platform::Workspace& workspace_;
    // Shared by groupList_, suggestion_ and history_, so it is declared before them and destroyed
    // after them.
    ViewState ui_;
    // The summary, the list and the detail refer to this one object, so it too must come before
    // them. Calling model() here is fine because the Presenter base is constructed before the
    // members.
    ExtraCopies extraCopies_{model()};
    // The constructor connects the review's signals to this object, so that cancelling and
    // confirming close the panel in the same way as the menus do.
    FinderCommands commands_{model()};
    ScopePresenter scope_{model()};
    ScanControlsPresenter scanControls_{model()};
    WelcomePresenter welcome_{model()};
    // Its title is also the heading that news() puts before the receipt when a scan found nothing.
    NoResultsPresenter noResults_{model()};
    ProgressPresenter progress_{model()};
    IssuesPresenter issues_{model()};
    SummaryPresenter summary_{model(), extraCopies_};
    GroupListPresenter groupList_{model(), ui_, extraCopies_};
    GroupDetailPresenter groupDetail_{model(), extraCopies_, workspace_};
    FooterPresenter footer_{model()};
    // Takes no model: its batch comes in through update(), and the user's decision goes out
    // through its cancelled and confirmed signals.
    ReviewPresenter review_;
    SuggestionPresenter suggestion_{model(), ui_};
    HistoryPresenter history_{model(), ui_};
    FoldersPresenter folders_{model()};
};

} // namespace korvane::window
