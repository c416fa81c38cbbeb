#pragma once

#include "platform/desktop/workspace.h"

#include <QDBusConnection>
#include <QObject>

namespace korvane::platform {

/// The file manager, reached over the session bus, and `xdg-open`.
class DesktopWorkspace : public Workspace {
public:
    explicit DesktopWorkspace(const QDBusConnection& bus = QDBusConnection::sessionBus()) : bus_(bus) {}

    /// Where no file manager answers, the item's folder is opened instead.
    void reveal(const FilePath& item) override;
    void open(const FilePath& file) override;

private:
    QDBusConnection bus_;
    QObject pendingCalls_;
};

} // namespace korvane::platform
