/*
 * Runs the workspace against a fake xdg-open, found first on PATH, and a private message bus. The
 * script records its arguments in a file that the tests wait for, while a silent D-Bus object
 * records the calls it gets. Opening must reach the script. Revealing must reach the file manager
 * if its bus name is taken, and otherwise fall back to the script with the parent folder.
 */
#include "platform/desktop/desktop_workspace.h"

#include "private_bus.h"
#include "support/qt_testing.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;
using namespace Qt::StringLiterals;

/// Records its calls and never answers one.
struct SilentFileManager : QDBusVirtualObject {
    [[nodiscard]] QString introspect(const QString& /*path*/) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& /*bus*/) override {
        // The push runs in the thread that owns this object, whichever thread delivers the
        // message, so `calls` needs no lock.
        QMetaObject::invokeMethod(this, [this, message] { calls.push_back(message); });
        return true;
    }
    std::vector<QDBusMessage> calls;
};

class WorkspaceTest : public ::testing::Test {
protected:
    // printf repeats its format for each argument, so one path gives `path|`, and a path split in
    // two would give `a|b|`. The rename makes `opened` appear only once it is complete.
    WorkspaceTest() {
        // Like an opener that runs the application itself, it stays for as long as the test does.
        fs::permissions(folder.write("bin/xdg-open", "#!/bin/sh\ncd \"${0%/*}\"\n"
                                                     "printf '%s|' \"$@\" > draft && mv draft opened\n"
                                                     "while [ -e opened ]; do sleep 0.1; done\n"),
                        fs::perms::owner_all);
    }

    // A timeout gives an empty string, which no expectation accepts, as each of them ends in `|`.
    [[nodiscard]] std::string openerArguments() const {
        return waitUntil([&] { return fs::exists(folder / "bin/opened"); }) ? readFile(folder / "bin/opened")
                                                                            : "";
    }

    const TempFolder folder;
    const ScopedVariable path{"PATH", folder / "bin:" + std::getenv("PATH")};
    const PrivateBus bus;
    // A lone E9 byte is not valid UTF-8, and the space and the command substitution would not
    // survive a shell, so any decoding or shell on the way shows up.
    const FilePath item{"/caf\xE9 $(reboot)/-a#b?.txt"};
};

TEST_F(WorkspaceTest, OpenHandsOverTheExactBytesAndDoesNotWait) {
    DesktopWorkspace().open(item);
    EXPECT_EQ(openerArguments(), item.bytes() + '|');
}

TEST_F(WorkspaceTest, RevealAsksTheFileManagerAndDoesNotWait) {
    SilentFileManager manager;
    QDBusConnection managerBus = bus.connect(u"manager"_s);
    ASSERT_TRUE(managerBus.registerVirtualObject(u"/org/freedesktop/FileManager1"_s, &manager));
    ASSERT_TRUE(managerBus.registerService(u"org.freedesktop.FileManager1"_s));

    DesktopWorkspace workspace(bus.connect(u"application"_s));
    workspace.reveal(item);

    ASSERT_TRUE(waitUntil([&] { return !manager.calls.empty(); }));
    const QDBusMessage& call = manager.calls.front();
    EXPECT_EQ(call.interface() + u'.' + call.member(), u"org.freedesktop.FileManager1.ShowItems"_s);
    EXPECT_EQ(call.signature(), u"ass"_s);
    EXPECT_EQ(call.arguments().front().toStringList().join(u' '),
              u"file:///caf%E9%20%24%28reboot%29/-a%23b%3F.txt"_s);
    EXPECT_FALSE(fs::exists(folder / "bin/opened"));
}

TEST_F(WorkspaceTest, WithoutAFileManagerTheFolderIsOpened) {
    DesktopWorkspace workspace(bus.connect(u"application"_s));
    workspace.reveal(item);
    EXPECT_EQ(openerArguments(), item.parent().bytes() + '|');
}

TEST_F(WorkspaceTest, WithoutABusTheFolderIsOpened) {
    DesktopWorkspace workspace;
    workspace.reveal(item);
    EXPECT_EQ(openerArguments(), item.parent().bytes() + '|');
}

} // namespace
} // namespace korvane::platform
