// Tests that need other privileges than they were started with. Neither kind can be changed for a process
// that has threads, so the test is run again in a child process, whose verdict becomes its own.
//
// Write either macro, or both, first in the body of the test. What follows then runs in the child alone, with
// every thread and program that it starts. Where the system does not allow it, the test is skipped.
#pragma once

#include <cstddef>
#include <string>

/// Lets the test create a `Mount`, which no other process sees. It runs as user 0, whoever started it.
#define REQUIRE_PRIVATE_MOUNTS()                                                                             \
    if (!::korvane::testing::continuesWithPrivateMounts())                                                   \
    return

/// Makes permission bits count, which they do not for root.
#define REQUIRE_PERMISSION_CHECKS()                                                                          \
    if (!::korvane::testing::continuesWithPermissionChecks())                                                \
    return

namespace korvane::testing {

[[nodiscard]] bool continuesWithPrivateMounts();
[[nodiscard]] bool continuesWithPermissionChecks();

/// A mount on an existing path for as long as this lives. Failures throw.
class Mount {
public:
    /// Shows a folder, or a single file, at a second path.
    [[nodiscard]] static Mount bind(const std::string& source, const std::string& target);
    /// An empty volume of its own, which is full at the given size.
    [[nodiscard]] static Mount volume(const std::string& folder, std::size_t bytes = 16 << 20);

    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    ~Mount();

private:
    Mount(const std::string& source, std::string target, unsigned long flags, const std::string& options);

    std::string target_;
};

} // namespace korvane::testing
