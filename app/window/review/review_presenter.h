#pragma once

#include "model/batch_review.h"
#include "window/row_list.h"
#include "window/view_state.h"

namespace korvane::window {

/// The last look before files move. It never calls the model; it only reports the user's decision.
class ReviewPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY changed)
    Q_PROPERTY(QString acknowledgement READ acknowledgement NOTIFY changed)
    Q_PROPERTY(bool allowUnverified READ allowUnverified WRITE setAllowUnverified NOTIFY changed)
    Q_PROPERTY(bool similarPhotos READ similarPhotos NOTIFY changed)
    Q_PROPERTY(QString fileLabel READ fileLabel NOTIFY changed)
    Q_PROPERTY(QString noKeeperNote READ noKeeperNote NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

public:
    ReviewPresenter();

    /// Null while nothing is under review. Each new batch starts unacknowledged.
    void present(std::shared_ptr<const model::BatchReview> review, bool similarPhotos);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QStringList warnings() const;
    /// Empty when every file has a retained copy, so that there is nothing to acknowledge.
    [[nodiscard]] QString acknowledgement() const;
    [[nodiscard]] bool allowUnverified() const { return ui_.allowUnverified(); }
    [[nodiscard]] bool similarPhotos() const { return similarPhotos_; }
    [[nodiscard]] QString fileLabel() const;
    [[nodiscard]] QString noKeeperNote() const;
    [[nodiscard]] QString confirmLabel() const;
    [[nodiscard]] bool canConfirm() const;
    [[nodiscard]] QAbstractItemModel* rows() { return &rows_; }

    void setAllowUnverified(bool allow) { ui_.setAllowUnverified(allow); }

    Q_INVOKABLE void previewFile(int row);
    Q_INVOKABLE void previewKeeper(int row);
    Q_INVOKABLE void cancel() { emit cancelled(); }
    Q_INVOKABLE void confirm();

signals:
    void changed();
    void cancelled();
    /// The batch goes by value, so that it outlasts the closing of the sheet.
    void confirmed(std::shared_ptr<const korvane::model::BatchReview> review, bool allowUnverified);

private:
    struct Row {
        const model::MatchFile* file = nullptr;
        const model::MatchFile* keeper = nullptr; ///< Null when no copy is retained.
    };

    /// What a screen reader hears of a row, which the screen shows by its two columns: what moves and what
    /// stays.
    [[nodiscard]] QString spokenOf(const Row& row) const;
    [[nodiscard]] std::size_t unverifiedCount() const { return review_ ? review_->unverifiedCount : 0; }
    [[nodiscard]] std::size_t countOfGroupsWithoutKeeper() const {
        return review_ ? review_->groupsWithoutKeeper.size() : 0;
    }

    std::shared_ptr<const model::BatchReview> review_;
    bool similarPhotos_ = false;
    std::int64_t bytes_ = 0;
    ViewState ui_;
    RowList<Row> rows_;
};

} // namespace korvane::window
