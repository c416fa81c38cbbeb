/*
 * Picks a window for a file by its extension and gives that window a new model, which it then
 * owns. Both windows share one QML engine.
 */
#include "previews/file_preview.h"

#include "platform/desktop/desktop_workspace.h"
#include "platform/text/text.h"
#include "previews/panel/panel_model.h"
#include "previews/table/csv_preview_model.h"

#include <QCoreApplication>

namespace korvane::previews {

using namespace Qt::StringLiterals;

FilePreview& FilePreview::shared() {
    // Members are destroyed in reverse order, so the preview goes before the workspace that it
    // refers to.
    struct Shared {
        platform::DesktopWorkspace workspace;
        FilePreview preview{workspace};
    };
    static std::unique_ptr<Shared> instance;
    if (!instance) {
        instance = std::make_unique<Shared>();
        // No window may outlive the application.
        qAddPostRoutine([] { instance.reset(); });
    }
    return instance->preview;
}

FilePreview::FilePreview(platform::Workspace& workspace)
    : workspace_(workspace),
      table_(engine_, u"CSVPreviewView"_s, PreviewWindow::Placement::centredEachTime),
      panel_(engine_, u"PreviewPanel"_s, PreviewWindow::Placement::centredWhenOpened) {}

void FilePreview::show(const platform::FilePath& url) {
    // Lower case lets "DATA.CSV" reach the table too. The comparison is with the extension alone,
    // without its dot.
    const QString extension = platform::displayText(url.extension()).toLower();
    if (extension == u"csv" || extension == u"tsv") {
        table_.show(std::make_unique<CSVPreviewModel>(url, workspace_));
    } else {
        panel_.show(std::make_unique<PanelModel>(url));
    }
}

} // namespace korvane::previews
