#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <functional>
#include <vector>

namespace korvane::window {

/// A list for a QML view. A role's value is worked out when a view asks for it, so only visible rows cost
/// anything. `Rows` may be a span, of rows that someone else keeps alive.
template <typename Row, typename Rows = std::vector<Row>>
class RowList : public QAbstractListModel {
public:
    struct Role {
        QByteArray name; ///< The delegate's required property.
        std::function<QVariant(const Row&)> value;
    };

    explicit RowList(std::vector<Role> roles) : roles_(std::move(roles)) {}

    [[nodiscard]] const Rows& rows() const { return rows_; }

    /// Null when there is no such row, as for a click that arrives after the list has changed.
    [[nodiscard]] const Row* find(int row) const {
        return row >= 0 && row < rowCount() ? &rows_[row] : nullptr;
    }

    /// Views start again from the top.
    void reset(Rows rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    /// Takes the rows as an edit of the present ones, in which a row is known by its `key`. Views keep their
    /// scroll position and focus, and see two neighbours that changed places as a move.
    void edit(Rows rows, auto key) {
        const auto same = [&](const Row& a, const Row& b) {
            return std::invoke(key, a) == std::invoke(key, b);
        };
        const int first = static_cast<int>(std::ranges::mismatch(rows_, rows, same).in1 - rows_.begin());
        int oldEnd = rowCount();
        int newEnd = static_cast<int>(rows.size());
        while (oldEnd > first && newEnd > first && same(rows_[oldEnd - 1], rows[newEnd - 1])) {
            --oldEnd;
            --newEnd;
        }

        if (oldEnd == first + 2 && newEnd == oldEnd && same(rows_[first], rows[first + 1]) &&
            same(rows_[first + 1], rows[first])) {
            beginMoveRows({}, first + 1, first + 1, {}, first);
            std::swap(rows_[first], rows_[first + 1]);
            endMoveRows();
        } else {
            if (oldEnd > first) {
                beginRemoveRows({}, first, oldEnd - 1);
                rows_.erase(rows_.begin() + first, rows_.begin() + oldEnd);
                endRemoveRows();
            }
            if (newEnd > first) {
                beginInsertRows({}, first, newEnd - 1);
                rows_.insert(rows_.begin() + first, rows.begin() + first, rows.begin() + newEnd);
                endInsertRows();
            }
        }
        rows_ = std::move(rows);
        refresh();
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
    Rows rows_;
};

} // namespace korvane::window
