#include "previews/table/csv_preview_model.h"

#include "platform/text/text.h"

namespace korvane::previews {
namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype cellCharacters = 240;
/// One character can carry a million accents, and laying that out would freeze the window.
constexpr qsizetype cellCodeUnits = cellCharacters * 16;

platform::Result<CSVPreviewDocument> readForCells(const platform::FilePath& file) {
    auto document = read(file);
    if (document) {
        for (QStringList& row : document->rows) {
            for (QString& field : row) {
                field = platform::leadingCharacters(field.left(cellCodeUnits), cellCharacters);
            }
        }
    }
    return document;
}

} // namespace

CSVPreviewModel::CSVPreviewModel(const platform::FilePath& url, platform::Workspace& workspace)
    : PreviewModel(url), workspace_(workspace) {
    load_.start(Lane::preview, [url] { return readForCells(url); });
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
