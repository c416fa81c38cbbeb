#include "platform/trash/trash.h"

#include "platform/files/file_move.h"
#include "platform/files/files.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

std::string infoText(const TrashLocation& trash, const FilePath& file) {
    std::string path = file.bytes();
    // A relative path still holds when the volume is next mounted elsewhere.
    if (const std::string top = (trash.top / "").bytes(); path.starts_with(top)) {
        path.erase(0, top.size());
    }
    return "[Trash Info]\nPath=" + FilePath(std::move(path)).percentEncoded() +
           "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + '\n';
}

/// The file's name with a random tag before its extension, cut to suit any volume. Counting up to a free
/// number instead would cost more with every file of that name in the Trash.
std::string taggedName(const FilePath& file) {
    constexpr std::size_t longestStem = 96;
    constexpr std::size_t longestExtension = 16;

    std::string_view stem = file.name();
    std::string_view ending;
    if (const std::size_t length = file.extension().size(); length > 0 && length <= longestExtension) {
        ending = stem.substr(stem.size() - length - 1);
        stem.remove_suffix(ending.size());
    }
    std::size_t cut = std::min(stem.size(), longestStem);
    while (cut > 0 && cut < stem.size() && (stem[cut] & 0xC0) == 0x80) {
        --cut; // The cut would split a character.
    }
    const QByteArray tag = QByteArray::number(QRandomGenerator::system()->generate(), 16);
    return std::string(stem.substr(0, cut)).append("-").append(tag.toStdString()).append(ending);
}

/// A Trash reached without links, with its folders opened once: a link or a mount put in their place since
/// changes nothing that is read or moved through them.
struct OpenedTrash {
    TrashLocation location;
    Descriptor files;
    Descriptor info;
};

