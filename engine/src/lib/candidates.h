#pragma once

#include "lib/scan.h"

#include <deque>
#include <string_view>
#include <variant>

namespace korvane::engine {

struct NameKey {
    std::string_view name;

    std::strong_ordering operator<=>(const NameKey&) const = default;
};

struct SizeKey {
    std::uint64_t size;

    std::strong_ordering operator<=>(const SizeKey&) const = default;
};

struct PathKey {
    std::string_view path;

    bool operator==(const PathKey&) const = default;
    std::strong_ordering operator<=>(const PathKey& other) const { return path_order(path, other.path); }
};

/// Files with equal keys form a candidate group.
using CandidateKey = std::variant<NameKey, SizeKey, PathKey>;

struct Candidate {
    CandidateKey key;
    const char* path;
};

/// Not a vector, whose outgrown buffers the allocator may keep: that costs as much again as the list itself.
using Candidates = std::deque<Candidate>;

/// Turns the candidates into records, ordered by key and then by path. Each file that has company is looked
/// at afresh, after `go_on` was asked; an error from that is the result.
[[nodiscard]] Result<std::vector<FileRecord>> collect_records(Candidates candidates, CandidateMode mode,
                                                              const OnError& on_error,
                                                              const std::function<Result<>()>& go_on);

} // namespace korvane::engine
