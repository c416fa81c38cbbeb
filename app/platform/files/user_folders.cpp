#include "platform/files/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace korvane::platform {
namespace {

/// A relative path would depend on where the program was started, so it counts as none.
std::optional<FilePath> absolutePath(const char* path) {
    if (path == nullptr || *path != '/') {
        return std::nullopt;
    }
    return FilePath(path);
}

} // namespace

FilePath homeFolder() {
    return absolutePath(std::getenv("HOME")).or_else(accountHome).value_or(FilePath("/"));
}

FilePath dataHome() {
    return absolutePath(std::getenv("XDG_DATA_HOME")).value_or(homeFolder() / ".local/share");
}

std::optional<FilePath> accountHome() {
    passwd account{};
    passwd* found = nullptr;
    std::array<char, 16'384> texts{};
    getpwuid_r(getuid(), &account, texts.data(), texts.size(), &found);
    return absolutePath(found != nullptr ? account.pw_dir : nullptr);
}

} // namespace korvane::platform
