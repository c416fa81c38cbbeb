/*
 * Gives QML the footer's texts and links, and the actions to clear or review the selection. The
 * actions go straight to the model; what they change shows here once the model reports it and
 * update() has run. Until the first such report the count is zero, so nothing counts as selected.
 */
#pragma once

#include "window/presenter.h"
#include "window/results/byte_total.h"

namespace korvane::window {

/// What is selected, how the last operation ended, and the way to the review. A line or a link that is not
/// shown is empty.
class FooterPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString guidance READ guidance NOTIFY changed)
    Q_PROPERTY(QString receipt READ receipt NOTIFY changed)
    Q_PROPERTY(QString restoreHint READ restoreHint NOTIFY changed)
    Q_PROPERTY(QString issuesLink READ issuesLink NOTIFY changed)
    Q_PROPERTY(QString historyLink READ historyLink NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(bool canReview READ canReview NOTIFY changed)
    Q_PROPERTY(QString reviewLabel READ reviewLabel NOTIFY changed)

public:
    using Presenter::Presenter;

    [[nodiscard]] QString status() const;
    [[nodiscard]] QString guidance() const;
    [[nodiscard]] QString receipt() const { return model().receipt(); }
    [[nodiscard]] QString restoreHint() const;
    [[nodiscard]] QString issuesLink() const;
    [[nodiscard]] QString historyLink() const;
    [[nodiscard]] bool hasSelection() const { return selectedCount_ > 0; }
    // Needs a selection, an idle model and results that are not out of date; guidance() gives the
    // rescan hint only when nothing is selected.
    [[nodiscard]] bool canReview() const {
        return hasSelection() && !model().busy() && !model().scanNeedsRefresh();
    }
    [[nodiscard]] QString reviewLabel() const;

    Q_INVOKABLE void clearSelection() { model().setSelection({}); }
    Q_INVOKABLE void reviewSelection() { model().reviewSelection(); }

private:
    void update() override;

    // Has to live as long as the presenter, because it carries the previous set and its sum from
    // one update to the next.
    ByteTotal byteTotal_;
    // Kept so that the getters, several of which need it, do not ask the model for the selection
    // each time.
    std::size_t selectedCount_ = 0;
    std::int64_t selectedBytes_ = 0;
};

} // namespace korvane::window
