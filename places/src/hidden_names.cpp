#include "long_paths.h"

#include <korvane/descriptor.h>
#include <korvane/places.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ranges>
#include <utility>

namespace korvane::places {
namespace {

constexpr off_t list_size_limit = 1 << 20;

std::unexpected<UnreadableList> unreadable(std::string path, std::error_code error) {
    return std::unexpected(UnreadableList{.path = std::move(path), .error = error, .first = true});
}

std::unexpected<UnreadableList> unreadable(std::string path) {
    return unreadable(std::move(path), std::error_code(errno, std::generic_category()));
}

/// The whole lines within the size limit; nothing when there is no regular file at the path. When the path
/// cannot even be looked at, the error names no path: its folder cannot be searched.
std::expected<std::string, UnreadableList> read_lines(const std::string& path) {
    const std::size_t slash = path.rfind('/') + 1;
    const Within list = within(std::string_view(path).substr(0, slash), std::string_view(path).substr(slash));
    struct stat status{};
    if (::fstatat(list.at(), list.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT) {
        return unreadable("");
    }
    if (!S_ISREG(status.st_mode)) {
        return {};
    }
    // The file may have been swapped for a link or a pipe since it was looked at.
    const Descriptor file(
        ::openat(list.at(), list.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!file) {
        return unreadable(path);
    }
    std::string text(std::min(status.st_size, list_size_limit), '\0');
    const auto length = file.read_fully(text);
    if (!length) {
        return unreadable(path, length.error());
    }
    text.resize(*length);
    if (status.st_size > list_size_limit) {
        // A name that the limit cut short could be the name of another item.
        text.resize(text.rfind('\n') + 1);
    }
    return text;
}

} // namespace

std::expected<bool, UnreadableList> HiddenNames::lists(std::string_view path) {
    const std::size_t name_start = path.rfind('/') + 1;
    if (const std::string_view folder = path.substr(0, name_start); folder != folder_) {
        folder_ = folder;
        names_ = read_list(folder_ + ".hidden");
        told_ = false;
    }
    if (!names_) {
        UnreadableList failure = names_.error();
        if (failure.path.empty()) {
            // No item of a folder that cannot be searched can be looked at, so each is an issue of its own.
            failure.path = path;
        } else {
            failure.first = !std::exchange(told_, true);
        }
        return std::unexpected(std::move(failure));
    }
    return names_->contains(path.substr(name_start));
}

std::expected<HiddenNames::Names, UnreadableList> HiddenNames::read_list(const std::string& path) {
    const auto text = read_lines(path);
    if (!text) {
        return std::unexpected(text.error());
    }
    Names names;
    for (const auto line : std::views::split(*text, '\n')) {
        if (!line.empty()) {
            names.emplace(line.begin(), line.end());
        }
    }
    return names;
}

} // namespace korvane::places
