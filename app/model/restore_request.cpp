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

Result<> confirmItem(platform::Dialogs& dialogs, const FilePath& recorded, const CleanupItem& item) {
    if (!platform::isInTrash(recorded, item.originalPath, item.trashStamp)) {
        return failure(u"This item is no longer in the Trash at its recorded location."_s);
    }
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
                                   std::span<const FilePath> scanFolders) {
    FilePath sourceFolder = originalPath.parent();
    // A cleanup often removes the folder as well, and a file of the same name may have come since: then the
    // user says where it goes.
    std::error_code error;
    if (platform::anyContains(platform::resolved(scanFolders), sourceFolder.resolved().bytes()) &&
        std::filesystem::is_directory(sourceFolder.bytes(), error) &&
        !platform::exists(sourceFolder / originalPath.name())) {
        return sourceFolder;
    }
    const auto chosen = dialogs.choose({
        .kind = Kind::folder,
        .prompt = u"Choose Restore Folder"_s,
        .message = u"Choose where to restore “%1”. Existing files will never be overwritten."_s.arg(
            originalPath.nameText()),
        .startFolder = std::move(sourceFolder),
    });
    if (!chosen || chosen->empty()) {
        return cancelled();
    }
    return chosen->front();
}

} // namespace

Result<RestoreRequest> askWhereToRestore(platform::Dialogs& dialogs, const CleanupItem& item,
                                         std::span<const FilePath> scanFolders) {
    if (!item.trashPath) {
        return failure(u"This item is no longer in the Trash at its recorded location."_s);
    }
    const FilePath& originalPath = item.originalPath;
    FilePath recorded = item.trashPath->standardized();
    if (const auto confirmed = confirmItem(dialogs, recorded, item); !confirmed) {
        return std::unexpected(confirmed.error());
    }
    const auto folder = destinationFolder(dialogs, originalPath, scanFolders);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    FilePath destination = *folder / originalPath.name();
    if (platform::exists(destination)) {
        return failure(
            u"A file already exists at the restore destination. Choose another folder; Korvane never "
            "overwrites files."_s);
    }
    return RestoreRequest{std::move(recorded), std::move(destination)};
}

} // namespace korvane::model
