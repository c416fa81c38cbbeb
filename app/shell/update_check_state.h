#pragma once

#include "platform/desktop/updater.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace korvane::shell {

/// Whether a check for updates can start, and the way to start one.
class UpdateCheckState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY changed)

public:
    [[nodiscard]] bool canCheckForUpdates() const { return platform::hasUpdater(); }

    /// An updater may have been installed or removed since the menu last asked.
    Q_INVOKABLE void refresh() { emit changed(); }

    Q_INVOKABLE void checkForUpdates() {
        if (!platform::startUpdater()) {
            refresh();
        }
    }

signals:
    void changed();
};

} // namespace korvane::shell
