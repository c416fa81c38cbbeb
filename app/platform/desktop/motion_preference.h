#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusVariant;

namespace korvane::platform {

/// Follows the desktop's own switch for animations, GNOME's or KDE's. Making one never waits for the desktop.
class MotionPreference : public QObject {
    Q_OBJECT

public:
    explicit MotionPreference(const QDBusConnection& bus = QDBusConnection::sessionBus());

    [[nodiscard]] bool reduced() const { return offInGnome_ || offInKde_; }

signals:
    void changed();

private slots:
    void takeSetting(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void askPortal(const QString& group, const QString& key);

    QDBusConnection bus_;
    bool offInGnome_ = false;
    bool offInKde_ = false;
};

} // namespace korvane::platform
