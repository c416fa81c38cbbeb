/*
 * Answers questions about paths from fixed lists and the spelling of names; only the check for
 * `lost+found` asks the file system, and only after the name has matched.
 */
#include "names.h"

#include <korvane/places.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace korvane::places {
namespace {

constexpr auto system_folders = std::to_array<std::string_view>(
    {"/System", "/Library", "/usr", "/bin", "/sbin", "/dev", "/private/etc", "/private/var/db",
     "/private/var/log", "/private/var/root", "/private/var/run", "/private/var/vm",
     // The same places under their Linux names. /run is left out: removable drives are mounted below it.
     "/etc", "/proc", "/sys", "/boot", "/lib", "/lib64", "/var/lib", "/var/log"});

// Kept in lower case, since the comparison lowers only the letters of the path's name.
constexpr auto package_extensions = std::to_array<std::string_view>(
    {"app", "bundle", "framework", "plugin", "appex", "xpc", "photoslibrary", "photolibrary", "musiclibrary",
     "sparsebundle", "xcodeproj", "xcworkspace", "rtfd", "pages", "numbers", "key"});

bool is_mount_root(const std::string& folder) {
    struct statx status{};
    if (::statx(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO, &status) != 0) {
        return false;
    }
    // Without its bit in the mask, a clear attribute would mean that it was not reported, not that
    // the folder is no mount root.
    if ((status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    // Older kernels do not say, and a bind mount from the same volume goes unnoticed here.
    struct stat own{};
    struct stat above{};
    if (::stat(folder.c_str(), &own) != 0 || ::stat((folder + "/..").c_str(), &above) != 0) {
        return false;
    }
    // A folder and its parent on different devices mark a mount; the same inode on one device is
    // `/`, whose `..` is itself.
    return own.st_dev != above.st_dev || own.st_ino == above.st_ino;
}

} // namespace

std::span<const std::string_view> system_locations() {
    return system_folders;
}

std::string library_folder(std::string_view home) {
    return std::filesystem::path(home) / "Library";
}

bool has_package_extension(std::string_view path) {
    const std::string_view name = last_component(path);
    const std::size_t dot = name.rfind('.');
    // A leading dot marks a hidden name, not an extension: `.app` fails, while `Notes.v2.APP` is
    // tested as `APP` and matches.
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    return std::ranges::any_of(package_extensions, [&](std::string_view extension) {
        return equal_in_any_case(name.substr(dot + 1), extension);
    });
}

bool is_lost_and_found(std::string_view folder) {
    return last_component(folder) == "lost+found" && is_mount_root(parent_of(folder));
}

} // namespace korvane::places
