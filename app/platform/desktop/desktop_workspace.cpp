#include "platform/desktop/desktop_workspace.h"

#include "platform/files/error.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

/// QProcess takes its arguments as text, which cannot spell every file name.
void runOpener(std::string path) {
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments{program.data(), path.data(), nullptr};

    // In a session of its own, the application that opens the file outlives our terminal.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &files, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        qWarning("Couldn’t start %s: %s", program.c_str(), qUtf8Printable(Error::fromErrno(error).text));
        return;
    }
    // The opener may run for as long as the application does.
    std::thread([child] { TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0)); }).detach();
}

} // namespace

void DesktopWorkspace::reveal(const FilePath& item) {
    const FilePath path = item.standardized();
    const QString service = u"org.freedesktop.FileManager1"_s;
    auto message =
        QDBusMessage::createMethodCall(service, u"/org/freedesktop/FileManager1"_s, service, u"ShowItems"_s);
    const QString startupId;
    message << QStringList{QString::fromStdString("file://" + path.percentEncoded())} << startupId;

    const auto finish = [this, path](const QDBusPendingCall& call) {
        if (call.isError()) {
            open(path.parent());
        }
    };
    const QDBusPendingCall call = bus_.asyncCall(message);
    if (call.isFinished()) {
        finish(call); // Without a bus, a watcher would never be told.
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(call, &pendingCalls_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [finish, watcher] {
        finish(*watcher);
        watcher->deleteLater();
    });
}

void DesktopWorkspace::open(const FilePath& file) {
    // An absolute path can be taken neither for an option nor for a URL.
    runOpener(file.standardized().bytes());
}

} // namespace korvane::platform
