#pragma once

#include "previews/preview_model.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace korvane::previews {

/// A window that is made when it is first needed, and then shows one file after another. Closing it only
/// hides it.
class PreviewWindow {
public:
    enum class Placement { centredEachTime, centredWhenOpened };

    /// `type` is a PreviewFrame of this module. The engine must outlive this.
    PreviewWindow(QQmlEngine& engine, QString type, Placement placement)
        : engine_(engine), type_(std::move(type)), placement_(placement) {}

    /// Replaces what the window shows, and brings it to the front.
    void show(std::unique_ptr<PreviewModel> model);

    /// None before the first file.
    [[nodiscard]] QQuickWindow* window() const { return window_.get(); }

private:
    QQmlEngine& engine_;
    QString type_;
    Placement placement_;
    std::unique_ptr<PreviewModel> model_;
    std::unique_ptr<QQuickWindow> window_; ///< After the model, so that it goes first.
};

} // namespace korvane::previews
