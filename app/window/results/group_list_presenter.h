#pragma once

#include "window/presenter.h"
#include "window/results/extra_copies.h"
#include "window/results/group_index.h"
#include "window/row_list.h"

namespace korvane::window {

/// The list of result groups, with its filter and its sort menu.
class GroupListPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(bool offersOnlyIdentical READ offersOnlyIdentical NOTIFY changed)
    Q_PROPERTY(bool onlyIdentical READ onlyIdentical WRITE setOnlyIdentical NOTIFY changed)
    Q_PROPERTY(QStringList sortTitles READ sortTitles NOTIFY sortTitlesChanged)
    Q_PROPERTY(int sortIndex READ sortIndex WRITE setSortIndex NOTIFY changed)

public:
    GroupListPresenter(model::FinderModel& model, ViewState& ui, ExtraCopies& extraCopies);

    [[nodiscard]] QAbstractItemModel* rows() { return &rows_; }
    [[nodiscard]] int count() const { return rows_.rowCount(); }
    [[nodiscard]] QString symbol() const;
    /// What the other pane says while no group is chosen.
    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] QString filter() const { return model().filter(); }
    [[nodiscard]] bool offersOnlyIdentical() const;
    [[nodiscard]] bool onlyIdentical() const { return model().onlyIdentical(); }
    [[nodiscard]] QStringList sortTitles() const;
    [[nodiscard]] int sortIndex() const { return static_cast<int>(ui_.groupSort()); }

    void setFilter(const QString& filter);
    void setOnlyIdentical(bool only);
    void setSortIndex(int index) { ui_.setGroupSort(static_cast<GroupSort>(index)); }

    Q_INVOKABLE void choose(int row);
    /// Chooses the row `offset` away from the chosen one, stopping at either end, and returns it.
    Q_INVOKABLE int chooseNeighbour(int offset);
    /// Negative when the chosen group is not in the list.
    [[nodiscard]] Q_INVOKABLE int chosenRow() const;

signals:
    void sortTitlesChanged();

private:
    void update() override;
    void updateRows();
    void updateVisibleSelection();

    ViewState& ui_;
    ExtraCopies& extraCopies_;
    RowList<const model::MatchGroup*> rows_;
    bool compared_ = false;

    // What the rows were made from
    GroupIndex index_;
    GroupQuery query_;
    std::size_t extraCopiesRevision_ = 0;
};

} // namespace korvane::window
