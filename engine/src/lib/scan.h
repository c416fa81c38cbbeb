#pragma once

#include "lib/error.h"
#include "lib/file_record.h"
#include "lib/path_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace korvane::engine {

/// What makes files candidates of one group. Only `EveryFile` keeps groups of one.
enum class CandidateMode : std::uint8_t { SameName, SameSize, EveryFile };

/// Told of a problem with one item; the work goes on.
using OnError = std::function<void(const char* path, const EngineError& error)>;
/// Asked for each regular file and folder below the roots. True skips it.
using OnFilter = std::function<bool(const std::string& path, bool is_directory)>;
/// False cancels.
using OnProgress = std::function<bool(std::size_t done, std::size_t total)>;

/// The ascending file numbers of two or more files with the same contents.
using IdenticalSet = std::vector<std::size_t>;

/// The result of one walk. It never changes.
class Scan {
public:
    /// Walks the roots, which may be relative, repeated or nested, without following symbolic links below
    /// them. It fails only when it is cancelled or no root can be used.
    [[nodiscard]] static Result<Scan> read_roots_mode_with_progress(std::span<const std::string> roots,
                                                                    CandidateMode mode,
                                                                    const OnError& on_error,
                                                                    const OnFilter& on_filter,
                                                                    const OnProgress& on_progress);

    /// Ordered by candidate key, then by path. A position in this list is a "file number".
    [[nodiscard]] std::span<const FileRecord> records() const { return records_; }

    /// Proves which files of each group are identical. The sets are ordered by their first file number. It
    /// fails only when it is cancelled.
    [[nodiscard]] Result<std::vector<IdenticalSet>>
    identical_sets_with_progress(const OnError& on_error, const OnProgress& on_progress) const;

private:
    Scan() = default;

    PathStore paths_;
    std::vector<FileRecord> records_;
};

} // namespace korvane::engine
