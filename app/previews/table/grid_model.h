#pragma once

#include "previews/table/csv_parser.h"

#include <QAbstractTableModel>
#include <QtQml/qqmlregistration.h>

namespace korvane::previews {

/// A document's fields, below a row of column headings and beside a column of row numbers.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    void show(const CSVPreviewDocument& document);

    [[nodiscard]] int rowCount(const QModelIndex& parent) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    /// Puts the cell's text on the clipboard.
    Q_INVOKABLE void copy(int row, int column) const;

private:
    [[nodiscard]] QString textAt(int row, int column) const;

    QList<QStringList> rows_;
    int fieldCount_ = 0;
};

} // namespace korvane::previews
