#pragma once

#include "lib/error.h"
#include "lib/path.h"

#include <dirent.h>

#include <memory>
#include <string>

namespace korvane::engine {

enum class EntryKind { File, Folder, Other };

/// Steps through the entries of one folder in the file system's order, without "." and "..".
class Listing {
public:
    /// Fails when the last component of the path is a symbolic link.
    [[nodiscard]] static Result<Listing> open(const std::string& folder);

    /// Moves to the next entry; false at the end.
    [[nodiscard]] Result<bool> advance();

    /// These describe the current entry itself, never what a link leads to.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] Result<EntryKind> kind() const;
    [[nodiscard]] Result<Status> status() const;

private:
    struct Close {
        void operator()(DIR* stream) const { ::closedir(stream); }
    };

    Listing(DIR* stream, const std::string& folder);

    std::unique_ptr<DIR, Close> stream_;
    const dirent* entry_ = nullptr;
    std::string path_;
    std::size_t name_start_;
};

} // namespace korvane::engine
