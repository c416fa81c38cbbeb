#include "model/scan_filter.h"

#include "platform/files/user_folders.h"

#include <algorithm>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;

std::vector<std::string> bytesOf(std::span<const FilePath> paths) {
    std::vector<std::string> bytes;
    for (const FilePath& path : paths) {
        bytes.push_back(path.bytes());
    }
    return bytes;
}

std::vector<FilePath> protectedRoots() {
    std::vector<FilePath> roots;
    for (const std::string_view location : places::system_locations()) {
        roots.emplace_back(std::string(location));
    }
    if (const auto home = platform::accountHome()) {
        roots.emplace_back(places::library_folder(home->bytes()));
    }
    return platform::resolved(roots);
}

} // namespace

ScanFilter::ScanFilter(std::span<const FilePath> chosenFolders, const ScanSettings& settings)
    : includeHidden_(settings.includeHiddenAndSystem),
      includePackages_(settings.includePackages),
      selectedRoots_(platform::resolved(chosenFolders)),
      excludedRoots_(platform::resolved(settings.excludedFolders)),
      skippedRoots_(excludedRoots_),
      trashFolders_(bytesOf(selectedRoots_)) {
    if (!includeHidden_) {
        // Choosing a folder inside a system location is asking to look there.
        std::ranges::copy_if(protectedRoots(), std::back_inserter(skippedRoots_),
                             [&](const FilePath& root) { return !holdsAChosenFolder(root); });
    }
    std::erase_if(skippedRoots_,
                  [&](const FilePath& root) { return !platform::anyContains(selectedRoots_, root.bytes()); });
}

std::optional<FileIssue> ScanFilter::objectionTo(const FilePath& chosenFolder) const {
    const FilePath folder = chosenFolder.resolved();
    for (const FilePath& excluded : excludedRoots_) {
        if (excluded.contains(folder)) {
            return FileIssue{chosenFolder, u"This folder is inside an excluded folder at %1. Remove the "
                                           "exclusion or choose another folder."_s.arg(excluded.text())};
        }
    }
    // A copy in the Trash would be the one kept, and the live file moved in its place.
    if (const auto trash = trashFolders_.holding(folder.bytes())) {
        return FileIssue{chosenFolder, u"This folder is inside a Trash at %1. Choose another folder."_s.arg(
                                           FilePath(*trash).text())};
    }
    return std::nullopt;
}

std::expected<bool, FileIssue> ScanFilter::skips(std::string_view path, bool isDirectory) {
    if (platform::anyContains(skippedRoots_, path)) {
        return true;
    }
    // A copy in the Trash would sort first, be kept, and have the live file moved in its place.
    if (isDirectory && trashFolders_.includes(path)) {
        return true;
    }
    if (isDirectory && !includePackages_ && places::has_package_extension(path)) {
        return true;
    }
    if (includeHidden_) {
        return false;
    }
    if (path.substr(path.rfind('/') + 1).starts_with('.')) {
        return true;
    }
    if (isDirectory && places::is_lost_and_found(path) && !holdsAChosenFolder(FilePath(std::string(path)))) {
        return true;
    }
    const auto listed = hiddenNames_.lists(path);
    if (!listed) {
        // Nothing beside a list that cannot be read can be told apart, and the list itself is the issue.
        if (!listed.error().first) {
            return true;
        }
        return std::unexpected(FileIssue{FilePath(listed.error().path),
                                         u"Couldn’t check whether this item is hidden or a package: "_s +
                                             platform::Error::fromErrno(listed.error().error.value()).text});
    }
    return *listed;
}

bool ScanFilter::holdsAChosenFolder(const FilePath& folder) const {
    return std::ranges::any_of(selectedRoots_, [&](const FilePath& root) { return folder.contains(root); });
}

} // namespace korvane::model
