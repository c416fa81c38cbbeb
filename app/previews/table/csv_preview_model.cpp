#include "previews/table/csv_preview_model.h"

#include "platform/text/text.h"

#include <algorithm>

namespace korvane::previews {
namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype cellCharacters = 240;
constexpr qsizetype cellCodeUnits = cellCharacters * 16;
/// One character can carry a million accents. Laying out a long run of them takes time that grows with the
/// square of its length, and a cell has room to show only a few.
constexpr qsizetype characterCodeUnits = 32;

/// What a cell can show of a field, found without looking beyond it.
QString cellText(const QString& field) {
    const QStringView start = QStringView(field).first(std::min(field.size(), cellCodeUnits));
    const platform::CharacterBreaks breaks(start);
    QString text;
    for (qsizetype count = 0, position = 0; count < cellCharacters && position < start.size(); ++count) {
        const qsizetype end = breaks.after(position);
        qsizetype kept = std::min(end - position, characterCodeUnits);
        if (position + kept < end && start[position + kept].isLowSurrogate()) {
            --kept;
        }
        text += start.sliced(position, kept);
        position = end;
    }
    return text;
}

platform::Result<CSVPreviewDocument> readForCells(const platform::FilePath& file,
                                                  const std::stop_token& stop) {
    auto document = read(file, stop);
    if (document) {
        for (QStringList& row : document->rows) {
            for (QString& field : row) {
                field = cellText(field);
            }
        }
    }
    return document;
}

} // namespace

CSVPreviewModel::CSVPreviewModel(const platform::FilePath& url, platform::Workspace& workspace)
    : PreviewModel(url), workspace_(workspace) {
    load_.start(Lane::preview, [url](const std::stop_token& stop) { return readForCells(url, stop); });
}

QStringList CSVPreviewModel::summary() const {
    if (!document_) {
        return {};
    }
    const QString columns = u"%1 columns"_s.arg(document_->columnCount());
    return {u"%1 rows"_s.arg(document_->rows.size()),
            document_->reachedColumnLimit ? u"First "_s + columns : columns,
            u"Separated by "_s + document_->delimiterName};
}

bool CSVPreviewModel::isLimited() const {
    return document_ &&
           (document_->reachedByteLimit || document_->reachedRowLimit || document_->reachedColumnLimit);
}

void CSVPreviewModel::take(const Outcome& outcome) {
    if (outcome) {
        document_ = *outcome;
        grid_.show(*outcome);
    }
    finishLoading(outcome ? QString() : outcome.error().text);
}

} // namespace korvane::previews
