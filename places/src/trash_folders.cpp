#include "long_paths.h"
#include "names.h"

#include <korvane/trash_folders.h>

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
#include <linux/fs.h>
#include <linux/loop.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace korvane::places {
namespace {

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

/// A volume's own Trash, which Linux calls `.Trash` or `.Trash-UID` and a Mac `.Trashes`, in any letter case.
bool is_volume_trash_in_any_case(std::string_view name) {
    constexpr std::string_view personal = ".trash-";
    if (name.size() > personal.size() && equal_in_any_case(name.substr(0, personal.size()), personal)) {
        return name.find_first_not_of("0123456789", personal.size()) == name.npos;
    }
    return equal_in_any_case(name, ".trash") || equal_in_any_case(name, ".trashes");
}

/// Whether the volume that a mount shows ignores the case of letters, as the file systems of Windows and of
/// memory cards do, or, on one that can fold case folder by folder, the folder that holds this one.
bool ignores_case(const Mount& mount, std::string_view folder) {
    constexpr auto folding = std::to_array<std::string_view>(
        {"vfat", "msdos", "exfat", "fuse.exfat", "fuseblk", "ntfs", "ntfs3", "fuse.ntfs-3g"});
    if (std::ranges::find(folding, mount.type) != folding.end()) {
        return true;
    }
    if (folder.empty() || (mount.type != "ext4" && mount.type != "f2fs")) {
        return false;
    }
    const Descriptor parent(::open(parent_of(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return parent && ::ioctl(parent.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
}

/// A file that a loop device reads, as its path and, where the device can be asked, its volume and inode.
struct BackingFile {
    std::string path; ///< Empty when not even that can be read.
    std::optional<std::pair<dev_t, ino_t>> id;
};

/// The path that the kernel gives is one in the namespace that attached the file, and may lead nowhere now,
/// or elsewhere; the device says which file it reads.
BackingFile loop_file(const std::string& device, const std::string& block) {
    BackingFile file;
    if (std::ifstream backing(block + "/loop/backing_file"); backing) {
        std::getline(backing, file.path);
    }
    const Descriptor loop(::open(("/dev/" + device).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    loop_info64 status{};
    if (loop && ::ioctl(loop.get(), LOOP_GET_STATUS64, &status) == 0) {
        // The kernel writes the volume's number in its own way of packing major and minor.
        const auto major_number = static_cast<unsigned>((status.lo_device & 0xfff00) >> 8);
        const auto minor_number =
            static_cast<unsigned>((status.lo_device & 0xff) | ((status.lo_device >> 12) & 0xfff00));
        file.id.emplace(makedev(major_number, minor_number), status.lo_inode);
    }
    return file;
}

/// The files behind a block device, by its name such as "loop0", "loop0p1" or "dm-0", through the devices
/// that it is made of. A file that was deleted is named with " (deleted)" after it.
void add_backing_files(const std::string& device, std::vector<BackingFile>& files, int depth = 0) {
    const std::string block = "/sys/class/block/" + device;
    if (depth > 8) {
        return;
    }
    std::error_code error;
    if (device.starts_with("loop") && !std::filesystem::exists(block + "/partition", error)) {
        files.push_back(loop_file(device, block));
        return;
    }
    if (std::filesystem::exists(block + "/partition", error)) {
        add_backing_files(std::filesystem::canonical(block, error).parent_path().filename(), files,
                          depth + 1);
    }
    for (const auto& part : std::filesystem::directory_iterator(block + "/slaves", error)) {
        add_backing_files(part.path().filename(), files, depth + 1);
    }
}

std::vector<BackingFile> backing_files(const Mount& mount) {
    std::vector<BackingFile> files;
    if (mount.source.starts_with("/dev/")) {
        std::error_code error;
        const std::filesystem::path device = std::filesystem::canonical(mount.source, error);
        add_backing_files(error ? std::filesystem::path(mount.source).filename() : device.filename(), files);
    }
    return files;
}

/// Whether the backing file is where its path leads. With `look`, that path is looked at: where the loop
/// device can be asked, it must be the very file, and otherwise at least a file. Without, only a file that
/// was deleted, or whose path is unknown, is known to be elsewhere.
bool is_at_its_path(const BackingFile& file, bool look) {
    if (file.path.empty() || file.path.ends_with(" (deleted)")) {
        return false;
    }
    if (!look) {
        return true;
    }
    struct stat status{};
    if (::stat(file.path.c_str(), &status) != 0) {
        return false;
    }
    return file.id ? *file.id == std::pair(status.st_dev, status.st_ino) : S_ISREG(status.st_mode);
}

/// Whether a path is `tail` after any folders, or lies below that: "/srv/root/data/Trash/files" for
/// "/data/Trash".
bool ends_within(std::string_view path, std::string_view tail) {
    for (auto at = path.find(tail); at != path.npos; at = path.find(tail, at + 1)) {
        if (const std::size_t end = at + tail.size(); end == path.size() || path[end] == '/') {
            return true;
        }
    }
    return false;
}

} // namespace

bool is_trash(std::string_view folder, bool any_case) {
    constexpr std::string_view personal = ".Trash-";
    const std::string_view name = last_component(folder);
    if (any_case && is_volume_trash_in_any_case(name)) {
        return true;
    }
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
    // Any record will do: one for an entry that was emptied since, or a Trash that another program made.
    constexpr std::string_view suffix = ".trashinfo";
    const Within files = within(folder, "files");
    struct stat status{};
    if (::fstatat(files.at(), files.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode)) {
        return false;
    }
    const Within info = within(folder, "info");
    Descriptor opened(
        ::openat(info.at(), info.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const std::unique_ptr<DIR, int (*)(DIR*)> records(opened ? ::fdopendir(opened.get()) : nullptr,
                                                      ::closedir);
    if (!records) {
        return false;
    }
    std::ignore = opened.release();
    while (const dirent* entry = ::readdir(records.get())) {
        if (const std::string_view name = entry->d_name;
            name.size() > suffix.size() && name.ends_with(suffix)) {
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

TrashFolders::TrashFolders(std::span<const std::string> involved)
    : TrashFolders(involved, MountTable::read_shared()) {}

TrashFolders::TrashFolders(std::span<const std::string> involved, std::shared_ptr<const MountTable> table)
    : table_(std::move(table)) {
    for (const std::string& path : involved) {
        const Mount* holder = table_->holding(path);
        sees_every_mount_ = sees_every_mount_ && holder != nullptr;
        involve(holder);
        // A walk goes on into what is mounted below its folders.
        for (const Mount* mount : table_->within(path)) {
            involve(mount);
        }
    }
    // Every program that the user runs keeps its data beside the home Trash, so looking there costs nothing
    // that the work would not.
    std::string home = home_trash();
    if (char* real = ::realpath(home.c_str(), nullptr)) {
        home = real;
        std::free(real); // NOLINT(cppcoreguidelines-no-malloc): realpath allocates so
    }
    if (home.starts_with('/')) {
        home_views_.insert({home, home + "/files"});
    }
    const Mount* holder = home.starts_with('/') ? table_->holding(home) : nullptr;
    if (holder == nullptr && home.starts_with('/')) {
        home_unplaced_ = home;
    }
    if (holder != nullptr) {
        home_.emplace(holder->device, MountTable::volume_path(*holder, home));
        for (const Mount* view : table_->reachable()) {
            if (const auto shown = view->device == holder->device ? MountTable::shown_at(*view, home_->second)
                                                                  : std::nullopt) {
                home_views_.insert({*shown, *shown + "/files"});
            }
        }
    }
    // A search that finds no Trash has found none behind any mount it looked at, so the next needs not look
    // there again: many views of one folder would otherwise be looked through from each of them.
    std::set<const Mount*> showing_none;
    for (const Mount* mount : table_->reachable()) {
        std::set<const Mount*> seen = showing_none;
        if (shows_trash(*mount, seen)) {
            trash_points_.insert(mount->point);
        } else {
            showing_none = std::move(seen);
        }
    }
}

void TrashFolders::involve(const Mount* mount) {
    // An automounter's folder is left alone: looking into it would mount.
    if (mount == nullptr || mount->type == "autofs" || !devices_.insert(mount->device).second) {
        return;
    }
    for (const std::string& layer : mount->layers) {
        involve(table_->holding(layer));
    }
    for (const BackingFile& file : backing_files(*mount)) {
        involve(table_->holding(file.path));
    }
}

/// A mount that the table leaves out may be any, so it is looked at.
bool TrashFolders::is_involved(const Mount* mount) const {
    return mount == nullptr || (mount->type != "autofs" && devices_.contains(mount->device));
}

/// Only what the table says counts for a mount of a volume that the work does not involve.
bool TrashFolders::shows_trash(const Mount& mount, std::set<const Mount*>& seen) const {
    if (!seen.insert(&mount).second) {
        return false;
    }
    const bool any_case = ignores_case(mount, "");
    for (std::string_view folder = mount.root; folder.size() > 1;
         folder = folder.substr(0, folder.rfind('/'))) {
        if (is_trash(folder, any_case)) {
            return true;
        }
    }
    if (home_ && mount.device == home_->first && lies_within(mount.root, home_->second)) {
        return true;
    }
    // Where the table leaves out the home Trash's mount, as in a chroot, the home Trash may lie below any
    // folder of its volume.
    if (!home_unplaced_.empty() && ends_within(mount.root, home_unplaced_)) {
        return true;
    }
    // What lies on a disk image in the Trash, on one that was deleted, or on one that cannot be found, is no
    // copy that stays.
    if (std::ranges::any_of(backing_files(mount), [&](const BackingFile& file) {
            return !is_at_its_path(file, is_involved(&mount)) || holds(file.path, seen);
        })) {
        return true;
    }
    if (std::ranges::any_of(mount.layers, [&](const std::string& layer) { return holds(layer, seen); })) {
        return true;
    }
    // Where another mount shows the same folder at its real place, the shape of the folders there tells.
    return is_involved(&mount) && std::ranges::any_of(table_->reachable(), [&](const Mount* other) {
               const auto real = other != &mount && other->device == mount.device
                                     ? MountTable::shown_at(*other, mount.root)
                                     : std::nullopt;
               return real && holds(*real, seen);
           });
}

bool TrashFolders::includes(std::string_view folder, std::set<const Mount*>* seen) const {
    if (is_trash(folder) || home_views_.contains(folder)) {
        return true;
    }
    const Mount* mount = table_->holding(folder);
    if (mount != nullptr && mount->point == folder &&
        (seen != nullptr ? shows_trash(*mount, *seen) : trash_points_.contains(folder))) {
        return true;
    }
    if (!is_involved(mount)) {
        return false;
    }
    // Where the mount is unknown, so is whether its volume minds the case of letters.
    return (is_volume_trash_in_any_case(last_component(folder)) &&
            (mount == nullptr || ignores_case(*mount, folder))) ||
           has_trash_shape(folder);
}

bool TrashFolders::holds(std::string_view path, std::set<const Mount*>& seen) const {
    for (std::string folder(path);; folder = parent_of(folder)) {
        if (includes(folder, &seen)) {
            return true;
        }
        if (folder == "/" || folder == ".") {
            return false;
        }
    }
}

bool TrashFolders::includes(std::string_view folder) const {
    return includes(folder, nullptr);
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

} // namespace korvane::places
