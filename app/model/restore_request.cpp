/*
 * Takes an item back out of the Trash in three steps: the disk is looked at, the user is asked,
 * and the file is moved. The steps share no state. What the first finds decides whether the second
 * asks at all and whether it asks for a folder, and the second hands the third a request with the
 * confirmed path and the destination. The disk may change in between, so the move looks at the
 * destination anew.
 */
#include "model/restore_request.h"

#include "platform/files/files.h"
#include "platform/trash/trash.h"

#include <filesystem>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;
using Kind = platform::ChooserRequest::Kind;
using platform::failure;
using platform::Result;

auto cancelled() {
    return failure(u"Restore cancelled. The item remains in Trash."_s);
}

// The recorded path has to be standardized already, as the choice is compared with it in that
// form. A dismissed dialog counts as a cancellation, an accepted one without a path as a mistake
// to report.
Result<> confirmItem(platform::Dialogs& dialogs, const FilePath& recorded) {
    const auto chosen = dialogs.choose({
        .kind = Kind::file,
        .prompt = u"Restore Item"_s,
        .message = u"Select the recorded Korvane item in Trash to continue."_s,
        .startFolder = recorded.parent(),
        .preselected = FilePath(std::string(recorded.name())),
    });
    if (!chosen) {
        return cancelled();
    }
    if (chosen->empty()) {
        return failure(u"Choose the recorded item in Trash to continue."_s);
    }
    if (chosen->front().standardized() != recorded) {
        return failure(u"Select the recorded item from Trash to restore it."_s);
    }
    return {};
}

Result<FilePath> destinationFolder(platform::Dialogs& dialogs, const FilePath& originalPath,
                                   bool sourceFits) {
    FilePath sourceFolder = originalPath.parent();
    if (sourceFits) {
        return sourceFolder;
    }
    const auto chosen = dialogs.choose({
        .kind = Kind::folder,
        .prompt = u"Choose Restore Folder"_s,
        .message = u"Choose where to restore “%1”. Existing files will never be overwritten."_s.arg(
            originalPath.nameText()),
        .startFolder = std::move(sourceFolder),
    });
    // Unlike in confirmItem, an accepted dialog without a path counts as a cancellation too.
    if (!chosen || chosen->empty()) {
        return cancelled();
    }
    return chosen->front();
}

} // namespace

RestoreSite lookForRestore(const CleanupItem& item, std::span<const FilePath> scanFolders) {
    if (!item.trashPath ||
        !platform::isInTrash(item.trashPath->standardized(), item.originalPath, item.trashStamp)) {
        return {};
    }
    // A cleanup often removes the folder as well, and a file of the same name may have come since: then the
    // user says where it goes.
    const FilePath sourceFolder = item.originalPath.parent();
    // Keeps is_directory from throwing: a folder that cannot be looked at counts as none, and the
    // user is asked.
    std::error_code error;
    return {.inTrash = true,
            .sourceFits =
                platform::anyContains(platform::resolved(scanFolders), sourceFolder.resolved().bytes()) &&
                std::filesystem::is_directory(sourceFolder.bytes(), error) &&
                !platform::exists(sourceFolder / item.originalPath.name())};
}

Result<RestoreRequest> askWhereToRestore(platform::Dialogs& dialogs, const CleanupItem& item,
                                         RestoreSite site) {
    if (!item.trashPath || !site.inTrash) {
        return failure(u"This item is no longer in the Trash at its recorded location."_s);
    }
    FilePath recorded = item.trashPath->standardized();
    if (const auto confirmed = confirmItem(dialogs, recorded); !confirmed) {
        return std::unexpected(confirmed.error());
    }
    const auto folder = destinationFolder(dialogs, item.originalPath, site.sourceFits);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    // The file gets its original name back in whichever folder, even if the Trash holds it under
    // another.
    return RestoreRequest{std::move(recorded), *folder / item.originalPath.name()};
}

Result<> restore(const RestoreRequest& request, const CleanupItem& item) {
    // The user may have chosen a folder that lookForRestore did not look at, or a file may have
    // come while the dialogs were open.
    if (platform::exists(request.destination)) {
        return failure(
            u"A file already exists at the restore destination. Choose another folder; Korvane never "
            "overwrites files."_s);
    }
    if (auto restored = platform::restoreFromTrash(request.inTrash, item.originalPath, item.trashStamp,
                                                   request.destination);
        !restored) {
        return failure(u"Couldn’t restore this item: "_s + restored.error().text);
    }
    return {};
}

} // namespace korvane::model
