/*
 * Serves a parsed document as a table whose row 0 holds headings and whose column 0 holds row
 * numbers, both made up on request, so that the field at row r and column c of the document sits
 * in the cell at r + 1 and c + 1.
 */
#include "previews/table/grid_model.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvane::previews {

using namespace Qt::StringLiterals;

void GridModel::show(const CSVPreviewDocument& document) {
    beginResetModel();
    rows_ = document.rows;
    fieldCount_ = static_cast<int>(document.columnCount());
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fieldCount_ + 1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    return role == Qt::DisplayRole ? textAt(index.row(), index.column()) : QVariant();
}

void GridModel::copy(int row, int column) const {
    QGuiApplication::clipboard()->setText(textAt(row, column));
}

QString GridModel::textAt(int row, int column) const {
    if (row == 0) {
        return column == 0 ? u"#"_s : u"Column %1"_s.arg(column);
    }
    // Rows differ in length, and value() gives an empty string past the end of a shorter one.
    return column == 0 ? QString::number(row) : rows_.value(row - 1).value(column - 1);
}

} // namespace korvane::previews
