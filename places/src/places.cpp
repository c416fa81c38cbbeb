#include <korvane/places.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace korvane::places {
namespace {

constexpr auto system_folders = std::to_array<std::string_view>(
    {"/System", "/Library", "/usr", "/bin", "/sbin", "/dev", "/private/etc", "/private/var/db",
     "/private/var/log", "/private/var/root", "/private/var/run", "/private/var/vm",
     // The same places under their Linux names. /run is left out: removable drives are mounted below it.
     "/etc", "/proc", "/sys", "/boot", "/lib", "/lib64", "/var/lib", "/var/log"});

constexpr auto package_extensions = std::to_array<std::string_view>(
    {"app", "bundle", "framework", "plugin", "appex", "xpc", "photoslibrary", "photolibrary", "musiclibrary",
     "sparsebundle", "xcodeproj", "xcworkspace", "rtfd", "pages", "numbers", "key"});

// Unlike std::tolower, this does not depend on the locale.
char ascii_lower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

} // namespace

std::span<const std::string_view> system_locations() {
    return system_folders;
}

std::string library_folder(std::string_view home) {
    return std::filesystem::path(home) / "Library";
}

bool has_package_extension(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    return std::ranges::any_of(package_extensions, [&](std::string_view extension) {
        return std::ranges::equal(name.substr(dot + 1), extension, {}, ascii_lower);
    });
}

} // namespace korvane::places
