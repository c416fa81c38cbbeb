/*
 * Computes digests of a recorded file, either of its first bytes or of its size, data fork and
 * resource fork. Both ways open the file through its record, feed the hasher piece by piece in
 * `hash_stream` and end in `finish`, which gives no digest if the file no longer matches the
 * record. One hasher and one buffer serve all calls, so calls on the same object must not overlap.
 */
#include "contents/digests.h"

#include "contents/opened_contents.h"

#include <endian.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <limits>
#include <utility>

namespace korvane::engine {
namespace {

constexpr std::size_t read_size = 65'536;

using Bytes = std::span<const char>;

} // namespace

Digests::Digests(std::function<Result<>()> go_on) : go_on_(std::move(go_on)), buffer_(read_size) {}

Result<Digest> Digests::prefix(const FileRecord& record) {
    const auto contents = record.open_contents();
    if (!contents) {
        return std::unexpected(contents.error());
    }
    // No size goes in here, so a prefix digest compares only with other prefix digests, even for a
    // file shorter than the prefix.
    hasher_.start();
    return finish(record, hash_data_fork(*contents, prefix_size));
}

Result<Digest> Digests::full(const FileRecord& record) {
    const auto contents = record.open_contents();
    if (!contents) {
        return std::unexpected(contents.error());
    }
    // Without the size, data "ab" with fork "c" and data "a" with fork "bc" would hash the same
    // bytes.
    hasher_.start();
    // The size marks where the data fork ends and the resource fork begins.
    hasher_.update(std::bit_cast<std::array<char, sizeof record.size>>(htobe64(record.size)));
    auto hashed = hash_data_fork(*contents, std::numeric_limits<std::uint64_t>::max());
    if (hashed && contents->has_resource_fork()) {
        hashed = hash_resource_fork(*contents);
    }
    return finish(record, hashed);
}

// `read` gives the next piece, and an empty one at the end. `go_on_` is asked before each piece,
// and its error stops the hashing.
template <typename Read>
Result<> Digests::hash_stream(Read read) {
    while (true) {
        if (auto answer = go_on_(); !answer) {
            return answer;
        }
        const Result<Bytes> bytes = read();
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        if (bytes->empty()) {
            return {};
        }
        hasher_.update(*bytes);
    }
}

Result<> Digests::hash_data_fork(const OpenedContents& contents, std::uint64_t limit) {
    return hash_stream([&]() -> Result<Bytes> {
        if (limit == 0) {
            return {};
        }
        // With a limit of 100,000 and full reads, the pieces are 65,536 and 34,464 bytes; then the
        // limit is 0 and the stream ends without another read.
        const ssize_t count = ::read(contents.data_fork().get(), buffer_.data(), std::min(limit, read_size));
        if (count < 0) {
            return system_failure(errno);
        }
        limit -= count;
        return Bytes(buffer_).first(count);
    });
}

Result<> Digests::hash_resource_fork(const OpenedContents& contents) {
    const auto fork = contents.read_resource_fork();
    if (!fork) {
        return std::unexpected(fork.error());
    }
    Bytes unread = *fork;
    // The first call hands over the whole fork, the second an empty piece, which ends the stream.
    // The pieces are views, so `fork` has to outlive it.
    return hash_stream([&] { return std::exchange(unread, {}); });
}

// An error from hashing goes out as it is. Otherwise the file is checked once more, as an edit
// during the reading could have mixed old and new bytes.
Result<Digest> Digests::finish(const FileRecord& record, const Result<>& hashed) {
    if (const auto verified = hashed ? record.verify_after_reading() : hashed; !verified) {
        return std::unexpected(verified.error());
    }
    return hasher_.finish();
}

} // namespace korvane::engine
