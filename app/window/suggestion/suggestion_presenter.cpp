/*
 * Carries advice on the chosen group from request to selection: update() derives the copies from
 * the model, requestLocalSuggestion() sends them off under a fresh number, receive() stores the
 * outcome in the ViewState, and apply() turns it into a selection. The stored state names its
 * group, so advice for one group isn't shown for another.
 */
#include "window/suggestion/suggestion_presenter.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

namespace LocalKeeperAdvisor = model::LocalKeeperAdvisor;
using model::FinderModel;

SuggestionPresenter::SuggestionPresenter(FinderModel& model, ViewState& ui) : Presenter(model), ui_(ui) {
    // The getters read the ViewState as well as the model, so its changes have to reach the QML
    // bindings too.
    connect(&ui, &ViewState::changed, this, &Presenter::changed);
    connect(&model, &FinderModel::phaseChanged, this, [this, &model] {
        // The new scan gives the same numbers to other groups and files.
        if (model.phase() == FinderModel::Phase::scanning) {
            // Makes an answer still under way fail the number test in requestLocalSuggestion(), so
            // that it can't land on a group that reuses the old ID.
            ++latestRequest_;
            ui_.setSuggestion({});
        }
    });
}

bool SuggestionPresenter::offersAsking() const {
    return hasCopies() && !priorityApplies_ && modelAvailable_ &&
           copies_.size() <= LocalKeeperAdvisor::mostCopies;
}

bool SuggestionPresenter::canAsk() const {
    return offersAsking() && !loading() && !model().busy() && !model().scanNeedsRefresh();
}

bool SuggestionPresenter::loading() const {
    // Without the first test two empty optionals would compare equal, and no chosen group would
    // count as loading.
    return groupID_ && ui_.suggestion().localSuggestionLoadingGroupID == groupID_;
}

QString SuggestionPresenter::note() const {
    // The order matters: whatever rules out asking is told before any stored advice or failure.
    if (priorityApplies_) {
        return u"A copy is in one of your preferred folders, so that priority remains in control."_s;
    }
    if (!modelAvailable_) {
        return u"Apple’s on-device model needs macOS 26 and Apple Intelligence on a compatible Mac. "
               "Folder priority and the first-path rule remain available."_s;
    }
    if (copies_.size() > LocalKeeperAdvisor::mostCopies) {
        return u"This group is too large for one on-device suggestion. "
               "Use folder priority or review the paths yourself."_s;
    }
    const SuggestionState& state = ui_.suggestion();
    if (isAskedGroup() && state.localSuggestion) {
        return state.localSuggestion->reason;
    }
    if (isAskedGroup() && state.localSuggestionError) {
        return *state.localSuggestionError;
    }
    return u"Uses filenames, relative folders, dates, and sizes only. The model runs on this Mac; "
           "file contents are not read or sent. Any suggestion changes selection only after you apply it."_s;
}

QString SuggestionPresenter::suggestedPath() const {
    const model::MatchFile* copy = suggestedCopy();
    return copy != nullptr ? copy->url.text() : QString();
}

QString SuggestionPresenter::applyLabel() const {
    // The keeper is left out, so 5 copies give "Select the other 4 copies".
    return u"Select the other %1 copies"_s.arg(std::ssize(copies_) - 1);
}

QString SuggestionPresenter::answer() const {
    const SuggestionState& state = ui_.suggestion();
    if (!isAskedGroup() || loading() || priorityApplies_) {
        return {};
    }
    // Advice whose number fits no copy falls through to the error text, which is empty when no
    // error is stored.
    if (state.localSuggestion && suggestedCopy() != nullptr) {
        return u"Suggested copy to keep: %1. %2"_s.arg(suggestedPath(), state.localSuggestion->reason);
    }
    return state.localSuggestionError.value_or(QString());
}

void SuggestionPresenter::requestLocalSuggestion() {
    if (!groupID_ || !offersAsking()) {
        return;
    }
    // Replaces the whole state, which drops earlier advice and errors. The loading ID keeps
    // canAsk() false while this group waits.
    ui_.setSuggestion({.localSuggestionGroupID = groupID_, .localSuggestionLoadingGroupID = groupID_});
    LocalKeeperAdvisor::recommend(
        adviceCandidates(copies_, model().scanFolders(), preferredFolders_), *this,
        [this, request = ++latestRequest_, group = *groupID_](const LocalKeeperAdvisor::Answer& answer) {
            if (request == latestRequest_) {
                receive(group, answer);
            }
        });
}

void SuggestionPresenter::apply() {
    const model::MatchFile* keeper = suggestedCopy();
    if (keeper == nullptr) {
        return;
    }
    model::FileSet ids;
    for (const model::MatchFile* copy : copies_) {
        ids.insert(copy->id);
    }
    // Worked out before the selection is touched. With copies 1, 2 and 3, keeper 2 and a selection
    // of {2, 9}, the calls below ask for {9} and then {1, 3, 9}: the keeper is deselected and
    // files outside the set stay as they were.
    const model::FileSet others = ids - model::FileSet{keeper->id};
    model().setSelection(model().selection() - ids);
    model().setSelection(model().selection() | others);
}

void SuggestionPresenter::update() {
    // The derived members are rebuilt only if one of these four inputs differs. matches_ is
    // compared by pointer, so a new object counts as a change even with equal contents.
    if (!groups_.isSameList(model().groups()) || groupID_ != model().groupID() ||
        matches_ != model().matches() || preferredFolders_ != model().preferredFolders()) {
        // Has to precede the rebuilding of copies_, whose pointers lead into this list.
        groups_ = model().groups();
        groupID_ = model().groupID();
        matches_ = model().matches();
        preferredFolders_ = model().preferredFolders();

        const model::MatchGroup* group = groupID_ ? groups_.group(*groupID_) : nullptr;
        copies_ =
            group != nullptr && matches_ ? verifiedCopySet(*group, groups_, *matches_) : VerifiedCopies();
        priorityApplies_ = hasPreferredFolderCopy(copies_, preferredFolders_);
        modelAvailable_ = LocalKeeperAdvisor::isAvailable();
    }
}

void SuggestionPresenter::receive(model::GroupID group, const LocalKeeperAdvisor::Answer& answer) {
    // The loading ID stays unset, which ends loading() on success and failure alike. If another
    // group has been chosen since, neither advice nor error is stored.
    SuggestionState state{.localSuggestionGroupID = group};
    if (model().groupID() == group) {
        if (answer) {
            state.localSuggestion = *answer;
        } else {
            state.localSuggestionError = answer.error().text;
        }
    }
    ui_.setSuggestion(state);
}

bool SuggestionPresenter::isAskedGroup() const {
    // Also true when both are empty, so callers test for advice or an error as well.
    return ui_.suggestion().localSuggestionGroupID == groupID_;
}

const model::MatchFile* SuggestionPresenter::suggestedCopy() const {
    const auto& advice = ui_.suggestion().localSuggestion;
    // Candidates are numbered from 1, as adviceCandidates() does it: with 3 copies, 1 to 3 are
    // accepted and 3 gives copies_[2]. Other numbers give null instead of an access out of range.
    if (!offersAsking() || !isAskedGroup() || !advice || advice->candidateNumber < 1 ||
        advice->candidateNumber > std::ssize(copies_)) {
        return nullptr;
    }
    return copies_[advice->candidateNumber - 1];
}

} // namespace korvane::window
