/*
 * Fills the panel's model from a glance at the file, taken on a preview thread.
 */
#include "previews/panel/panel_model.h"

#include "platform/text/formats.h"

namespace korvane::previews {

using namespace Qt::StringLiterals;

PanelModel::PanelModel(const platform::FilePath& url) : PreviewModel(url) {
    // The path is captured by copy, since the work may outlive this model.
    load_.start(Lane::preview, [url](const std::stop_token& stop) { return glanceAt(url, stop); });
}

QString PanelModel::kindAndSize() const {
    // The MIME database spells many kinds in lower case.
    const QString kind = glance_.kind.left(1).toUpper() + glance_.kind.mid(1);
    return kind.isEmpty() ? QString() : kind + u" · "_s + platform::byteCountText(glance_.bytes);
}

void PanelModel::take(const Outcome& outcome) {
    // The glance has to be in place before `finishLoading`, whose signal makes QML read the
    // properties again.
    glance_ = outcome.value_or(FileGlance());
    finishLoading(outcome ? QString() : outcome.error().text);
}

} // namespace korvane::previews
