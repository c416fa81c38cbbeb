#pragma once

#include "support/process.h"
#include "support/qt_testing.h"

#include <QDBusConnection>

namespace korvane::testing {

/// A session bus of the test's own, on which it can play the desktop's services.
class PrivateBus {
public:
    /// `name` tells the connections of one test apart.
    [[nodiscard]] QDBusConnection connect(const QString& name) const {
        const QString unique = QString::fromStdString(folder_.path()) + name;
        EXPECT_TRUE(waitUntil([&] {
            QDBusConnection::disconnectFromBus(unique);
            return QDBusConnection::connectToBus(QString::fromStdString(address_), unique).isConnected();
        }));
        return QDBusConnection(unique);
    }

private:
    TempFolder folder_;
    std::string address_ = "unix:path=" + folder_ / "bus";
    std::string rules_ = "<busconfig><listen>" + address_ + R"(</listen><policy context="default">
        <allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy></busconfig>)";
    Process daemon_{Command{"dbus-daemon", "--nofork", "--config-file=" + folder_.write("bus.conf", rules_)}};
};

} // namespace korvane::testing
