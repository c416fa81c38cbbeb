#pragma once

#include "platform/desktop/workspace.h"
#include "previews/preview_window.h"

namespace korvane::previews {

/// Shows a file: a CSV or TSV file in the one table window, any other in the one preview panel. Main thread
/// only.
class FilePreview {
public:
    /// The application's own, which works with the real desktop and goes with the application.
    [[nodiscard]] static FilePreview& shared();

    /// The workspace must outlive this.
    explicit FilePreview(platform::Workspace& workspace);

    /// Returns at once; the file is read in the background.
    void show(const platform::FilePath& url);

    /// Each is none until it has shown a file.
    [[nodiscard]] QQuickWindow* tableWindow() const { return table_.window(); }
    [[nodiscard]] QQuickWindow* panel() const { return panel_.window(); }

private:
    platform::Workspace& workspace_;
    QQmlEngine engine_;
    PreviewWindow table_;
    PreviewWindow panel_;
};

} // namespace korvane::previews
