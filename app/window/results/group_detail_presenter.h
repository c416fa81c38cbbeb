/*
 * Holds the state behind the pane for one match group: its texts, its file rows and the offer to
 * add extra copies. `group_` is the switch: while it is null, `hasGroup` is false and the name is
 * empty. The group and its rows lead into `groups_`, so the three have to change together. QML
 * reads the properties again on `changed`, while the row list stays the same object and reports
 * its own changes.
 */
#pragma once

#include "window/presenter.h"
#include "window/results/byte_total.h"
#include "window/results/extra_copies.h"
#include "window/row_list.h"

#include <span>

namespace korvane::window {

/// The chosen group, in which the user decides file by file what goes.
class GroupDetailPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool hasGroup READ hasGroup NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString locations READ locations NOTIFY changed)
    Q_PROPERTY(QString matchNote READ matchNote NOTIFY changed)
    Q_PROPERTY(bool showsPhotos READ showsPhotos NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY changed)
    Q_PROPERTY(QString addToolTip READ addToolTip NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

public:
    GroupDetailPresenter(model::FinderModel& model, ExtraCopies& extraCopies, platform::Workspace& workspace);

    [[nodiscard]] bool hasGroup() const { return group_ != nullptr; }
    [[nodiscard]] QString name() const { return hasGroup() ? group_->name : QString(); }
    [[nodiscard]] QString locations() const;
    [[nodiscard]] QString matchNote() const;
    [[nodiscard]] bool showsPhotos() const { return model().appliedSettings().similarPhotosOnly; }
    [[nodiscard]] bool canAdd() const { return addableCount_ > 0; }
    [[nodiscard]] QString addLabel() const;
    [[nodiscard]] QString addToolTip() const;
    [[nodiscard]] QAbstractItemModel* rows() { return &rows_; }

    Q_INVOKABLE void addExtraCopies();
    Q_INVOKABLE void setSelected(int row, bool selected);
    Q_INVOKABLE void preview(int row);
    Q_INVOKABLE void reveal(int row);

private:
    void update() override;

    // Held by reference, as is the workspace, so both must outlive this presenter.
    ExtraCopies& extraCopies_;
    platform::Workspace& workspace_;
    model::MatchGroups groups_; ///< Keeps alive what `group_` and the rows point to.
    const model::MatchGroup* group_ = nullptr;
    // A span owns no files, so this list can only be replaced with `reset` or read again with
    // `refresh`; `RowList::edit` needs a container that it can erase from and insert into.
    RowList<model::MatchFile, std::span<const model::MatchFile>> rows_;

    model::FileSet extraIDs_;
    std::size_t extraCopiesRevision_ = 0;
    ByteTotal byteTotal_;
    std::size_t addableCount_ = 0;
    std::int64_t addableBytes_ = 0;
};

} // namespace korvane::window
