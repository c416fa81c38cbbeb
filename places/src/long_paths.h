// Paths that may be longer than the system looks up whole.
#pragma once

#include <korvane/descriptor.h>

#include <fcntl.h>

#include <string>
#include <string_view>

namespace korvane::places {

/// An item of a folder, named relative to the folder's descriptor where the whole path would be too long.
struct Within {
    Descriptor folder; ///< None where the whole path serves.
    std::string name;  ///< The whole path, or the item's name in `folder`.

    [[nodiscard]] int at() const { return folder ? folder.get() : AT_FDCWD; }
};

/// The item `name` of the folder at this canonical path. When the folder cannot be opened, `name` is the
/// whole path, and calls with it fail as they would have.
[[nodiscard]] Within within(std::string_view folder, std::string_view name);

} // namespace korvane::places
