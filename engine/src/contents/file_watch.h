// A kernel watch on one file that goes on past its proof, until the move has been checked.
#pragma once

#include <korvane/descriptor.h>

namespace korvane::engine {

/// Sees a change to one file from when it was taken for as long as it lives, a change that the file's times
/// do not show included, as on a volume that keeps whole seconds. It is one watch of an inotify instance that
/// the caller keeps for a whole batch. One that could not be had sees nothing.
class FileWatch {
public:
    FileWatch() = default;
    FileWatch(int notices, int number) : notices_(notices), number_(number) {}
    FileWatch(FileWatch&& other) noexcept;
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;
    FileWatch& operator=(FileWatch&&) = delete;
    ~FileWatch();

    /// Of the file that is open, whatever its path leads to by now. Where the kernel's notices are out of
    /// reach, or the file may not be read, it sees nothing.
    [[nodiscard]] static FileWatch of(int notices, const Descriptor& file);

    /// Whether the file has changed since the watch began, or the watch ended, or notices were lost. It
    /// takes all that the instance holds, the notices of other watches included.
    [[nodiscard]] bool saw_change() const noexcept;

private:
    int notices_ = -1;
    int number_ = -1;
    mutable bool changed_ = false;
};

} // namespace korvane::engine
