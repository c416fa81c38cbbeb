// Tests that need other privileges than they were started with. Neither kind can be changed for a process
// that has threads, so the test is run again in a child process, whose verdict becomes its own.
//
// Write either macro, or both, first in the body of the test. What follows then runs in the child alone, with
// every thread and program that it starts. Where the system does not allow it, the test is skipped.
#pragma once

#include "support/process.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

/// Lets the test create a `Mount`, which no other process sees. It runs as user 0, whoever started it.
#define REQUIRE_PRIVATE_MOUNTS()                                                                             \
    if (!::korvane::testing::continuesWithPrivateMounts())                                                   \
    return

/// As `REQUIRE_PRIVATE_MOUNTS()`, in a user namespace of its own whose limits it may lower, such as that on
/// inotify watches. There it cannot write the files of users other than the one who started it.
#define REQUIRE_OWN_LIMITS()                                                                                 \
    if (!::korvane::testing::continuesWithOwnLimits())                                                       \
    return

/// Lets the test create any `Mount`, as root and in a namespace of its own, with the servers of its FUSE
/// mounts ending with it. Where it does not run as root, it is skipped.
#define REQUIRE_ROOT_MOUNTS()                                                                                \
    if (!::korvane::testing::continuesWithRootMounts())                                                      \
    return

/// Makes permission bits count, which they do not for root.
#define REQUIRE_PERMISSION_CHECKS()                                                                          \
    if (!::korvane::testing::continuesWithPermissionChecks())                                                \
    return

namespace korvane::testing {

[[nodiscard]] bool continuesWithPrivateMounts();
[[nodiscard]] bool continuesWithOwnLimits();
[[nodiscard]] bool continuesWithRootMounts();
[[nodiscard]] bool continuesWithPermissionChecks();

/// A mount outside the namespace of the test would show on the whole system: this throws unless the test was
/// started through `wrapper`, as `REQUIRE_ROOT_MOUNTS()` starts it.
void requireRootMounts(std::string_view wrapper = "--pid");

/// What the system lacks for a mount: a program, FUSE or a loop device. The test says so and is skipped.
struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs the statement, and skips the test with the reason where it throws `Unavailable`.
#define SKIP_IF_UNAVAILABLE(...)                                                                             \
    try {                                                                                                    \
        __VA_ARGS__;                                                                                         \
    } catch (const ::korvane::testing::Unavailable& missing) {                                               \
        GTEST_SKIP() << missing.what();                                                                      \
    }

/// Runs a command that a mount needs, such as mkfs.exfat. Where it cannot run, it throws `Unavailable`.
void runForMount(const Command& command);

/// A mount on an existing path for as long as this lives. Failures throw.
class Mount {
public:
    /// Shows a folder, or a single file, at a second path.
    [[nodiscard]] static Mount bind(const std::string& source, const std::string& target);
    /// An empty volume of its own, which is full at the given size.
    [[nodiscard]] static Mount volume(const std::string& folder, std::size_t bytes = 16 << 20);

    /// These need `REQUIRE_ROOT_MOUNTS()`.
    /// `upper` over `lower`; `work` is an empty folder on the volume of `upper`.
    [[nodiscard]] static Mount overlay(const std::string& lower, const std::string& upper,
                                       const std::string& work, const std::string& target);
    /// A FUSE server that shows `source` at `target`, such as bindfs or mergerfs.
    [[nodiscard]] static Mount fuse(const std::string& program, const std::string& source,
                                    const std::string& target);
    /// A new, empty drive on a loop device, formatted by `format` and mounted by `mounter`, to each of which
    /// the device is added, and to `mounter` then the target. Its disk image is `image`, or a temporary file.
    [[nodiscard]] static Mount drive(Command format, Command mounter, const std::string& target,
                                     std::size_t bytes = 32 << 20, const std::string& image = "");
    /// Whatever `mounter`, with the target added, mounts there.
    [[nodiscard]] static Mount made(Command mounter, const std::string& target);

    /// The device or the source of the mount, as the table of mounts has it.
    [[nodiscard]] std::string source() const;

    Mount(Mount&& other) noexcept;
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    Mount& operator=(Mount&&) = delete;
    ~Mount();

private:
    explicit Mount(std::string target) : target_(std::move(target)) {}
    Mount(const std::string& source, std::string target, unsigned long flags, const std::string& options,
          const char* type = "tmpfs");

    std::string target_;
    std::string device_; ///< A loop device, detached after the target.
    std::string image_;  ///< The file behind it, removed last.
};

} // namespace korvane::testing
