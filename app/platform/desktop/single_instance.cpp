#include "platform/desktop/single_instance.h"

#include "platform/files/user_folders.h"

#include <QCryptographicHash>

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>

namespace korvane::platform {
namespace {

/// A name that begins with a NUL is no file, and the kernel frees it however its holder ends.
sockaddr_un addressOfDataFolder() {
    const QByteArray folder = QByteArray::fromStdString(dataHome().resolved().bytes());
    const QByteArray name = "korvane-" + QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex();
    sockaddr_un address{.sun_family = AF_UNIX};
    std::ranges::copy(name, address.sun_path + 1);
    return address;
}

Descriptor openSocket() {
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

/// Anyone can take such a name, and a stranger must not be able to keep the application from starting.
bool isOurOwn(const Descriptor& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

} // namespace

bool SingleInstance::claim() {
    const sockaddr_un name = addressOfDataFolder();
    const auto* address = reinterpret_cast<const sockaddr*>(&name);

    listener_ = openSocket();
    while (::bind(listener_.get(), address, sizeof name) != 0) {
        const Descriptor holder = openSocket();
        if (::connect(holder.get(), address, sizeof name) != 0 || !isOurOwn(holder)) {
            return true;
        }
        // A copy that is quitting never answers: the connection ends when it has written its history.
        if (char answer = 0; TEMP_FAILURE_RETRY(::read(holder.get(), &answer, 1)) == 1) {
            return false;
        }
    }
    ::listen(listener_.get(), SOMAXCONN);
    notifier_.emplace(listener_.get(), QSocketNotifier::Read);
    connect(&*notifier_, &QSocketNotifier::activated, this, &SingleInstance::answerLaterCopy);
    return true;
}

void SingleInstance::answerLaterCopy() {
    if (const Descriptor copy(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)); isOurOwn(copy)) {
        ::send(copy.get(), "!", 1, MSG_NOSIGNAL);
        emit activationRequested();
    }
}

} // namespace korvane::platform
