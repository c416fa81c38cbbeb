/*
 * Edits go one way and lists come back the other. The invokable methods change only the model, and
 * update() then brings preferred_ and excluded_ into line with it. The row lists are therefore
 * copies, not to be edited directly.
 */
#pragma once

#include "window/presenter.h"
#include "window/row_list.h"

namespace korvane::window {

/// The two lists of folders that the user edits: the preferred ones, best first, and the excluded ones.
class FoldersPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QAbstractItemModel* preferred READ preferred CONSTANT)
    Q_PROPERTY(int preferredCount READ preferredCount NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* excluded READ excluded CONSTANT)
    Q_PROPERTY(int excludedCount READ excludedCount NOTIFY changed)

public:
    explicit FoldersPresenter(model::FinderModel& model);

    // The list stays a member of the presenter and its address never changes, hence CONSTANT; its
    // rows may still change.
    [[nodiscard]] QAbstractItemModel* preferred() { return &preferred_; }
    [[nodiscard]] int preferredCount() const { return preferred_.rowCount(); }
    [[nodiscard]] QAbstractItemModel* excluded() { return &excluded_; }
    [[nodiscard]] int excludedCount() const { return excluded_.rowCount(); }

    Q_INVOKABLE void addPreferred();
    // The row is an index into the model's own list, so it is right only while both lists agree.
    Q_INVOKABLE void movePreferred(int row, int offset) { model().movePreferredFolder(row, offset); }
    Q_INVOKABLE void removePreferred(int row) { model().removePreferredFolder(row); }

    Q_INVOKABLE void addExcluded();
    // What is called excluded here is called protected in the model.
    Q_INVOKABLE void removeExcluded(int row) { model().removeProtectedFolder(row); }

private:
    using FolderList = RowList<platform::FilePath>;

    void update() override;

    FolderList preferred_{{{"path", &platform::FilePath::text}}};
    FolderList excluded_{{{"path", &platform::FilePath::text}}};
};

} // namespace korvane::window
