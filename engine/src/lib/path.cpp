/*
 * Compares and takes apart path strings without touching the disk, and wraps realpath, stat and
 * lstat so that a failure comes back as a Result made from errno. The string helpers that give a
 * part of a path return a view into their argument, whose bytes must outlive it.
 */
#include "lib/path.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace korvane::engine {
namespace {

std::size_t common_prefix_length(std::string_view first, std::string_view second) {
    // Paths that are sorted together share long beginnings, so those are passed a word at a time.
    constexpr std::size_t word = 8;
    const std::size_t limit = std::min(first.size(), second.size());
    std::size_t length = 0;
    while (length + word <= limit && std::memcmp(&first[length], &second[length], word) == 0) {
        length += word;
    }
    while (length < limit && first[length] == second[length]) {
        ++length;
    }
    return length;
}

} // namespace

std::strong_ordering path_order(std::string_view first, std::string_view second) {
    const std::size_t common = common_prefix_length(first, second);
    // One path is the beginning of the other, or they are equal. The shorter comes first, so a
    // folder precedes all that lies below it.
    if (common == first.size() || common == second.size()) {
        return first.size() <=> second.size();
    }
    // A separator ends its component, and the component that ends first comes first.
    const auto rank = [](unsigned char byte) { return byte == '/' ? -1 : int{byte}; };
    // Ranking the bytes as unsigned puts those from 0x80 up after ASCII, even where char is
    // signed.
    return rank(first[common]) <=> rank(second[common]);
}

bool lies_inside(std::string_view path, std::string_view folder) {
    // The size test must precede the index, which would otherwise run past the end. "/" needs its
    // own case because it already ends in the separator: in /usr the byte after it is 'u'.
    return path.starts_with(folder) &&
           (path.size() == folder.size() || path[folder.size()] == '/' || folder == "/");
}

bool lies_inside_any(std::string_view path, std::span<const std::string> folders) {
    return std::ranges::any_of(folders, [&](const std::string& folder) { return lies_inside(path, folder); });
}

std::string_view file_name(std::string_view path) {
    // With no separator, rfind gives npos and adding 1 wraps to 0, so the whole string is the
    // name.
    return path.substr(path.rfind('/') + 1);
}

std::string_view parent_folder(std::string_view path) {
    // In /a/b the last separator is at 2, which gives /a. In /a it is at 0, and the minimum of 1
    // keeps the "/".
    return path.substr(0, std::max<std::size_t>(path.rfind('/'), 1));
}

Result<std::string> canonical_path(const std::string& path) {
    std::array<char, PATH_MAX> resolved{};
    if (::realpath(path.c_str(), resolved.data()) == nullptr) {
        return system_failure(errno);
    }
    return resolved.data();
}

Result<Status> target_status(const char* path) {
    Status status;
    if (::stat(path, &status) != 0) {
        return system_failure(errno);
    }
    return status;
}

Result<Status> link_status(const char* path) {
    Status status;
    if (::lstat(path, &status) != 0) {
        return system_failure(errno);
    }
    return status;
}

} // namespace korvane::engine
