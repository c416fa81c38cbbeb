/*
 * Moves an exact number of bytes over a stream socket, optionally with one open file descriptor
 * beside them. A stream may split or join messages, so both functions loop until the whole size is
 * through, and retry calls that a signal interrupted. The descriptor travels with the first piece
 * sent, and the receiver looks for it only in the first piece it gets.
 */
#include "platform/images/helper_wire.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace korvane::platform::images {
namespace {

using Control = std::array<char, CMSG_SPACE(sizeof(int))>;

} // namespace

bool sendAll(int socket, const void* data, std::size_t size, int descriptor) {
    const auto* bytes = static_cast<const char*>(data);
    Control control{};
    while (size > 0) {
        iovec piece{.iov_base = const_cast<char*>(bytes), .iov_len = size};
        msghdr message{.msg_iov = &piece, .msg_iovlen = 1};
        // With a size of 0 the loop never runs, so a descriptor needs at least one byte to travel
        // with.
        if (descriptor >= 0) {
            message.msg_control = control.data();
            message.msg_controllen = control.size();
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
        }
        // Without the flag, writing to a closed socket would raise SIGPIPE, which by default ends
        // the process.
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        // Cleared only after a successful send: an interrupted call still has it to pass, while a
        // later piece must not pass it twice.
        descriptor = -1;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool receiveAll(int socket, void* data, std::size_t size, int* descriptor,
                std::chrono::steady_clock::time_point deadline) {
    auto* bytes = static_cast<char*>(data);
    Control control{};
    while (size > 0) {
        if (deadline != std::chrono::steady_clock::time_point::max()) {
            // Rounded up, so that the last 0.3 ms wait as 1 ms and not as 0, which would give up
            // early.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{.fd = socket, .events = POLLIN};
            const int count = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return false;
            }
        }
        iovec piece{.iov_base = bytes, .iov_len = size};
        msghdr message{.msg_iov = &piece, .msg_iovlen = 1};
        if (descriptor != nullptr) {
            message.msg_control = control.data();
            message.msg_controllen = control.size();
        }
        // The flag marks a received descriptor close-on-exec at once, leaving no gap in which
        // another thread's exec could inherit it.
        const ssize_t received = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            return false;
        }
        if (descriptor != nullptr) {
            for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
                 header = CMSG_NXTHDR(&message, header)) {
                if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
                    // Without a passed descriptor the caller's variable stays as it was, so it
                    // should start out as an invalid number.
                    std::memcpy(descriptor, CMSG_DATA(header), sizeof(int));
                }
            }
            descriptor = nullptr;
        }
        bytes += received;
        size -= static_cast<std::size_t>(received);
    }
    return true;
}

} // namespace korvane::platform::images
