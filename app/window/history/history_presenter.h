/*
 * Offers QML the cleanup history as rows with totals, along with restoring and removing. Removal
 * takes two steps: askToRemove() or askToClear() sets a target in the ViewState, which makes
 * asksToDelete() true, and then confirmDeletion() or cancelDeletion() ends the question. Rows and
 * totals are kept between changes and renewed by readHistory(), while the other getters read the
 * model or the ViewState directly.
 */
#pragma once

#include "window/presenter.h"
#include "window/row_list.h"
#include "window/view_state.h"

namespace korvane::window {

/// The cleanup history: its totals, its entries, and the question that is asked before any is removed.
class HistoryPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString movedSize READ movedSize NOTIFY changed)
    Q_PROPERTY(QString movedCount READ movedCount NOTIFY changed)
    Q_PROPERTY(QString restoreStatus READ restoreStatus NOTIFY changed)
    Q_PROPERTY(bool restoreSucceeded READ restoreSucceeded NOTIFY changed)
    Q_PROPERTY(bool restoreFailed READ restoreFailed NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

    Q_PROPERTY(bool asksToDelete READ asksToDelete NOTIFY changed)
    Q_PROPERTY(QString deletionTitle READ deletionTitle NOTIFY changed)
    Q_PROPERTY(QString deletionMessage READ deletionMessage NOTIFY changed)
    Q_PROPERTY(QString deletionLabel READ deletionLabel NOTIFY changed)

public:
    // Both arguments are held by reference and have to outlive the presenter.
    HistoryPresenter(model::FinderModel& model, ViewState& ui);

    [[nodiscard]] QString movedSize() const;
    [[nodiscard]] QString movedCount() const;
    [[nodiscard]] QString restoreStatus() const { return model().restoreStatus().value_or(QString()); }
    // Success and failure are told apart by the opening word of the model's text, so rewording it
    // there changes the result here. An empty status, or one with another opening, makes both
    // false.
    [[nodiscard]] bool restoreSucceeded() const { return restoreStatus().startsWith(u"Restored"); }
    // The apostrophe is the curly one; a straight one would not match.
    [[nodiscard]] bool restoreFailed() const { return restoreStatus().startsWith(u"Couldn’t"); }
    [[nodiscard]] QString warning() const { return model().historyWarning().value_or(QString()); }
    [[nodiscard]] bool empty() const { return model().cleanupHistory().empty(); }
    [[nodiscard]] bool canRestore() const { return !model().busy() && model().canRestoreHistory(); }
    // A history warning blocks removal even when there are entries.
    [[nodiscard]] bool canRemove() const { return !empty() && !model().historyWarning(); }
    [[nodiscard]] QAbstractItemModel* rows() { return &rows_; }

    [[nodiscard]] bool asksToDelete() const { return ui_.historyDeletionTarget().has_value(); }
    [[nodiscard]] QString deletionTitle() const;
    [[nodiscard]] QString deletionMessage() const;
    [[nodiscard]] QString deletionLabel() const;

    Q_INVOKABLE void showInTrash(int row);
    Q_INVOKABLE void restore(int row);

    Q_INVOKABLE void askToRemove(int row);
    Q_INVOKABLE void askToClear();
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void cancelDeletion();

private:
    // One row of the flattened list. The item is held by value, so a row does not depend on the
    // model's batches.
    struct Entry {
        model::CleanupItem item;
        std::optional<model::HistoryDate> heading; ///< The batch's date, on the first of its entries.
    };

    void readHistory();
    // True only for a target that is set but names no record. An unset optional is unequal to any
    // value, so this is false when no question is open.
    [[nodiscard]] bool asksToClear() const { return ui_.historyDeletionTarget() == HistoryDeletionTarget{}; }

    ViewState& ui_;
    RowList<Entry> rows_;
    model::MovedTotals totals_;
};

} // namespace korvane::window
