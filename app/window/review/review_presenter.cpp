/*
 * Shows a batch of files for a last confirmation before they go to Trash. `present` turns the
 * review's choices into rows of a file and its keeper, adds up the bytes and withdraws any earlier
 * acknowledgement. The texts, warnings and `canConfirm` are then worked out from the stored review
 * and the photo flag. `confirm` hands the review on by signal, and only if `canConfirm` allows it.
 */
#include "window/review/review_presenter.h"

#include "platform/text/formats.h"
#include "previews/file_preview.h"

using namespace Qt::StringLiterals;

namespace korvane::window {
namespace {

using model::MatchFile;
using platform::byteCountText;
using platform::counted;

QString pathOf(const MatchFile* file) {
    return file != nullptr ? file->url.text() : QString();
}

QString sizeAndDateOf(const MatchFile* file) {
    return file != nullptr ? byteCountText(file->bytes) + u" · "_s + platform::dateTimeText(file->modified)
                           : QString();
}

QVariant urlOf(const MatchFile* file) {
    // A missing file gives an empty path and not an empty variant, so the role has the same type
    // in every row.
    return QVariant::fromValue(file != nullptr ? file->url : platform::FilePath());
}

} // namespace

ReviewPresenter::ReviewPresenter()
    : rows_({
          {"url", [](const Row& row) { return urlOf(row.file); }},
          {"path", [](const Row& row) { return pathOf(row.file); }},
          {"sizeAndDate", [](const Row& row) { return sizeAndDateOf(row.file); }},
          {"hasKeeper", [](const Row& row) { return row.keeper != nullptr; }},
          {"keeperUrl", [](const Row& row) { return urlOf(row.keeper); }},
          {"keeperPath", [](const Row& row) { return pathOf(row.keeper); }},
          {"keeperSizeAndDate", [](const Row& row) { return sizeAndDateOf(row.keeper); }},
          {"spoken", [this](const Row& row) { return spokenOf(row); }},
      }) {
    // The acknowledgement is kept in `ui_`, so its changes have to be passed on for
    // `allowUnverified` and `canConfirm` to be read again.
    connect(&ui_, &ViewState::changed, this, &ReviewPresenter::changed);
}

QString ReviewPresenter::spokenOf(const Row& row) const {
    // Both values go into one `arg` call, so a path that itself contains %1 or %2 is left as it
    // is. Below, `arg` applies only to the added sentence, not to this text.
    const QString moves = u"%1: %2."_s.arg(fileLabel(), pathOf(row.file));
    return row.keeper != nullptr ? moves + u" Keep and compare: %1."_s.arg(pathOf(row.keeper))
                                 : moves + u' ' + noKeeperNote();
}

void ReviewPresenter::present(std::shared_ptr<const model::BatchReview> review, bool similarPhotos) {
    // Presenting the same review again must not clear an acknowledgement that the user has already
    // given.
    if (review == review_) {
        return;
    }
    std::vector<Row> rows;
    bytes_ = 0;
    if (review) {
        for (const auto& [file, keeper] : review->choices) {
            // A file that is its own keeper has no retained copy. Choices of A with keeper B and
            // of C with keeper C give one row with B as keeper and one with null. Each chosen file
            // must be found in the review's groups, as its size is read right after.
            rows.push_back(
                {review->groups.file(file), keeper != file ? review->groups.file(keeper) : nullptr});
            bytes_ = platform::saturatingSum(bytes_, rows.back().file->bytes);
        }
    }
    // The old rows point into the old review, so they are replaced before `review_` lets go of it.
    rows_.reset(std::move(rows));
    review_ = std::move(review);
    similarPhotos_ = similarPhotos;
    setAllowUnverified(false);
    emit changed();
}

QString ReviewPresenter::title() const {
    return u"Move %1 to Trash?"_s.arg(counted(rows_.rowCount(), u"file", u"files"));
}

QString ReviewPresenter::subtitle() const {
    if (similarPhotos_) {
        return u"%1 selected. Visual similarity does not confirm an exact copy."_s.arg(byteCountText(bytes_));
    }
    return u"%1 selected. %2 will be compared with a retained copy."_s.arg(byteCountText(bytes_))
        .arg(review_ ? review_->comparisonCount : 0);
}

QStringList ReviewPresenter::warnings() const {
    QStringList lines;
    // The two warnings are independent: one counts files, the other groups, and a batch can show
    // both, either or none.
    if (const std::size_t count = unverifiedCount(); count > 0) {
        lines.append(similarPhotos_
                         ? u"These photos were grouped by visual similarity only. Korvane has not confirmed "
                           "they are duplicates or identified which one to keep."_s
                         : counted(count, u"selected file", u"selected files") +
                               u" will move without a retained copy to compare."_s);
    }
    if (const std::size_t count = countOfGroupsWithoutKeeper(); count > 0) {
        lines.append(counted(count, u"group contains", u"groups contain") +
                     u" a selection with no copy kept."_s);
    }
    return lines;
}

QString ReviewPresenter::acknowledgement() const {
    // Follows the same count as `canConfirm`, so a text to acknowledge appears exactly when
    // confirming a batch depends on it.
    if (unverifiedCount() == 0) {
        return {};
    }
    return similarPhotos_ ? u"I checked the selected photos and understand they may not be duplicates"_s
                          : u"I understand these files have no verified copy kept"_s;
}

QString ReviewPresenter::fileLabel() const {
    return similarPhotos_ ? u"Selected photo"_s : u"Move to Trash"_s;
}

QString ReviewPresenter::noKeeperNote() const {
    return similarPhotos_ ? u"No keeper is inferred. Use Preview to compare visually."_s
                          : u"No retained copy to compare"_s;
}

QString ReviewPresenter::confirmLabel() const {
    if (similarPhotos_) {
        return u"Move Selected Photos to Trash"_s;
    }
    return countOfGroupsWithoutKeeper() > 0 ? u"Move All Selected to Trash"_s : u"Move to Trash"_s;
}

bool ReviewPresenter::canConfirm() const {
    // A group without a keeper does not hold up the batch by itself; only unverified files call
    // for the acknowledgement. With no review there is nothing to confirm.
    return review_ && (unverifiedCount() == 0 || allowUnverified());
}

void ReviewPresenter::previewFile(int row) {
    if (const Row* found = rows_.find(row)) {
        previews::FilePreview::shared().show(found->file->url);
    }
}

void ReviewPresenter::previewKeeper(int row) {
    // Rows without a keeper are valid, so the keeper needs its own check besides that for a
    // missing row.
    if (const Row* found = rows_.find(row); found != nullptr && found->keeper != nullptr) {
        previews::FilePreview::shared().show(found->keeper->url);
    }
}

void ReviewPresenter::confirm() {
    // Checked again here, so that the signal does not depend on the view having disabled its
    // button.
    if (canConfirm()) {
        emit confirmed(review_, allowUnverified());
    }
}

} // namespace korvane::window
