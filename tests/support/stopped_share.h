#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace korvane::testing {

/// A FUSE server in the foreground that shows a folder at a second path, and that can stop answering. It goes
/// on and is unmounted with this. Needs `REQUIRE_ROOT_MOUNTS()`; where FUSE or bindfs is missing, it throws
/// `Unavailable`.
class StoppedShare {
public:
    StoppedShare(const std::string& source, const std::string& target);
    StoppedShare(const StoppedShare&) = delete;
    StoppedShare& operator=(const StoppedShare&) = delete;
    ~StoppedShare();

    /// From now on nothing on it answers, but what it held is still known: a new read of a file waits, as
    /// a stat of a name that was not there does.
    void stop();
    /// It answers again, and what waited goes on.
    void resume();
    /// Whether a thread of this process with that name waits for a FUSE server to answer.
    [[nodiscard]] static bool holds(std::string_view threadName);
    /// How many requests to it wait for an answer.
    [[nodiscard]] int waiting() const;

private:
    std::string target_;
    std::string connection_; ///< Where the kernel tells about it.
    pid_t server_ = 0;
};

} // namespace korvane::testing