/// Follows the components of a relative path from an opened folder, none of them a link.
Descriptor openWithoutLinks(const Descriptor& from, std::string_view path) {
    if (!from) {
        return {}; // As `errno` says why.
    }
    Descriptor folder(::openat(from.get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    while (folder && !path.empty()) {
        const std::string name(path.substr(0, path.find('/')));
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        if (!name.empty()) {
            folder = Descriptor(
                ::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
    }
    return folder;
}

bool liesOn(const Descriptor& folder, const Result<Volume>& volume) {
    const auto own = Volume::of(folder);
    return own && volume && *own == *volume;
}

/// The Trash's `files` and `info`, where they are its own folders: a link, or a mount of another folder, in
/// place of one of them would lead out of the Trash, to files that were never moved there. A drive's Trash
/// lies at the top of its drive; elsewhere on its volume, as in a copy of a drive, a folder of that name
/// holds nothing that was moved.
Result<OpenedTrash> openTrash(TrashLocation trash) {
    const auto refused = [](const QString& reason, int number = 0) {
        return std::unexpected(Error{u"The Trash isn’t available here: "_s + reason, number});
    };
    const Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    const Descriptor top = openWithoutLinks(root, trash.top.bytes());
    const Descriptor opened = openWithoutLinks(top, trash.folder.bytes().substr(trash.top.bytes().size()));
    OpenedTrash held{.location = std::move(trash)};
    for (auto [folder, name] : {std::pair{&held.files, "files"}, std::pair{&held.info, "info"}}) {
        if (opened) {
            *folder =
                Descriptor(::openat(opened.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (!*folder) {
            const int number = errno;
            const bool isLink = number == ELOOP || number == ENOTDIR;
            return refused(isLink ? u"its folders lead out of it"_s : Error::fromErrno(number).text, number);
        }
    }
    const auto volume = Volume::of(opened);
    const FilePath& driveTop = held.location.top;
    if (!liesOn(held.files, volume) || !liesOn(held.info, volume) ||
        (!driveTop.empty() && (!liesOn(top, volume) || (driveTop != driveTop.parent() &&
                                                        liesOn(openWithoutLinks(top, ".."), volume))))) {
        return refused(u"its folders lead out of it"_s);
    }
    return held;
}

/// Whether the Trash's path still leads to the folders that were opened.
bool isStillReached(const OpenedTrash& trash) {
    const auto again = openTrash(trash.location);
    const auto same = [](const Descriptor& first, const Descriptor& second) {
        struct stat one{};
        struct stat other{};
        return ::fstat(first.get(), &one) == 0 && ::fstat(second.get(), &other) == 0 &&
               one.st_dev == other.st_dev && one.st_ino == other.st_ino;
    };
    return again && same(again->files, trash.files) && same(again->info, trash.info);
}

/// The value of a key of the item's `.trashinfo`, exactly as it stands there.
std::optional<std::string> infoValue(const OpenedTrash& trash, std::string_view name, std::string_view key) {
    constexpr std::size_t longestInfo = 16'384;
    const std::string info = readBeginning(FilePath(std::string(name).append(".trashinfo")), longestInfo,
                                           Links::refuse, trash.info.get())
                                 .value_or("");
    for (std::size_t start = 0; start < info.size();) {
        const std::size_t end = std::min(info.find('\n', start), info.size());
        const std::string_view line = std::string_view(info).substr(start, end - start);
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
            return std::string(line.substr(key.size() + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<TrashStamp> stampOf(const OpenedTrash& trash, const std::string& name) {
    constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
    const auto date = infoValue(trash, name, "DeletionDate");
    struct stat status{};
    // The date of a sound `.trashinfo` is plain ASCII, and a stamp has to go into the history as text.
    const auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
    if (!date || !std::ranges::all_of(*date, plain) ||
        ::fstatat(trash.files.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return TrashStamp{.deletionDate = *date,
                      .changedAtNanoseconds =
                          status.st_ctim.tv_sec * nanosecondsPerSecond + status.st_ctim.tv_nsec};
}

bool isProved(const OpenedTrash& trash, const std::string& name, const ProvedFile& proved) {
    struct stat status{};
    return ::fstatat(trash.files.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) &&
           FileIdentity{.device = status.st_dev, .inode = status.st_ino} == proved.identity &&
           static_cast<std::uint64_t>(status.st_size) == proved.size &&
           status.st_mtim.tv_sec == proved.modifiedSeconds &&
           status.st_mtim.tv_nsec == proved.modifiedNanoseconds &&
           !(proved.changedSinceProof && proved.changedSinceProof());
}

/// Writes the `.trashinfo` and puts it on the disk with its name, so that a drive that is pulled once the
/// file is in never holds the file without its record.
Result<> writeInfo(const OpenedTrash& trash, const std::string& info, const FilePath& file) {
    const Descriptor record(::openat(trash.info.get(), info.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                     S_IRUSR | S_IWUSR));
    if (!record) {
        return systemFailure();
    }
    Result<> written = writeAll(record, infoText(trash.location, file));
    // A folder that cannot be synced says so with `EINVAL`; its names are then as safe as it makes them.
    if (written && (::fsync(record.get()) != 0 || (::fsync(trash.info.get()) != 0 && errno != EINVAL))) {
        written = systemFailure();
    }
    if (!written) {
        ::unlinkat(trash.info.get(), info.c_str(), 0);
    }
    return written;
}

/// The item's name is claimed by its `.trashinfo`, under which no other program puts anything. So where a
/// rename cannot refuse to replace, it replaces an empty file of our own, which claims the name on the disk.
Result<> renameIntoTrash(const FilePath& file, const OpenedTrash& trash, const std::string& name) {
    const int files = trash.files.get();
    if (::renameat2(AT_FDCWD, file.c_str(), files, name.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if ((errno != EINVAL && errno != ENOSYS) ||
        !Descriptor(::openat(files, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0))) {
        return systemFailure();
    }
    if (::renameat(AT_FDCWD, file.c_str(), files, name.c_str()) != 0) {
        const auto error = systemFailure();
        ::unlinkat(files, name.c_str(), 0);
        return error;
    }
    return {};
}

using Claimed = std::function<void(const FilePath& item)>;

/// The `.trashinfo` comes first: it claims the name, and the file is never in the Trash without it.
Result<Trashed> putAs(const OpenedTrash& trash, const FilePath& file, const std::string& name,
                      const std::optional<ProvedFile>& proved, const Claimed& claimed) {
    if (struct stat taken{}; ::fstatat(trash.files.get(), name.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
        return systemFailure(EEXIST);
    }
    if (errno != ENOENT) {
        return systemFailure();
    }
    const std::string info = name + ".trashinfo";
    if (auto written = writeInfo(trash, info, file); !written) {
        return std::unexpected(written.error());
    }
    if (claimed) {
        claimed(trash.location.item(name));
    }
    if (auto moved = renameIntoTrash(file, trash, name); !moved) {
        ::unlinkat(trash.info.get(), info.c_str(), 0);
        return std::unexpected(moved.error());
    }
    // Another program may have saved a new version in its place since the proof, which nothing compared, or
    // have put other folders in place of the Trash's. It goes back, unless yet another file has taken its
    // place or the volume could not refuse to replace one that does meanwhile: then it stays in the Trash,
    // with its record.
    const bool reached = isStillReached(trash);
    if (!reached || (proved && !isProved(trash, name, *proved))) {
        QString changed = reached ? u"The file or its location changed since the scan."_s
                                  : u"The Trash changed while the file was moved into it."_s;
        if (!renameWithoutReplacing(FilePath(name), file, trash.files.get())) {
            return Trashed{.item = trash.location.item(name),
                           .notProved = std::move(changed),
                           .stamp = stampOf(trash, name)};
        }
        ::unlinkat(trash.info.get(), info.c_str(), 0);
        return failure(std::move(changed));
    }
    return Trashed{.item = trash.location.item(name), .stamp = stampOf(trash, name)};
}

Result<Trashed> putInto(const TrashLocation& location, const FilePath& file,
                        const std::optional<ProvedFile>& proved, const Claimed& claimed) {
    const auto trash = openTrash(location);
    if (!trash) {
        return std::unexpected(trash.error());
    }
    const auto needsOtherName = [](const Error& error) {
        return error.number == EEXIST || error.number == ENAMETOOLONG;
    };
    auto item = putAs(*trash, file, std::string(file.name()), proved, claimed);
    for (int tries = 8; tries > 0 && !item && needsOtherName(item.error()); --tries) {
        item = putAs(*trash, file, taggedName(file), proved, claimed);
    }
    return item;
}

/// The Trash in whose `files` folder the item lies: the home Trash, or a volume's `.Trash-UID` or
/// `.Trash/UID` at the top of that volume, as `TrashLocation::prepare` makes them. A path that has to climb
/// out of a folder to get there lies in none.
std::optional<OpenedTrash> openTrashHolding(const FilePath& item) {
    const FilePath folder = item.parent().parent();
    const std::string user = std::to_string(::geteuid());
    TrashLocation trash{.folder = folder};
    if (folder.name() == ".Trash-" + user) {
        trash.top = folder.parent();
    } else if (folder.name() == user && folder.parent().name() == ".Trash") {
        trash.top = folder.parent().parent();
    } else if (folder != homeTrash()) {
        return std::nullopt;
    }
    const FilePath files = folder / "files";
    if (item.standardized() != item || !files.contains(item) || item == files) {
        return std::nullopt;
    }
    auto opened = openTrash(std::move(trash));
    return opened ? std::optional(std::move(*opened)) : std::nullopt;
}

bool holds(const OpenedTrash& trash, const std::string& name, const FilePath& origin,
           const std::optional<TrashStamp>& stamp) {
    if (stamp && stampOf(trash, name) != stamp) {
        return false;
    }
    const auto recorded = infoValue(trash, name, "Path");
    struct stat status{};
    if (!recorded || ::fstatat(trash.files.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    const FilePath path(QByteArray::fromPercentEncoding(QByteArray::fromStdString(*recorded)).toStdString());
    // A relative path is the volume's, and has to stay on it; the home Trash records only whole paths.
    const FilePath& top = trash.location.top;
    const bool whole = path.bytes().starts_with('/');
    const FilePath original = whole ? path.standardized() : (top / path.bytes()).standardized();
    return (whole || (!top.empty() && top.contains(original))) && original == origin.standardized();
}

} // namespace

Result<Trashed> Trash::put(const FilePath& file, const std::optional<ProvedFile>& proved,
                           const Claimed& claimed) {
    const FilePath original = file.standardized();
    const auto volume = Volume::of(original.parent());
    if (!volume) {
        return std::unexpected(volume.error());
    }
    if (const auto known = locations_.find(*volume); known != locations_.end()) {
        // Emptying the Trash may have removed its folders since.
        if (auto item = putInto(known->second, original, proved, claimed);
            item || item.error().number != ENOENT) {
            return item;
        }
    }
    const auto location = TrashLocation::prepare(original.parent());
    if (!location) {
        return std::unexpected(location.error());
    }
    locations_[*volume] = *location;
    return putInto(*location, original, proved, claimed);
}

std::optional<TrashStamp> trashStampOf(const FilePath& item) {
    const auto trash = openTrashHolding(item);
    return trash ? stampOf(*trash, std::string(item.name())) : std::nullopt;
}

bool isInTrash(const FilePath& item, const FilePath& origin, const std::optional<TrashStamp>& stamp) {
    const auto trash = openTrashHolding(item);
    return trash && holds(*trash, std::string(item.name()), origin, stamp);
}

Result<> restoreFromTrash(const FilePath& item, const FilePath& origin,
                          const std::optional<TrashStamp>& stamp, const FilePath& destination) {
    const auto trash = openTrashHolding(item);
    const std::string name(item.name());
    if (!trash || !holds(*trash, name, origin, stamp)) {
        return failure(u"This item is no longer in the Trash at its recorded location."_s);
    }
    auto moved = moveWithoutReplacing(FilePath(name), destination, trash->files.get());
    if (moved) {
        ::unlinkat(trash->info.get(), (name + ".trashinfo").c_str(), 0);
    }
    return moved;
}

} // namespace korvane::platform
