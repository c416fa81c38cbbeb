/*
 * Finds the identical files inside a group and prepares them for the advisor. verifiedCopySet()
 * yields pointers to the group's own files; the other two functions take that list, one to test it
 * against the preferred folders, the other to build numbered candidates with readable folder
 * names.
 */
#include "window/suggestion/verified_copies.h"

#include "window/results/file_status.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvane::window {
namespace {

using model::MatchFile;
using platform::FilePath;

QStringList componentsOf(const FilePath& path) {
    return path.text().split(u'/', Qt::SkipEmptyParts);
}

QString folderText(const FilePath& folder, std::span<const FilePath> roots) {
    const FilePath* deepest = nullptr;
    for (const FilePath& root : roots) {
        // A root gives way to any later one that doesn't contain it, so the innermost wins in
        // either order: for /a/b/c, the roots /a and /a/b give /a/b.
        if (root.contains(folder) && (deepest == nullptr || !root.contains(*deepest))) {
            deepest = &root;
        }
    }
    const QString unnamed = u"Selected folder"_s;
    // Skips as many parts as the root has, so /a/b/c under /a/b leaves c.
    QStringList components = componentsOf(folder).mid(deepest != nullptr ? componentsOf(*deepest).size() : 0);
    // With several roots the root's name goes in front, as in b/c, to tell subfolders of the same
    // name apart.
    if (roots.size() > 1) {
        components.prepend(deepest != nullptr ? deepest->nameText() : unnamed);
    }
    return components.empty() ? unnamed : components.join(u'/');
}

} // namespace

VerifiedCopies verifiedCopySet(const model::MatchGroup& group, const model::MatchGroups& groups,
                               const model::ContentMatches& matches) {
    // Tests membership by address within the group's contiguous files. std::less_equal orders even
    // unrelated pointers, for which a plain <= is unspecified. It runs only inside the loop, where
    // the group can't be empty.
    const auto isInGroup = [&](const MatchFile* file) {
        return std::less_equal()(&group.files.front(), file) && std::less_equal()(file, &group.files.back());
    };
    VerifiedCopies copies;
    for (const MatchFile& file : group.files) {
        const auto index = matches.setByFile(file.id);
        // Takes each set at its first member only; otherwise its second member would look like a
        // second set and empty the result. A set whose first member is outside the group is
        // rightly passed over.
        if (!index || matches.sets()[*index].front() != file.id) {
            continue;
        }
        const model::IdenticalSet& set = matches.sets()[*index];
        VerifiedCopies members(set.size());
        std::ranges::transform(set, members.begin(), [&](model::FileID id) { return groups.file(id); });
        if (members.size() > 1 && std::ranges::all_of(members, isInGroup)) {
            if (!copies.empty()) {
                return {};
            }
            copies = std::move(members);
        }
        // The copies fill the group, so no further set can lie in it.
        if (copies.size() == group.files.size()) {
            break;
        }
    }
    return copies;
}

bool hasPreferredFolderCopy(const VerifiedCopies& files, std::span<const FilePath> preferredFolders) {
    // A scan follows no links, so its files' paths are resolved already, as the folders were when chosen.
    return !preferredFolders.empty() && std::ranges::any_of(files, [&](const MatchFile* file) {
        return platform::anyContains(preferredFolders, file->url.bytes());
    });
}

std::vector<model::KeeperAdviceCandidate> adviceCandidates(const VerifiedCopies& files,
                                                           std::span<const FilePath> scanFolders,
                                                           std::span<const FilePath> preferredFolders) {
    std::vector<model::KeeperAdviceCandidate> candidates;
    for (const MatchFile* file : files) {
        // Numbers run from 1 in the order of the files; SuggestionPresenter::suggestedCopy()
        // relies on that to find the copy again.
        candidates.emplace_back(std::ssize(candidates) + 1, file->url.nameText(),
                                folderText(file->url.parent(), scanFolders), file->modified, file->bytes,
                                priorityOf(file->url, preferredFolders));
    }
    return candidates;
}

} // namespace korvane::window
