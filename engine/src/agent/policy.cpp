/*
 * Decides, item by item during a walk, what is left out of a scan. `skips` asks `is_excluded`
 * first and the `.hidden` list last; a yes from either raises the counter, while an item that
 * cannot be judged is skipped and not counted. Counter and issues build up inside the filter, so
 * they are complete only once the walk has ended.
 */
#include "agent/policy.h"

#include "lib/path.h"
#include "lib/utf8.h"

#include <cstdlib>

namespace korvane::agent {

std::vector<std::string> protected_paths() {
    std::vector<std::string> paths(places::system_locations().begin(), places::system_locations().end());
    if (const char* home = std::getenv("HOME")) {
        const std::string library = places::library_folder(home);
        // When the folder does not resolve, its plain path is protected, so the entry is not lost.
        paths.push_back(engine::canonical_path(library).value_or(library));
    }
    return paths;
}

void collect_issue(std::vector<Issue>& issues, std::string_view path, const engine::EngineError& error) {
    issues.push_back({engine::path_text(path), error.text});
}

PolicyFilter::PolicyFilter(std::span<const std::string> roots,
                           std::shared_ptr<const places::MountTable> mounts)
    : trash_folders_(roots, std::move(mounts)) {
    if (!trash_folders_.sees_every_mount()) {
        issues_.push_back({"scan", "Mount table could not be read in full; results are incomplete"});
    }
}

bool PolicyFilter::skips(const std::string& path, bool is_directory) {
    const auto excluded = is_excluded(path, is_directory);
    if (!excluded) {
        collect_issue(issues_, path, excluded.error());
        return true;
    }
    if (*excluded) {
        ++skipped_by_policy_;
        return true;
    }
    const auto hidden = hidden_names_.lists(path);
    if (!hidden) {
        // Nothing beside a list that cannot be read can be told apart, and the list itself is the issue.
        if (hidden.error().first) {
            issues_.push_back({engine::path_text(hidden.error().path),
                               engine::system_error_text(hidden.error().error.value())});
        }
        return true;
    }
    if (*hidden) {
        ++skipped_by_policy_;
    }
    return *hidden;
}

engine::Result<bool> PolicyFilter::is_excluded(const std::string& path, bool is_directory) {
    if (engine::lies_inside_any(path, protected_paths_)) {
        return true;
    }
    const std::string_view name = engine::file_name(path);
    // Comes before the test for a dot, so a hidden name with broken bytes is an issue and not a
    // counted skip.
    if (!engine::is_utf8(name)) {
        return engine::failure("Path is not valid UTF-8; skipped");
    }
    if (name.starts_with('.')) {
        return true;
    }
    // These rules hold for folders alone: a regular file with a package's extension passes them.
    if (is_directory && (places::has_package_extension(path) || trash_folders_.includes(path) ||
                         places::is_lost_and_found(path))) {
        return true;
    }
    // Asked last, so that items already excluded by a rule need no status and cannot fail here.
    if (const auto status = engine::link_status(path.c_str()); !status) {
        return std::unexpected(status.error());
    }
    return false;
}

} // namespace korvane::agent
