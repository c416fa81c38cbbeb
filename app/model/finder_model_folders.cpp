// The folders that steer a scan: chosen, named by a plan, excluded and preferred.
#include "model/finder_model.h"

#include "model/saved_state.h"
#include "platform/text/text.h"
#include "platform/threads/bounded_call.h"

#include <QTimer>

#include <algorithm>
#include <set>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;
using Kind = platform::ChooserRequest::Kind;

/// Shallowest first, without those that lie inside another.
std::vector<FilePath> outermost(std::vector<FilePath> folders) {
    // A parent path has fewer slashes than what lies inside it, so the count puts it first. The
    // root is the exception: "/" has one slash, as "/a" does, so it is given 0 and the order comes
    // out as "/" 0, "/a" 1, "/a/b" 2. Folders of equal depth keep the order they came in.
    std::ranges::stable_sort(folders, {}, [](const FilePath& folder) {
        return folder.bytes() == "/" ? 0 : std::ranges::count(folder.bytes(), '/');
    });
    std::vector<FilePath> kept;
    for (FilePath& folder : folders) {
        // One pass is enough, because the sort has already put a folder's ancestors in `kept` by
        // the time the folder is tested.
        if (!platform::anyContains(kept, folder.bytes())) {
            kept.push_back(std::move(folder));
        }
    }
    return kept;
}

/// Resolved where the disk answers soon; else as they are written, which is what a scan resolves again.
std::vector<FilePath> resolvedSoon(std::vector<FilePath> paths) {
    // The lambda takes a copy, so `paths` is still whole for the fallback when the wait runs out.
    if (auto resolved =
            platform::callWithin(platform::diskPatience, [paths] { return platform::resolved(paths); })) {
        return std::move(*resolved);
    }
    for (FilePath& path : paths) {
        path = path.standardized();
    }
    return paths;
}

// Compared as sets: order and repeats do not count, so {a, b} equals {b, a, a}.
bool areSameFolders(const std::vector<FilePath>& first, const std::vector<FilePath>& second) {
    return std::set(first.begin(), first.end()) == std::set(second.begin(), second.end());
}

bool isListed(const std::vector<FilePath>& folders, const FilePath& folder) {
    return std::ranges::find(folders, folder) != folders.end();
}

// The index is 64 bits wide so that a caller can pass a sum that would not fit an int. No index
// passes for an empty list.
bool isIndexOf(const std::vector<FilePath>& folders, std::int64_t index) {
    return index >= 0 && index < std::ssize(folders);
}

} // namespace

// A dismissed chooser gives an empty list, which callers treat as nothing chosen.
std::vector<FilePath> FinderModel::chooseFolders(const QString& prompt,
                                                 const std::optional<FilePath>& startFolder) {
    return dialogs_
        .choose({.kind = Kind::folders, .prompt = prompt, .startFolder = startFolder.value_or(FilePath())})
        .value_or(std::vector<FilePath>());
}

void FinderModel::chooseFolder() {
    if (busy() || panel()) {
        return;
    }
    std::vector<FilePath> chosen = chooseFolders(u"Scan Folders"_s, folder());
    if (chosen.empty()) {
        return;
    }
    const auto transaction = publisher_.transaction();
    std::vector<FilePath> folders = outermost(resolvedSoon(chosen));
    // Scanning the same folders again keeps the preferred ones; another set of folders clears
    // them. This has to be decided before `scan` is given the new folders.
    if (!areSameFolders(folders, scanFolders())) {
        preferredFolders_ = std::vector<FilePath>();
    }
    // Access is built from the folders as they were picked, not from the resolved and reduced list
    // that is scanned.
    folderAccess_ = std::make_shared<const FolderAccess>(std::move(chosen));
    scan(std::move(folders));
}

void FinderModel::importCleanupPlan() {
    if (busy() || panel()) {
        return;
    }
    const auto refuse = [this](const QString& reason) {
        dialogs_.alert(u"Couldn’t open cleanup plan"_s, reason);
    };

    const auto file = dialogs_.choose({.kind = Kind::jsonFile, .prompt = u"Open Plan"_s});
    if (!file || file->empty()) {
        return;
    }
    // A read that takes too long is turned into an ETIMEDOUT failure and handed to `decode`, so
    // the one check below reports a timeout along with any other error.
    auto plan = AgentCleanupPlan::decode(platform::callWithin(platform::diskPatience, [file = file->front()] {
                                             return AgentCleanupPlan::readText(file);
                                         }).value_or(platform::systemFailure(ETIMEDOUT)));
    if (!plan) {
        refuse(plan.error().text);
        return;
    }

    QString message = u"Choose these folders to check the plan again:"_s;
    for (const FilePath& root : plan->roots) {
        message += u'\n' + root.text();
    }
    auto chosen =
        dialogs_.choose({.kind = Kind::folders, .prompt = u"Allow and Re-scan"_s, .message = message});
    if (!chosen) {
        return;
    }
    std::vector<FilePath> folders = resolvedSoon(*chosen);
    // The plan's roots are resolved the same way as the choice, so two spellings of one folder
    // still match. One folder too many or too few refuses the plan.
    if (!areSameFolders(folders, resolvedSoon(plan->roots))) {
        refuse(u"Choose exactly the folders listed in the plan, then try again."_s);
        return;
    }

    const auto transaction = publisher_.transaction();
    folderAccess_ = std::make_shared<const FolderAccess>(std::move(*chosen));
    // The mode and both options are set before `scan`, since a scan works with the settings as
    // they are when it starts. The plan itself waits in `pendingAgentPlan_` until there are new
    // results to check it against.
    selectScanMode(/*sameName=*/false);
    includeHiddenAndSystem_ = false;
    includePackages_ = false;
    pendingAgentPlan_ = std::move(*plan);
    scan(std::move(folders));
}

