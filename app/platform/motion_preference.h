#pragma once

#include <QObject>

class QDBusVariant;

namespace korvane::platform {

/// Follows the desktop's own switch for animations, GNOME's or KDE's. Making one never waits for the desktop.
class MotionPreference : public QObject {
    Q_OBJECT

public:
    explicit MotionPreference(QObject* parent = nullptr);

    [[nodiscard]] bool reduced() const { return offInGnome_ || offInKde_; }

signals:
    void changed();

private slots:
    void takeSetting(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void askPortal(const QString& group, const QString& key);

    bool offInGnome_ = false;
    bool offInKde_ = false;
};

} // namespace korvane::platform
