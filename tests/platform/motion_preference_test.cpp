/*
 * Plays the desktop's settings portal on a private bus and checks that MotionPreference follows
 * the portal's first answer and the change signals after it. Portal and application have a
 * connection each, so their messages cross the bus. The object and the service name are registered
 * before the preference is made, so that its question finds them.
 */
#include "platform/desktop/motion_preference.h"

#include "private_bus.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>

namespace korvane::platform {
namespace {

using namespace korvane::testing;

const QString portalPath = "/org/freedesktop/portal/desktop";

QVariant wrapped(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

/// The settings portal of a GNOME desktop whose animations are off.
struct StillGnome : QDBusVirtualObject {
    [[nodiscard]] QString introspect(const QString& /*path*/) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
        const bool known =
            call.arguments() == QVariantList{"org.gnome.desktop.interface", "enable-animations"};
        // Wrapped twice, unlike the value in the signal below: the reply's variant holds another
        // variant, which holds the value. Any other question is left unhandled.
        return known && bus.send(call.createReply(wrapped(wrapped(false))));
    }
};

TEST(MotionPreference, FollowsWhatThePortalSaysOfGnomeAndOfKde) {
    const PrivateBus bus;
    StillGnome gnome;
    QDBusConnection portal = bus.connect("portal");
    ASSERT_TRUE(portal.registerVirtualObject(portalPath, &gnome));
    ASSERT_TRUE(portal.registerService("org.freedesktop.portal.Desktop"));

    const MotionPreference preference(bus.connect("application"));
    const QSignalSpy changes(&preference, &MotionPreference::changed);
    ASSERT_TRUE(waitUntil([&] { return preference.reduced(); }));

    const auto change = [&](const QString& group, const QString& key, const QVariant& value) {
        portal.send(
            QDBusMessage::createSignal(portalPath, "org.freedesktop.portal.Settings", "SettingChanged")
            << group << key << wrapped(value));
    };
    change("org.gnome.desktop.interface", "enable-animations", true);
    EXPECT_TRUE(waitUntil([&] { return !preference.reduced(); }));
    // The factor comes as text, and "0" reduces motion although GNOME's last word was that
    // animations are on.
    change("org.kde.kdeglobals.KDE", "AnimationDurationFactor", "0");
    EXPECT_TRUE(waitUntil([&] { return preference.reduced(); }));
    // One change each for the portal's first answer, GNOME's signal and KDE's signal: on, off, on.
    EXPECT_EQ(changes.size(), 3);
}

} // namespace
} // namespace korvane::platform