void FinderModel::applyAgentPlan(const AgentCleanupPlan& plan) {
    // One issue is enough to turn down the whole plan, and the selection then stays as it was.
    if (!issues().empty() || !matches()) {
        receipt_ =
            u"The plan wasn’t selected because some files couldn’t be checked. Review the issues and scan "
            "again."_s;
        return;
    }
    const RecheckedPlan rechecked(plan, groups(), *matches());
    selection_ = rechecked.selection;
    importedPlanKeepers_ = rechecked.keepers;
    receipt_ = rechecked.receipt();
}

void FinderModel::chooseProtectedFolders() {
    if (busy()) {
        return;
    }
    for (const FilePath& url : chooseFolders(u"Exclude Folders"_s, folder())) {
        addProtectedFolder(url);
    }
}

void FinderModel::addProtectedFolder(const FilePath& url) {
    // Resolved before the lookup, so that another spelling of an excluded folder is not added
    // twice.
    if (const FilePath resolved = resolvedSoon({url}).front(); !isListed(protectedFolders(), resolved)) {
        protectedFolders_.modify([&](auto& folders) { folders.push_back(resolved); });
        exclusionChanges_.push_back({resolved, /*excluded=*/true});
        saveProtectedFolders();
    }
}

void FinderModel::removeProtectedFolder(int index) {
    if (isIndexOf(protectedFolders(), index)) {
        // Noted before the erase, after which `index` would name the next folder or none.
        exclusionChanges_.push_back({protectedFolders()[index], /*excluded=*/false});
        protectedFolders_.modify([&](auto& folders) { folders.erase(folders.begin() + index); });
        saveProtectedFolders();
    }
}

void FinderModel::saveProtectedFolders(platform::FileLock::Deadline deadline) {
    if (!settingsWritable_) {
        return;
    }
    std::optional<std::vector<FilePath>> written;
    const auto saved = saveExclusionChanges(settingsURL_, exclusionChanges_, written, deadline);
    if (!saved && saved.error().number == EWOULDBLOCK) {
        // Another copy holds the lock, and may be stopped: the changes wait in memory until it lets go.
        QTimer::singleShot(std::chrono::seconds(1), this, [this] {
            // Another save may have written the changes within that second. The retry uses the
            // default deadline, counted afresh from this call.
            if (!exclusionChanges_.empty()) {
                saveProtectedFolders();
            }
        });
        return;
    }
    // Tested apart from `saved`: a call that fills the list and still fails updates the folders
    // and also sets the warning.
    if (written) {
        // The file cannot hold a folder that cannot be spelled, and another copy's version would drop it.
        std::erase_if(exclusionChanges_,
                      [](const ExclusionChange& change) { return platform::isUtf8(change.folder.bytes()); });
        // An assignment emits even for an equal value, so an unchanged list is left alone.
        if (*written != protectedFolders()) {
            protectedFolders_ = std::move(*written);
        }
    }
    if (saved) {
        settingsWarning_ = std::nullopt;
    } else {
        settingsWarning_ =
            u"Couldn’t save excluded folders. They apply only until Korvane closes: "_s + saved.error().text;
    }
}

void FinderModel::choosePreferredFolder() {
    if (phase() != Phase::ready) {
        return;
    }
    const std::vector<FilePath> chosen =
        chooseFolders(u"Add Folders"_s, preferredFolders().empty() ? folder() : preferredFolders().back());
    if (chosen.empty()) {
        return;
    }
    const auto transaction = publisher_.transaction();
    // The plan's keepers and the preferred folders both steer `defaultKeepers()`, so changing the
    // folders by hand drops the plan's. That happens here even if every chosen folder is already
    // listed.
    importedPlanKeepers_ = FileSet();
    for (const FilePath& resolved : resolvedSoon(chosen)) {
        if (!isListed(preferredFolders(), resolved)) {
            preferredFolders_.modify([&](auto& folders) { folders.push_back(resolved); });
        }
    }
}

void FinderModel::movePreferredFolder(int index, int offset) {
    // Widened before adding, so that a large offset cannot overflow. In a list of three, index 2
    // with offset 1 gives 3 and is refused.
    const std::int64_t target = std::int64_t{index} + offset;
    if (isIndexOf(preferredFolders(), index) && isIndexOf(preferredFolders(), target)) {
        const auto transaction = publisher_.transaction();
        importedPlanKeepers_ = FileSet();
        // The two folders trade places and those between stay: [a, b, c] with index 0 and offset 2
        // becomes [c, b, a].
        preferredFolders_.modify([&](auto& folders) { std::swap(folders[index], folders[target]); });
    }
}

void FinderModel::removePreferredFolder(int index) {
    // An index out of range changes nothing, and the plan's keepers stay too.
    if (isIndexOf(preferredFolders(), index)) {
        const auto transaction = publisher_.transaction();
        importedPlanKeepers_ = FileSet();
        preferredFolders_.modify([&](auto& folders) { folders.erase(folders.begin() + index); });
    }
}

} // namespace korvane::model
