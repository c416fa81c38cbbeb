#pragma once

#include "window/presenter.h"
#include "window/row_list.h"

namespace korvane::window {

/// What could not be checked: the banner over the results, the reason of a failed scan, and the full list.
class IssuesPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool incomplete READ incomplete NOTIFY changed)
    Q_PROPERTY(QString counts READ counts NOTIFY changed)
    Q_PROPERTY(QString failureDetail READ failureDetail NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

public:
    explicit IssuesPresenter(model::FinderModel& model);

    [[nodiscard]] bool incomplete() const;
    [[nodiscard]] QString counts() const;
    [[nodiscard]] QString failureDetail() const;
    [[nodiscard]] QAbstractItemModel* rows() { return &rows_; }

private:
    RowList<model::FileIssue> rows_;
};

} // namespace korvane::window
