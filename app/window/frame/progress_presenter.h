/*
 * Gives QML the title, message and folders of the running operation, and a way to stop it. The
 * texts come from the model, whose change signal the base class passes on as changed(), so there
 * is no state to keep in step. cancel() does not look at the phase itself; cancellable() is what
 * tells the view.
 */
#pragma once

#include "window/presenter.h"

namespace korvane::window {

/// The screen of a running scan, comparison or move.
class ProgressPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool cancellable READ cancellable NOTIFY changed)
    Q_PROPERTY(QString folders READ folders NOTIFY changed)
    Q_PROPERTY(QString foldersToolTip READ foldersToolTip NOTIFY changed)

public:
    using Presenter::Presenter;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const { return model().progressMessage(); }
    [[nodiscard]] bool cancellable() const;
    [[nodiscard]] QString folders() const;
    [[nodiscard]] QString foldersToolTip() const;

    Q_INVOKABLE void cancel() { model().cancelCurrentOperation(); }
};

} // namespace korvane::window
