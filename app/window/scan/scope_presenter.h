#pragma once

#include "window/presenter.h"

namespace korvane::window {

/// The bar that names the scanned folders and says what is being done with them.
class ScopePresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY changed)
    Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY changed)

public:
    using Presenter::Presenter;

    [[nodiscard]] QString caption() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString toolTip() const;
    [[nodiscard]] QString rescanLabel() const;
};

} // namespace korvane::window
