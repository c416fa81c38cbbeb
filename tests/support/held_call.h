// A race between two programs, made certain: one system call of this process, on one path, is held until the
// test has done what the other program would do meanwhile.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane::testing {

/// Holds the `occurrence`th call of `call` (a name such as "renameat2") that a thread of this process makes
/// on `path`, for as long as this lives or until `release`. Each thread counts its own calls; child processes
/// started before this are not held. Where the process cannot be traced, it throws `Unavailable`.
class HeldCall {
public:
    HeldCall(const std::string& call, const std::string& path, int occurrence = 1);
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;
    ~HeldCall();

    /// Lets the held call go on, and every later one untouched.
    void release();

    /// The system call number and arguments of a thread of this process that is stopped in a call; none
    /// while it runs.
    [[nodiscard]] static std::optional<std::vector<unsigned long>> callOf(pid_t thread);

    /// Whether one of the call's arguments is this path. A thread may pass through any other call of the same
    /// number at the moment it is looked at, so the number alone tells nothing.
    [[nodiscard]] static bool names(const std::vector<unsigned long>& call, const std::string& path);

    /// Whether some thread of this process is stopped in the call of this number on this path.
    [[nodiscard]] static bool someThreadIsIn(unsigned long number, const std::string& path);

private:
    pid_t tracer_ = 0;
};

/// Runs `step` on a thread of its own with its `call` (of system call `number`) on `path` held, while this
/// thread runs `meanwhile`; then lets the call go on. Returns whether the call was caught within a minute;
/// the step may also end without making it, and then `meanwhile` does not run. Where the process cannot be
/// traced, throws `Unavailable`.
[[nodiscard]] bool whileHeld(const std::string& call, unsigned long number, const std::string& path,
                             int occurrence, const std::function<void()>& step,
                             const std::function<void()>& meanwhile);

/// How an editor saves `$0` from `$0.new`, as a command of `sh`: a new file renamed over the old one, or the
/// old one written over in place with its modification time put back, as a copy that keeps times does.
inline constexpr const char* savedAnew = "mv -f \"$0.new\" \"$0\"";
inline constexpr const char* savedInPlace =
    "t=$(stat -c %y \"$0\") && cat \"$0.new\" 1<>\"$0\" && touch -d \"$t\" \"$0\" && rm \"$0.new\"";

/// As `whileHeld`, while an editor saves a new version over `saved` from `saved.new` in a program of its own.
[[nodiscard]] bool saveWhileHeld(const std::string& saved, const std::string& call, unsigned long number,
                                 const std::string& path, int occurrence, const std::function<void()>& step,
                                 const char* save = savedAnew);

} // namespace korvane::testing
