/*
 * Keeps two flags, one for each desktop's animation setting, and reduced() is true when either is
 * set. The constructor reads KDE's file directly, subscribes to the portal's change signal and
 * then asks the portal for both settings. Replies and signals both end in takeSetting(), which
 * emits changed() only when the combined answer differs.
 */
#include "platform/desktop/motion_preference.h"

#include <QDBusPendingReply>
#include <QSettings>
#include <QStandardPaths>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

constexpr auto portalService = "org.freedesktop.portal.Desktop"_L1;
constexpr auto portalPath = "/org/freedesktop/portal/desktop"_L1;
constexpr auto portalSettings = "org.freedesktop.portal.Settings"_L1;

constexpr auto gnomeGroup = "org.gnome.desktop.interface"_L1;
constexpr auto gnomeKey = "enable-animations"_L1;
// The portal's name for the group `KDE` of kdeglobals, which the constructor reads from the file
// under its short name.
constexpr auto kdeGroup = "org.kde.kdeglobals.KDE"_L1;
constexpr auto kdeKey = "AnimationDurationFactor"_L1;

bool isZero(const QVariant& factor) {
    bool isNumber = false;
    // A missing value or one that is no number also converts to 0, so the flag decides: "0" counts
    // as zero, an absent key does not.
    return factor.toDouble(&isNumber) == 0 && isNumber;
}

/// The portal wraps a value once in its signal and twice in its replies.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

MotionPreference::MotionPreference(const QDBusConnection& bus) : bus_(bus) {
    // KDE's file is there to be read at once, and also on a system without the portal.
    if (qgetenv("XDG_CURRENT_DESKTOP").contains("KDE")) {
        const QSettings globals(
            QStandardPaths::locate(QStandardPaths::GenericConfigLocation, u"kdeglobals"_s),
            QSettings::IniFormat);
        offInKde_ = isZero(globals.value(u"KDE/"_s + kdeKey));
    }

    // The bus finds the types of a slot by their names.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before asking, so that a change made in between is not missed. The empty service
    // name matches any sender.
    bus_.connect({}, portalPath, portalSettings, u"SettingChanged"_s, this,
                 SLOT(takeSetting(QString, QString, QDBusVariant)));
    askPortal(gnomeGroup, gnomeKey);
    askPortal(kdeGroup, kdeKey);
}

void MotionPreference::askPortal(const QString& group, const QString& key) {
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, u"Read"_s);
    read << group << key;
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, group, key] {
        // An error, as where there is no portal, leaves the flag as it was, including what KDE's
        // file said.
        if (const QDBusPendingReply<QDBusVariant> reply = *call; reply.isValid()) {
            takeSetting(group, key, reply.value());
        }
        call->deleteLater();
    });
}

void MotionPreference::takeSetting(const QString& group, const QString& key, const QDBusVariant& value) {
    // With both flags set, clearing one leaves reduced() true, and nothing is emitted.
    const bool before = reduced();
    if (group == gnomeGroup && key == gnomeKey) {
        offInGnome_ = !unwrapped(value.variant()).toBool();
    } else if (group == kdeGroup && key == kdeKey) {
        offInKde_ = isZero(unwrapped(value.variant()));
    }
    if (reduced() != before) {
        emit changed();
    }
}

} // namespace korvane::platform
