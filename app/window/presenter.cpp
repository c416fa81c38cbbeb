/*
 * Passes the model's changes on to the views and puts off operations that open dialogs.
 */
#include "window/presenter.h"

#include <QGuiApplication>

namespace korvane::window {

Presenter::Presenter(model::FinderModel& model) : model_(model) {
    connect(&model, &model::FinderModel::changed, this, [this] {
        update();
        emit changed();
    });
}

void Presenter::runWithDialogs(std::function<void()> operation) {
    QMetaObject::invokeMethod(
        this,
        [operation = std::move(operation)] {
            // Tested when the queued call runs, not when it was requested. Of two quick requests,
            // the second is dropped if it comes up while the first one's dialog is open.
            if (QGuiApplication::modalWindow() == nullptr) {
                operation();
            }
        },
        Qt::QueuedConnection);
}

} // namespace korvane::window
