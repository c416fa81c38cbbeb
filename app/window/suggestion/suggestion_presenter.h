#pragma once

#include "window/presenter.h"
#include "window/suggestion/verified_copies.h"
#include "window/view_state.h"

namespace korvane::window {

/// Asks the language model which of the chosen group's identical copies to keep. The answer changes the
/// selection only when the user applies it.
class SuggestionPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool hasCopies READ hasCopies NOTIFY changed)
    Q_PROPERTY(bool priorityApplies READ priorityApplies NOTIFY changed)
    Q_PROPERTY(bool offersAsking READ offersAsking NOTIFY changed)
    Q_PROPERTY(bool canAsk READ canAsk NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString suggestedPath READ suggestedPath NOTIFY changed)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)

public:
    SuggestionPresenter(model::FinderModel& model, ViewState& ui);

    [[nodiscard]] bool hasCopies() const { return !copies_.empty(); }
    [[nodiscard]] bool priorityApplies() const { return priorityApplies_; }
    [[nodiscard]] bool offersAsking() const;
    [[nodiscard]] bool canAsk() const;
    [[nodiscard]] bool loading() const;
    /// Why the model cannot be asked, its reason, its failure, or else what it would be told.
    [[nodiscard]] QString note() const;
    /// Empty while no suggestion is shown.
    [[nodiscard]] QString suggestedPath() const;
    [[nodiscard]] QString applyLabel() const;
    /// What a screen reader is told once the model has answered for the chosen group: the copy and the
    /// reason, or the failure. Empty otherwise.
    [[nodiscard]] QString answer() const;

    Q_INVOKABLE void requestLocalSuggestion();
    Q_INVOKABLE void apply();

private:
    void update() override;
    void receive(model::GroupID group, const model::LocalKeeperAdvisor::Answer& answer);
    [[nodiscard]] bool isAskedGroup() const;
    [[nodiscard]] const model::MatchFile* suggestedCopy() const;

    ViewState& ui_;
    std::uint64_t latestRequest_ = 0; ///< The answer to any other is dropped.

    // What the members below them were worked out from. The groups also keep the copies alive.
    model::MatchGroups groups_;
    std::optional<model::GroupID> groupID_;
    std::shared_ptr<const model::ContentMatches> matches_;
    std::vector<platform::FilePath> preferredFolders_;

    VerifiedCopies copies_;
    bool priorityApplies_ = false;
    bool modelAvailable_ = false;
};

} // namespace korvane::window
