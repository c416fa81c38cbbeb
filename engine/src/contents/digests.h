#pragma once

#include "contents/sha256.h"
#include "lib/file_record.h"

#include <functional>
#include <vector>

namespace korvane::engine {

/// Reads files into digests. Each file is verified before and after it is read.
class Digests {
public:
    static constexpr std::size_t prefix_size = 65'536;

    /// `go_on` is asked before every read; an error from it ends that file's digest.
    explicit Digests(std::function<Result<>()> go_on);

    /// Of the first `prefix_size` bytes of the data fork.
    [[nodiscard]] Result<Digest> prefix(const FileRecord& record);
    /// Of the recorded size, the data fork and the resource fork.
    [[nodiscard]] Result<Digest> full(const FileRecord& record);

private:
    /// Hashes the pieces that `read` returns, up to the first empty one.
    template <typename Read>
    Result<> hash_stream(Read read);
    Result<> hash_data_fork(const OpenedContents& contents, std::uint64_t limit);
    Result<> hash_resource_fork(const OpenedContents& contents);
    Result<Digest> finish(const FileRecord& record, const Result<>& hashed);

    std::function<Result<>()> go_on_;
    Sha256 hasher_;
    std::vector<char> buffer_;
};

} // namespace korvane::engine
