/*
 * Holds the folders that a user allowed and runs scans confined to them. `create` resolves and
 * judges each typed folder, then records the identity of each root. `scan` compares these
 * identities before it walks and again after the contents were compared; a mismatch before is a
 * failure, one after only makes the report incomplete. In between, one `PolicyFilter` narrows the
 * walk, and the problems of all stages gather in the report's issues.
 */
#include "agent/scope.h"

#include "agent/groups.h"
#include "agent/policy.h"
#include "lib/scan.h"
#include "lib/utf8.h"

#include <algorithm>
#include <memory>

namespace korvane::agent {
namespace {

constexpr std::size_t folder_limit = 32;

// Tests the path and each folder above it, as a root may lie deep inside such a folder. Only "/"
// ends the loop, so the path has to be absolute.
bool lies_in_lost_and_found(std::string_view path) {
    for (; path != "/"; path = engine::parent_folder(path)) {
        if (places::is_lost_and_found(path)) {
            return true;
        }
    }
    return false;
}

Result<std::string> canonical_folder(const std::string& folder,
                                     const std::shared_ptr<const places::MountTable>& table) {
    // Resolved first, so that the tests below judge the real place: a link in a home folder that
    // leads to a system folder is refused as that system folder.
    const auto path = engine::canonical_path(folder);
    if (!path) {
        return std::unexpected("Cannot access folder " + folder + ": " + path.error().text);
    }
    if (const auto status = engine::target_status(path->c_str()); !status || !S_ISDIR(status->st_mode)) {
        return std::unexpected("Not a folder: " + folder);
    }
    if (!engine::is_utf8(*path)) {
        return std::unexpected("Folder path is not valid UTF-8");
    }
    if (*path == "/" || engine::lies_inside_any(*path, protected_paths()) || lies_in_lost_and_found(*path)) {
        return std::unexpected(
            "System locations and the filesystem root are not supported; choose a specific personal folder");
    }
    // The outer folders count as well. The filter of a walk sees only what lies below the root, so
    // it would not notice that the root itself is inside a package.
    for (std::string_view outer = *path; outer != "/"; outer = engine::parent_folder(outer)) {
        if (places::has_package_extension(outer)) {
            return std::unexpected("App bundles and library packages are not supported as agent scan roots");
        }
    }
    // A copy in the Trash would be the one kept, and the live file proposed for the Trash in its place.
    if (places::TrashFolders(std::span(&*path, 1), table).holding(*path)) {
        return std::unexpected(
            "Trash folders and the folders inside them are not supported as agent scan roots");
    }
    return *path;
}

// Keeps the first position of a repeated folder: A, B, A gives A, B. For preferred folders that
// position is the priority.
void add_once(std::vector<std::string>& folders, const std::string& folder) {
    if (std::ranges::find(folders, folder) == folders.end()) {
        folders.push_back(folder);
    }
}

} // namespace

Result<Scope> Scope::create(std::span<const std::string> roots, std::span<const std::string> preferred,
                            const Mounts& mounts) {
    // Counts the folders as typed, before repeats are dropped: one folder given 33 times is
    // refused.
    if (roots.empty() || roots.size() > folder_limit) {
        return std::unexpected("Provide between 1 and 32 --root folders");
    }
    if (preferred.size() > folder_limit) {
        return std::unexpected("At most 32 preferred folders are allowed");
    }
    Scope scope;
    for (const std::string& given : roots) {
        const auto folder = canonical_folder(given, mounts);
        if (!folder) {
            return std::unexpected(folder.error());
        }
        add_once(scope.roots_, *folder);
    }
    for (const std::string& given : preferred) {
        const auto folder = canonical_folder(given, mounts);
        if (!folder) {
            return std::unexpected(folder.error());
        }
        // Needs the complete list of roots, which is why the preferred folders have a loop of
        // their own after it.
        if (!engine::lies_inside_any(*folder, scope.roots_)) {
            return std::unexpected("Preferred folders must be inside an allowed root");
        }
        add_once(scope.preferred_, *folder);
    }
    // Runs over the list without repeats, so that `root_ids_` has one entry for each root at the
    // same position; `check_root` relies on that.
    for (const std::string& root : scope.roots_) {
        const auto status = engine::target_status(root.c_str());
        if (!status) {
            return std::unexpected(status.error().text);
        }
        scope.root_ids_.push_back(engine::FileId::of(*status));
    }
    return scope;
}

Result<> Scope::check_root(std::size_t position) const {
    const std::string& root = roots_[position];
    const auto path = engine::canonical_path(root);
    if (!path) {
        return std::unexpected("Allowed root unavailable: " + path.error().text);
    }
    const auto status = engine::target_status(root.c_str());
    if (!status) {
        return std::unexpected(status.error().text);
    }
    // Each half catches what the other misses. If the root is renamed and a new folder takes its
    // name, the path still matches but the identity differs. If a link to the renamed folder takes
    // its place, the identity matches but the path resolves elsewhere.
    if (*path != root || engine::FileId::of(*status) != root_ids_[position]) {
        return std::unexpected(
            "An allowed folder was replaced or redirected; restart the server after checking it");
    }
    return {};
}

Result<Report> Scope::scan(const Mounts& mounts) const {
    for (std::size_t position = 0; position < roots_.size(); ++position) {
        if (const auto checked = check_root(position); !checked) {
            return std::unexpected(checked.error());
        }
    }

    Report report{.roots = roots_, .preferred_folders = preferred_};
    PolicyFilter filter(roots_, mounts);
    // `std::bind_front` copies its arguments; without `std::ref` the issues would land in a copy
    // and the report would look complete.
    const engine::OnError on_error = std::bind_front(collect_issue, std::ref(report.issues));
    // Lets the walk and the comparison run to their end.
    const engine::OnProgress go_on = [](std::size_t, std::size_t) { return true; };

    // The filter is bound by its address, so that its counter and issues can be read from this
    // same object afterwards.
    const auto walked =
        engine::Scan::read_roots_mode_with_progress(roots_, engine::CandidateMode::SameSize, on_error,
                                                    std::bind_front(&PolicyFilter::skips, &filter), go_on);
    if (!walked) {
        return std::unexpected(walked.error().text);
    }
    report.issues.insert(report.issues.end(), filter.issues().begin(), filter.issues().end());
    report.skipped_by_policy = filter.skipped_by_policy();

    const auto sets = walked->identical_sets_with_progress(on_error, go_on);
    if (!sets) {
        return std::unexpected(sets.error().text);
    }
    // The roots may have been swapped while files were read. By now there are results worth
    // keeping, so this is an issue and the groups are still added.
    for (std::size_t position = 0; position < roots_.size(); ++position) {
        if (!check_root(position)) {
            report.issues.push_back(
                {roots_[position], "Allowed folder changed during scan; results are incomplete"});
        }
    }
    add_groups(report, walked->records(), *sets);
    return report;
}

} // namespace korvane::agent
