#pragma once

#include "platform/desktop/workspace.h"
#include "previews/background_load.h"
#include "previews/preview_model.h"
#include "previews/table/grid_model.h"

#include <optional>

namespace korvane::previews {

/// What the table window says about one file. Making one starts the read.
class CSVPreviewModel : public korvane::previews::PreviewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for each file that is shown")
    Q_PROPERTY(korvane::previews::GridModel* grid READ grid CONSTANT)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY loaded)
    Q_PROPERTY(QStringList summary READ summary NOTIFY loaded)
    Q_PROPERTY(bool isLimited READ isLimited NOTIFY loaded)
    Q_PROPERTY(bool hadUnclosedQuote READ hadUnclosedQuote NOTIFY loaded)

public:
    /// The workspace must outlive the model.
    CSVPreviewModel(const platform::FilePath& url, platform::Workspace& workspace);

    [[nodiscard]] GridModel* grid() { return &grid_; }
    [[nodiscard]] bool hasRows() const { return document_ && !document_->rows.empty(); }
    /// Its rows, its columns and its delimiter, in words; nothing while there is no document.
    [[nodiscard]] QStringList summary() const;
    [[nodiscard]] bool isLimited() const;
    [[nodiscard]] bool hadUnclosedQuote() const { return document_ && document_->hadUnclosedQuote; }

    Q_INVOKABLE void open() { workspace_.open(url()); }
    Q_INVOKABLE void reveal() { workspace_.reveal(url()); }

private:
    using Outcome = platform::Result<CSVPreviewDocument>;

    void take(const Outcome& outcome);

    platform::Workspace& workspace_;
    std::optional<CSVPreviewDocument> document_;
    GridModel grid_;
    BackgroundLoad<Outcome> load_{[this](const Outcome& outcome) { take(outcome); }};
};

} // namespace korvane::previews
