/*
 * Reduces the folders that a caller chose to the ones a walk should start from. Each is made
 * canonical first, since only then can nesting and repeats be seen by comparing text; then the
 * nested ones are dropped and the rest are opened once as a test.
 */
#include "lib/roots.h"

#include "lib/listing.h"

#include <algorithm>

namespace korvane::engine {
namespace {

std::vector<std::string> outermost(std::vector<std::string> folders) {
    // A folder has to come before all that it contains, because each one is checked only against
    // those already kept. "/" and /usr both count one separator, and path_order then puts "/"
    // first.
    std::ranges::sort(folders, [](const std::string& first, const std::string& second) {
        const auto by_depth = std::ranges::count(first, '/') <=> std::ranges::count(second, '/');
        return std::is_lt(std::is_eq(by_depth) ? path_order(first, second) : by_depth);
    });
    std::vector<std::string> kept;
    for (std::string& folder : folders) {
        // A repeated folder goes too, since it lies inside its equal.
        if (!lies_inside_any(folder, kept)) {
            kept.push_back(std::move(folder));
        }
    }
    return kept;
}

} // namespace

Result<std::vector<std::string>> usable_roots(std::span<const std::string> roots, const OnError& on_error) {
    if (roots.empty()) {
        return failure("Choose at least one folder to scan.");
    }
    // This counts the roots as given, so two spellings of one folder still report through
    // on_error.
    const bool lone = roots.size() == 1;

    std::vector<std::string> canonical;
    for (const std::string& root : roots) {
        if (auto path = canonical_path(root)) {
            canonical.push_back(std::move(*path));
        } else if (lone) {
            return std::unexpected(path.error());
        } else {
            on_error(root.c_str(), path.error());
        }
    }

    std::vector<std::string> usable;
    for (std::string& root : outermost(std::move(canonical))) {
        if (const auto listing = Listing::open(root)) {
            usable.push_back(std::move(root));
        } else if (lone) {
            return std::unexpected(listing.error());
        } else {
            on_error(root.c_str(), listing.error());
        }
    }
    if (usable.empty()) {
        return failure("None of the selected folders could be scanned.");
    }
    return usable;
}

} // namespace korvane::engine
