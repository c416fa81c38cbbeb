/*
 * Gives QML the summary of a scan as ready texts and flags, and passes its two actions on to the
 * model. Totals are stored by `update`, while settings, matches and the need for a refresh are
 * read from the model whenever a getter runs. Each property but the totals' own thus follows the
 * model directly, and views learn of either kind through `changed`.
 */
#pragma once

#include "window/presenter.h"
#include "window/results/byte_total.h"
#include "window/results/extra_copies.h"

namespace korvane::window {

/// What the scan found as a whole, and the one bulk step that fits it. A line that is not shown is empty.
class SummaryPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString counts READ counts NOTIFY changed)
    Q_PROPERTY(QString identicalCounts READ identicalCounts NOTIFY changed)
    Q_PROPERTY(bool showsPhotoNote READ showsPhotoNote NOTIFY changed)
    Q_PROPERTY(QString duration READ duration NOTIFY changed)
    Q_PROPERTY(bool canAct READ canAct NOTIFY changed)
    Q_PROPERTY(bool offersCompare READ offersCompare NOTIFY changed)
    Q_PROPERTY(bool offersSelect READ offersSelect NOTIFY changed)
    Q_PROPERTY(QString selectLabel READ selectLabel NOTIFY changed)
    Q_PROPERTY(QString selectDetail READ selectDetail NOTIFY changed)
    Q_PROPERTY(QString selectToolTip READ selectToolTip NOTIFY changed)
    Q_PROPERTY(QString keepRule READ keepRule NOTIFY changed)
    Q_PROPERTY(QString priorityLabel READ priorityLabel NOTIFY changed)

public:
    SummaryPresenter(model::FinderModel& model, ExtraCopies& extraCopies);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString counts() const;
    [[nodiscard]] QString identicalCounts() const;
    [[nodiscard]] bool showsPhotoNote() const { return model().appliedSettings().similarPhotosOnly; }
    [[nodiscard]] QString duration() const;
    // Turns false as soon as the model says that the scan needs a refresh.
    [[nodiscard]] bool canAct() const { return !model().scanNeedsRefresh(); }
    [[nodiscard]] bool offersCompare() const;
    // Rests on the stored count, so it changes only when `update` has taken in a new revision.
    [[nodiscard]] bool offersSelect() const { return extraCount_ > 0; }
    [[nodiscard]] QString selectLabel() const;
    [[nodiscard]] QString selectDetail() const;
    [[nodiscard]] QString selectToolTip() const;
    [[nodiscard]] QString keepRule() const;
    [[nodiscard]] QString priorityLabel() const;

    Q_INVOKABLE void checkContents() { model().checkContents(); }
    Q_INVOKABLE void selectAllButOne() { model().selectAllButOne(); }

private:
    void update() override;

    // Held by reference, so it must outlive this presenter.
    ExtraCopies& extraCopies_;
    // The list that `locationCount_` was counted from, kept to notice when the model has another.
    model::MatchGroups countedGroups_;
    std::size_t locationCount_ = 0;
    // The revision that `extraCount_` and `extraBytes_` belong to; the three are set together.
    std::size_t extraCopiesRevision_ = 0;
    std::size_t extraCount_ = 0;
    std::int64_t extraBytes_ = 0;
};

} // namespace korvane::window
