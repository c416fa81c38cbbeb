/*
 * Holds the result of one background read and offers it to QML as properties. They are empty or
 * false until `take` stores a glance on the main thread, and all of them share the one `loaded`
 * signal.
 */
#pragma once

#include "previews/background_load.h"
#include "previews/panel/file_glance.h"
#include "previews/preview_model.h"

#include <QVariant>

namespace korvane::previews {

/// What the preview panel shows of one file. Making one starts the read.
class PanelModel : public korvane::previews::PreviewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for each file that is shown")
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY loaded)
    Q_PROPERTY(QVariant picture READ picture NOTIFY loaded)
    Q_PROPERTY(QString text READ text NOTIFY loaded)
    Q_PROPERTY(bool isTextCut READ isTextCut NOTIFY loaded)
    Q_PROPERTY(QString kindAndSize READ kindAndSize NOTIFY loaded)

public:
    explicit PanelModel(const platform::FilePath& url);

    [[nodiscard]] bool hasPicture() const { return !glance_.picture.isNull(); }
    [[nodiscard]] QImage picture() const { return glance_.picture; }
    [[nodiscard]] QString text() const { return glance_.text; }
    [[nodiscard]] bool isTextCut() const { return glance_.isTextCut; }
    /// "PNG image · 1.2 MB"; empty until the file has been read.
    [[nodiscard]] QString kindAndSize() const;

    // If the read has not been delivered by then, `take` is not called for it and the model stays
    // in its loading state.
    void abandon() override { load_.abandon(); }

private:
    using Outcome = platform::Result<FileGlance>;

    void take(const Outcome& outcome);

    FileGlance glance_;
    // Declared after the glance and so destroyed before it, which drops a pending result while
    // what `take` writes to still exists.
    BackgroundLoad<Outcome> load_{[this](const Outcome& outcome) { take(outcome); }};
};

} // namespace korvane::previews
