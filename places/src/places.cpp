#include <korvane/places.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool equal_in_any_case(std::string_view name, std::string_view lower) {
    return std::ranges::equal(name, lower, {}, ascii_lower);
}

std::string_view last_component(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string parent_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

bool is_mount_root(const std::string& folder) {
    struct statx status{};
    if (::statx(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO, &status) != 0) {
        return false;
    }
    if ((status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    // Older kernels do not say, and a bind mount from the same volume goes unnoticed here.
    struct stat own{};
    struct stat above{};
    if (::stat(folder.c_str(), &own) != 0 || ::stat((folder + "/..").c_str(), &above) != 0) {
        return false;
    }
    return own.st_dev != above.st_dev || own.st_ino == above.st_ino;
}

/// A Flatpak program keeps its data, and its own Trash, in `.var/app/ID/data`.
bool is_flatpak_trash(std::string_view folder) {
    constexpr std::string_view data = "/data/Trash";
    if (!folder.ends_with(data)) {
        return false;
    }
    const std::string program = parent_of(folder.substr(0, folder.size() - data.size()));
    return program.ends_with("/.var/app") || program == ".var/app";
}

/// A path that is not absolute would depend on where the program was started, so it counts as none.
std::optional<std::string> absolute(const char* path) {
    return path != nullptr && *path == '/' ? std::optional<std::string>(path) : std::nullopt;
}

std::optional<std::string> account_home() {
    passwd account{};
    passwd* found = nullptr;
    std::array<char, 16'384> texts{};
    ::getpwuid_r(::getuid(), &account, texts.data(), texts.size(), &found);
    return absolute(found != nullptr ? account.pw_dir : nullptr);
}

/// The mount table writes a space, a tab, a line break and a backslash as octal escapes.
std::string unescaped(std::string_view field) {
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const std::string_view code = field.substr(at + 1, 3);
        if (field[at] == '\\' && code.size() == 3 && code.find_first_not_of("01234567") == code.npos) {
            text += static_cast<char>(std::stoi(std::string(code), nullptr, 8));
            at += code.size();
        } else {
            text += field[at];
        }
    }
    return text;
}

/// The pieces of an escaped text between the separators that are not escaped, still escaped.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == separator) {
            pieces.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    pieces.push_back(text.substr(std::min(start, text.size())));
    return pieces;
}

/// The folders that an overlay shows, from its options "lowerdir=A:B,upperdir=C,workdir=D" as the table of
/// mounts writes them. Once that table's escapes are undone, a backslash makes a ',' or ':' part of a path.
std::vector<std::string> overlay_layers(std::string_view field) {
    std::vector<std::string> layers;
    const std::string options = unescaped(field);
    for (const std::string_view option : split(options, ',')) {
        for (const std::string_view key : {"lowerdir=", "lowerdir+=", "datadir+=", "upperdir="}) {
            if (!option.starts_with(key)) {
                continue;
            }
            const std::string_view value = option.substr(key.size());
            for (const std::string_view layer :
                 key == "lowerdir=" ? split(value, ':') : std::vector<std::string_view>{value}) {
                if (!layer.starts_with('/')) {
                    continue;
                }
                std::string& path = layers.emplace_back();
                for (std::size_t at = 0; at < layer.size(); ++at) {
                    if (layer[at] == '\\' && at + 1 < layer.size()) {
                        ++at;
                    }
                    path += layer[at];
                }
            }
        }
    }
    return layers;
}

bool lies_within(std::string_view path, std::string_view folder) {
    return folder == "/" || path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> folder_identity(const std::string& folder) {
    struct stat status{};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return std::pair<std::uint64_t, std::uint64_t>(status.st_dev, status.st_ino);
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
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    return std::ranges::any_of(package_extensions, [&](std::string_view extension) {
        return equal_in_any_case(name.substr(dot + 1), extension);
    });
}

bool is_trash(std::string_view folder) {
    constexpr std::string_view personal = ".Trash-";
    const std::string_view name = last_component(folder);
    if (name.starts_with(personal)) {
        return name.size() > personal.size() &&
               name.find_first_not_of("0123456789", personal.size()) == name.npos;
    }
    // Windows spells its bin in whatever case it likes. Its older one is always in capitals, and a folder of
    // one's own may well be called "Recycler".
    // Windows 98 called its bin RECYCLED; network drives have their own for what is deleted over the network.
    return name == ".Trash" || name == ".Trashes" || equal_in_any_case(name, "$recycle.bin") ||
           name == "RECYCLER" || name == "RECYCLED" || name == "#recycle" || name == "@Recycle" ||
           name == ".recycle" || folder.ends_with("/.local/share/Trash") || is_flatpak_trash(folder);
}

bool has_trash_shape(std::string_view folder) {
    const std::string files = std::string(folder) + "/files/";
    struct stat status{};
    if (::lstat(files.c_str(), &status) != 0) {
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> info(::opendir((std::string(folder) + "/info").c_str()),
                                                   ::closedir);
    if (!info) {
        return false;
    }
    constexpr std::string_view suffix = ".trashinfo";
    while (const dirent* entry = ::readdir(info.get())) {
        const std::string_view name = entry->d_name;
        if (name.size() > suffix.size() && name.ends_with(suffix) &&
            ::lstat((files + std::string(name.substr(0, name.size() - suffix.size()))).c_str(), &status) ==
                0) {
            return true;
        }
    }
    return false;
}

std::string home_trash() {
    if (const auto data = absolute(std::getenv("XDG_DATA_HOME"))) {
        return *data + "/Trash";
    }
    return absolute(std::getenv("HOME")).or_else(account_home).value_or("") + "/.local/share/Trash";
}

TrashFolders::TrashFolders() {
    const std::string user = std::to_string(::geteuid());
    std::vector<std::string> trashes{home_trash()};
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        // "ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [TAGS...] - TYPE SOURCE OPTIONS"
        std::vector<std::string_view> fields = split(line, ' ');
        const auto separator = std::ranges::find(fields, "-");
        if (fields.size() <= 4 || fields.end() - separator < 4) {
            continue;
        }
        const std::string point = unescaped(fields[4]);
        const std::string_view type = *(separator + 1);
        mounts_.insert_or_assign(point, Mount{.device = std::string(fields[2]),
                                              .root = unescaped(fields[3]),
                                              .layers = type == "overlay" ? overlay_layers(*(separator + 3))
                                                                          : std::vector<std::string>()});
        // An automounter's folder is left out: looking into it would mount.
        if (type != "autofs") {
            const std::string shared = (point == "/" ? "" : point) + "/.Trash";
            std::string own = shared + '/';
            own += user;
            std::string named = shared + '-';
            named += user;
            trashes.insert(trashes.end(), {shared, std::move(own), std::move(named)});
        }
    }
    for (const std::string& trash : trashes) {
        for (const std::string& folder : {trash, trash + "/files"}) {
            if (const auto identity = folder_identity(folder)) {
                identities_.insert(*identity);
            }
        }
    }
}

bool TrashFolders::known(std::string_view folder) const {
    if (is_trash(folder)) {
        return true;
    }
    const auto identity = folder_identity(std::string(folder));
    return identity && (identities_.contains(*identity) || has_trash_shape(folder));
}

/// A bind mount shows a folder of a volume that another mount of the volume shows at a path of its own; an
/// overlay shows its layers. Each of these real paths is held by a Trash or not as any other path is.
bool TrashFolders::shows_trash(const std::string& point, std::set<std::string>& seen) const {
    const auto mount = mounts_.find(point);
    if (mount == mounts_.end() || !seen.insert(point).second) {
        return false;
    }
    std::vector<std::string> shown = mount->second.layers;
    for (const auto& [source_point, source] : mounts_) {
        const std::string& root = mount->second.root;
        if (source_point != point && source.device == mount->second.device &&
            lies_within(root, source.root)) {
            const std::string rest =
                root == "/" ? "" : root.substr(source.root == "/" ? 0 : source.root.size());
            shown.push_back(rest.empty() || source_point != "/" ? source_point + rest : rest);
        }
    }
    return std::ranges::any_of(shown, [&](const std::string& real) {
        for (std::string folder = real;; folder = parent_of(folder)) {
            if (known(folder) || shows_trash(folder, seen)) {
                return true;
            }
            if (folder == "/" || folder == ".") {
                return false;
            }
        }
    });
}

bool TrashFolders::includes(std::string_view folder) const {
    std::set<std::string> seen;
    return known(folder) || shows_trash(std::string(folder), seen);
}

std::optional<std::string> TrashFolders::holding(std::string_view path) const {
    std::optional<std::string> outermost;
    for (std::string folder(path);; folder = parent_of(folder)) {
        if (includes(folder)) {
            outermost = folder;
        }
        if (folder == "/" || folder == ".") {
            return outermost;
        }
    }
}

bool is_lost_and_found(std::string_view folder) {
    return last_component(folder) == "lost+found" && is_mount_root(parent_of(folder));
}

} // namespace korvane::places
