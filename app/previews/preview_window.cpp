/*
 * Shows one model at a time in a window that is built from QML on the first call and reused
 * afterwards. The window is handed each new model while the old one is still alive, and only then
 * does ownership move, so that it is not left pointing at a destroyed one. Its position is settled
 * before it is made visible.
 */
#include "previews/preview_window.h"

#include <QQmlComponent>
#include <QScreen>

namespace korvane::previews {

using namespace Qt::StringLiterals;

void PreviewWindow::show(std::unique_ptr<PreviewModel> model) {
    const QVariant shown = QVariant::fromValue(model.get());
    if (window_) {
        window_->setProperty("model", shown);
    } else {
        QQmlComponent component(&engine_);
        component.setData("import Korvane.Previews\n" + type_.toUtf8() + " {}", QUrl(u"qrc:/"_s + type_));
        window_.reset(
            qobject_cast<QQuickWindow*>(component.createWithInitialProperties({{u"model"_s, shown}})));
        // The new model ends with this call, and as the window stays null, the next call tries
        // again.
        if (!window_) {
            qWarning("%s", qUtf8Printable(component.errorString()));
            return;
        }
        // Closing only hides the window, and its file is then no longer shown.
        QObject::connect(window_.get(), &QWindow::visibleChanged, window_.get(), [this](bool visible) {
            if (!visible && model_) {
                model_->abandon();
            }
        });
    }
    // Only now has the window let go of the previous model.
    model_ = std::move(model);

    if (placement_ == Placement::centredEachTime || !window_->isVisible()) {
        const QPoint half(window_->width() / 2, window_->height() / 2);
        window_->setPosition(window_->screen()->availableGeometry().center() - half);
    }
    window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
    window_->setVisible(true);
    window_->raise();
    window_->requestActivate();
}

} // namespace korvane::previews
