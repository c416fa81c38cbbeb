/*
 * Watches an open file through inotify and later drains the instance to learn whether that file
 * changed. `of` adds the watch, `saw_change` reads the notices, and the destructor removes the
 * watch but leaves the instance open. A hit stays in `changed_`, because a notice can be read only
 * once.
 */
#include "contents/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace korvane::engine {

// The source keeps -1 in both numbers, so its destructor removes nothing.
FileWatch::FileWatch(FileWatch&& other) noexcept
    : notices_(std::exchange(other.notices_, -1)),
      number_(std::exchange(other.number_, -1)),
      changed_(other.changed_) {}

FileWatch::~FileWatch() {
    if (notices_ >= 0 && number_ >= 0) {
        ::inotify_rm_watch(notices_, number_);
    }
}

FileWatch FileWatch::of(int notices, const Descriptor& file) {
    const std::string open_file = "/proc/self/fd/" + std::to_string(file.get());
    const int number =
        notices < 0 || !file ? -1 : ::inotify_add_watch(notices, open_file.c_str(), IN_MODIFY | IN_ATTRIB);
    return number < 0 ? FileWatch() : FileWatch(notices, number);
}

bool FileWatch::saw_change() const noexcept {
    if (notices_ < 0 || number_ < 0) {
        return false;
    }
    alignas(inotify_event) char notices[4096];
    for (;;) {
        const ssize_t length = ::read(notices_, notices, sizeof notices);
        if (length < 0 && errno == EINTR) {
            continue;
        }
        // EAGAIN means the queue is empty, which needs a non-blocking instance: otherwise the read
        // would wait here.
        if (length <= 0) {
            // What could not be read may have told of a change.
            changed_ = changed_ || (length < 0 && errno != EAGAIN);
            return changed_;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, notices + at, sizeof event);
            // An overflow notice carries no watch number, so it counts before `wd` is compared.
            changed_ = changed_ || (event.mask & IN_Q_OVERFLOW) != 0 ||
                       (event.wd == number_ && (event.mask & (IN_MODIFY | IN_ATTRIB | IN_IGNORED)) != 0);
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

} // namespace korvane::engine
