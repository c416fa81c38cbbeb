/*
 * Makes an item reachable by system calls even when its whole path reaches PATH_MAX, by opening
 * its folder in steps and naming the item relative to the last descriptor.
 */
#include "long_paths.h"

#include <climits>

namespace korvane::places {

Within within(std::string_view folder, std::string_view name) {
    std::string whole(folder);
    if (!whole.ends_with('/')) {
        whole += '/';
    }
    whole += name;
    if (whole.size() < PATH_MAX) {
        return {.folder = {}, .name = std::move(whole)};
    }
    // The folder is opened a piece at a time, each piece short enough, and none of them a link.
    Descriptor opened;
    for (std::string_view rest = folder; !rest.empty();) {
        std::size_t cut = rest.size();
        if (cut >= PATH_MAX) {
            // Searching back from PATH_MAX - 1 keeps the piece below the limit; a slash at 0 would
            // give an empty piece.
            cut = rest.rfind('/', PATH_MAX - 1);
            if (cut == 0 || cut == rest.npos) {
                return {.folder = {}, .name = std::move(whole)};
            }
        }
        const std::string piece(rest.substr(0, cut));
        Descriptor next(::openat(opened ? opened.get() : AT_FDCWD, piece.c_str(),
                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) {
            return {.folder = {}, .name = std::move(whole)};
        }
        opened = std::move(next);
        rest.remove_prefix(cut);
        // A leading slash would make openat ignore the descriptor and start again from the root.
        while (rest.starts_with('/')) {
            rest.remove_prefix(1);
        }
    }
    return {.folder = std::move(opened), .name = std::string(name)};
}

} // namespace korvane::places
