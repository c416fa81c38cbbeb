/*
 * Finds a file's resource fork through its open descriptor, once on creation, and reads it on
 * request. That first look decides whether a later read asks the kernel at all.
 */
#include "contents/opened_contents.h"

#include <linux/limits.h>
#include <sys/xattr.h>

#include <cerrno>
#include <utility>

namespace korvane::engine {
namespace {

constexpr const char* resource_fork_attribute = "user.com.apple.ResourceFork";

} // namespace

OpenedContents::OpenedContents(Descriptor data_fork, bool has_resource_fork)
    : data_fork_(std::move(data_fork)), has_resource_fork_(has_resource_fork) {}

Result<OpenedContents> OpenedContents::of(Descriptor data_fork) {
    // Size 0 asks for the length alone; an empty attribute gives 0 and still counts as found.
    const bool found = ::fgetxattr(data_fork.get(), resource_fork_attribute, nullptr, 0) >= 0;
    if (!found && errno != ENODATA && errno != ENOTSUP) {
        return system_failure(errno);
    }
    return OpenedContents(std::move(data_fork), found);
}

Result<std::string> OpenedContents::read_resource_fork() const {
    if (!has_resource_fork_) {
        return {};
    }
    // Room for the largest value the kernel allows, cut to the real length below.
    std::string bytes(XATTR_SIZE_MAX, '\0');
    const ssize_t length = ::fgetxattr(data_fork_.get(), resource_fork_attribute, bytes.data(), bytes.size());
    if (length < 0) {
        return system_failure(errno);
    }
    bytes.resize(length);
    return bytes;
}

} // namespace korvane::engine
