/*
 * Fills a list with folders once, at construction, and emits picked when a row becomes selected.
 * Row n stands for folders_[n]: addPlace grows both together, and the selection handler and
 * highlight depend on that order, so rows must not be added, removed or sorted any other way.
 */
#include "platform/dialogs/places_list.h"

#include "platform/dialogs/dialog_look.h"
#include "platform/files/files.h"
#include "platform/files/user_folders.h"

#include <QStandardPaths>

#include <mntent.h>

#include <algorithm>
#include <memory>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

/// QStorageInfo would ask each volume for its size, and hang on one whose server is away.
std::vector<FilePath> mountedDrives() {
    std::vector<FilePath> drives;
    const std::unique_ptr<FILE, int (*)(FILE*)> table(setmntent("/proc/self/mounts", "re"), endmntent);
    while (const mntent* mount = table ? getmntent(table.get()) : nullptr) {
        // Whole names are compared, so `/mnt` and `/mnt/disk` count but `/mnt2` does not.
        const auto holdsMount = [&](const char* folder) { return FilePath(folder).contains(mount->mnt_dir); };
        if (std::ranges::any_of(std::array{"/media", "/run/media", "/mnt"}, holdsMount)) {
            // The next getmntent call reuses the buffer behind mnt_dir, so the path is copied now.
            drives.emplace_back(mount->mnt_dir);
        }
    }
    return drives;
}

} // namespace

PlacesList::PlacesList() {
    setObjectName(u"places"_s);
    setAccessibleName(u"Places"_s);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedWidth(156);

    addPlace(u"Home"_s, homeFolder());
    using enum QStandardPaths::StandardLocation;
    for (const auto location : {DesktopLocation, DocumentsLocation, DownloadLocation, PicturesLocation,
                                MusicLocation, MoviesLocation}) {
        if (const auto folder = FilePath::fromText(QStandardPaths::writableLocation(location));
            exists(folder)) {
            addPlace(folder.nameText(), folder);
        }
    }
    for (const FilePath& drive : mountedDrives()) {
        addPlace(drive.nameText(), drive);
    }
    addPlace(u"Computer"_s, FilePath("/"));
    keepCurrentRowWithTheKeys(*this);

    // Not the current row, which Qt sets as soon as the focus passes through.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (const QModelIndexList rows = selectedIndexes(); !rows.isEmpty()) {
            emit picked(folders_[rows.first().row()]);
        }
    });
}

void PlacesList::highlight(const FilePath& folder) {
    // Without this, highlighting a folder would emit picked as if the user had chosen it.
    const QSignalBlocker quiet(this);
    const auto found = std::ranges::find(folders_, folder);
    // A folder that is not found gives the index one past the last row, which is no item, so the
    // selection is just cleared.
    setCurrentRow(static_cast<int>(found - folders_.begin()), QItemSelectionModel::ClearAndSelect);
}

void PlacesList::addPlace(const QString& name, const FilePath& folder) {
    // The first name given to a folder stays: if the documents folder is set to the home folder,
    // only Home is listed.
    if (FilePath path = folder.standardized(); std::ranges::find(folders_, path) == folders_.end()) {
        folders_.push_back(std::move(path));
        auto* item = new QListWidgetItem(iconOf(Glyph::folder), name, this);
        item->setFont(fontFor(name));
    }
}

} // namespace korvane::platform
