#pragma once

#include "lib/error.h"

#include <korvane/descriptor.h>

#include <string>

namespace korvane::engine {

/// A file that is open for reading. Its resource fork is the extended attribute in which copies made from a
/// Mac keep it.
class OpenedContents {
public:
    /// Finds out whether the file has a resource fork.
    [[nodiscard]] static Result<OpenedContents> of(Descriptor data_fork);

    [[nodiscard]] const Descriptor& data_fork() const { return data_fork_; }

    [[nodiscard]] bool has_resource_fork() const { return has_resource_fork_; }
    /// Empty when there is none. An attribute can only be read whole, and holds at most 64 KiB.
    [[nodiscard]] Result<std::string> read_resource_fork() const;

private:
    OpenedContents(Descriptor data_fork, bool has_resource_fork);

    Descriptor data_fork_;
    bool has_resource_fork_;
};

} // namespace korvane::engine
