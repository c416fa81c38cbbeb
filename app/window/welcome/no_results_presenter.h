#pragma once

#include "window/presenter.h"

namespace korvane::window {

/// What is said of a scan that found no group.
class NoResultsPresenter : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString issuesLink READ issuesLink NOTIFY changed)

public:
    using Presenter::Presenter;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    /// Empty without issues. Those that a move left behind count too.
    [[nodiscard]] QString issuesLink() const;
};

} // namespace korvane::window
