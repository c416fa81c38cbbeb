#pragma once

#include "window/presenter.h"

namespace korvane::window {

/// The two lines of the welcome screen that tell of earlier work. Each is empty while there is none.
class WelcomePresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString receipt READ receipt NOTIFY changed)
    Q_PROPERTY(QString historyLink READ historyLink NOTIFY changed)

public:
    using Presenter::Presenter;

    [[nodiscard]] QString receipt() const { return model().receipt(); }
    [[nodiscard]] QString historyLink() const;
};

} // namespace korvane::window
