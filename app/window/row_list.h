#pragma once

#include <QAbstractListModel>

#include <functional>
#include <vector>

namespace korvane::window {

/// A list for a QML view. A role's value is worked out when a view asks for it, so only visible rows cost
/// anything.
template <typename Row>
class RowList : public QAbstractListModel {
public:
    struct Role {
        QByteArray name; ///< The delegate's required property.
        std::function<QVariant(const Row&)> value;
    };

    explicit RowList(std::vector<Role> roles) : roles_(std::move(roles)) {}

    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }

    /// Null when there is no such row, as for a click that arrives after the list has changed.
    [[nodiscard]] const Row* find(int row) const {
        return row >= 0 && row < rowCount() ? &rows_[row] : nullptr;
    }

    /// Views start again from the top.
    void reset(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    /// Has views read one role again, or with no name all of them. Their scroll position and focus stay.
    void refresh(QByteArrayView roleName = {}) {
        if (!rows_.empty()) {
            emit dataChanged(index(0), index(rowCount() - 1), roleNames().keys(roleName.toByteArray()));
        }
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        const Row* row = find(index.row());
        const int position = role - Qt::UserRole;
        if (row == nullptr || position < 0 || position >= std::ssize(roles_)) {
            return {};
        }
        return roles_[position].value(*row);
    }

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (int role = Qt::UserRole; const Role& each : roles_) {
            names.insert(role++, each.name);
        }
        return names;
    }

private:
    std::vector<Role> roles_;
    std::vector<Row> rows_;
};

} // namespace korvane::window
