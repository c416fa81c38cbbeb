/*
 * Picks the Trash that a rename can reach from a given folder, and makes its folders where they
 * are missing. A device number and a mount number together identify a volume, and every choice
 * here rests on comparing such pairs. The home Trash comes first if it shares the volume;
 * otherwise the path is climbed to the volume's top folder, where a shared Trash is tried before
 * one of the user's own.
 */
#include "platform/trash/trash_location.h"

#include <korvane/places.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

bool liesOn(const Volume& volume, const FilePath& folder) {
    const auto other = Volume::of(folder);
    return other && *other == volume;
}

// The climb ends at the root at the latest, which is its own parent.
FilePath nearestExisting(FilePath folder) {
    while (folder != folder.parent() && !Volume::of(folder)) {
        folder = folder.parent();
    }
    return folder;
}

// From `/mnt/usb/a/b`, with a volume mounted at `/mnt/usb`, this gives `/mnt/usb`, as `/mnt` lies
// on another. The path must be resolved, since the parent of a link may be on a different volume
// from its target.
FilePath topFolder(const Volume& volume, FilePath folder) {
    while (folder != folder.parent() && liesOn(volume, folder.parent())) {
        folder = folder.parent();
    }
    return folder;
}

/// Only the sticky bit stops other users from swapping our folder inside a shared one.
bool isSharedTrash(const FilePath& folder) {
    struct stat status{};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           (status.st_mode & S_ISVTX) != 0;
}

Result<> makePrivateFolder(const FilePath& folder) {
    struct stat status{};
    // A folder that already exists is accepted here, but then has to pass the checks below. As
    // `lstat` doesn't follow links, a link to a folder is refused too.
    if ((::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) || ::lstat(folder.c_str(), &status) != 0) {
        return systemFailure();
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        return failure(u"“%1” isn’t a folder of your own"_s.arg(folder.text()));
    }
    // This may fail on a volume without permissions, where nothing else is private either.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::chmod(folder.c_str(), status.st_mode & S_IRWXU);
    }
    return {};
}

Result<TrashLocation> create(TrashLocation trash) {
    // The outer folder must come first, as `mkdir` makes only one level.
    for (const FilePath& folder : {trash.folder, trash.folder / "files", trash.folder / "info"}) {
        if (const auto made = makePrivateFolder(folder); !made) {
            return std::unexpected(
                Error{u"The Trash isn’t available here: "_s + made.error().text, made.error().number});
        }
    }
    return trash;
}

} // namespace

namespace {

Result<Volume> volumeOf(int folder, const char* path, int flags) {
    struct statx status{};
    if (::statx(folder, path, flags, STATX_MNT_ID, &status) != 0) {
        return systemFailure();
    }
    return Volume{.device = makedev(status.stx_dev_major, status.stx_dev_minor), .mount = status.stx_mnt_id};
}

} // namespace

Result<Volume> Volume::of(const FilePath& folder) {
    return volumeOf(AT_FDCWD, folder.c_str(), 0);
}

Result<Volume> Volume::of(const Descriptor& folder) {
    return volumeOf(folder.get(), "", AT_EMPTY_PATH);
}

FilePath homeTrash() {
    return FilePath(places::home_trash()).resolved();
}

Result<TrashLocation> TrashLocation::prepare(const FilePath& origin) {
    const auto volume = Volume::of(origin);
    if (!volume) {
        return std::unexpected(volume.error());
    }
    if (const FilePath home = homeTrash(); liesOn(*volume, nearestExisting(home))) {
        std::error_code reportedByCreate;
        // An error needs no handling here: if the parent is still missing, `mkdir` in `create`
        // fails and reports it.
        std::filesystem::create_directories(home.parent().bytes(), reportedByCreate);
        return create({.folder = home});
    }

    const FilePath top = topFolder(*volume, origin.resolved());
    const std::string user = std::to_string(::geteuid());
    if (const FilePath shared = top / ".Trash"; isSharedTrash(shared)) {
        // A failure here is dropped, and the user's own folder is tried instead: for user 1000,
        // `.Trash/1000` and then `.Trash-1000`.
        if (auto trash = create({.folder = shared / user, .top = top})) {
            return trash;
        }
    }
    return create({.folder = top / (".Trash-" + user), .top = top});
}

FilePath TrashLocation::item(std::string_view name) const {
    return folder / "files" / name;
}

FilePath TrashLocation::info(std::string_view name) const {
    return folder / "info" / std::string(name).append(".trashinfo");
}

} // namespace korvane::platform
