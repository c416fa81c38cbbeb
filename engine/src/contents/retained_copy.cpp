// The proof, made afresh right before a move, that the copy which stays holds all that the moved file does.
#include "contents/opened_contents.h"
#include "lib/file_record.h"
#include "lib/utf8.h"

#include <algorithm>
#include <span>

namespace korvane::engine {
namespace {

constexpr std::uint64_t chunk_size = 32'768;

Result<> read_exactly(const Descriptor& file, std::span<char> buffer) {
    const auto length = file.read_fully(buffer);
    if (!length) {
        return system_failure(length.error().value());
    }
    return *length == buffer.size() ? Result<>() : failure("failed to fill whole buffer");
}

Result<bool> equal_bytes(const Descriptor& first, const Descriptor& second, std::uint64_t length) {
    std::string first_chunk;
    std::string second_chunk;
    for (; length > 0; length -= first_chunk.size()) {
        first_chunk.resize(std::min(length, chunk_size));
        second_chunk.resize(first_chunk.size());
        if (const auto read = read_exactly(first, first_chunk); !read) {
            return std::unexpected(read.error());
        }
        if (const auto read = read_exactly(second, second_chunk); !read) {
            return std::unexpected(read.error());
        }
        if (first_chunk != second_chunk) {
            return false;
        }
    }
    return true;
}

/// An empty fork equals an absent one.
Result<bool> equal_resource_forks(const OpenedContents& first, const OpenedContents& second) {
    const auto first_fork = first.read_resource_fork();
    if (!first_fork) {
        return std::unexpected(first_fork.error());
    }
    const auto second_fork = second.read_resource_fork();
    if (!second_fork) {
        return std::unexpected(second_fork.error());
    }
    return *first_fork == *second_fork;
}

Result<FileId> parent_id(const FileRecord& record) {
    const auto status = target_status(std::string(parent_folder(record.path)).c_str());
    return status ? Result<FileId>(FileId::of(*status)) : std::unexpected(status.error());
}

/// Whether the path still leads to the recorded file, and no second directory entry does.
bool has_single_link(const FileRecord& record) {
    const auto status = link_status(record.path);
    return status && FileId::of(*status) == record.id && status->st_nlink == 1;
}

} // namespace

Result<> FileRecord::verify_against(const FileRecord& keeper) const {
    if (group != keeper.group || size != keeper.size) {
        return failure("The retained file is not a matching copy.");
    }
    const auto contents = open_contents();
    if (!contents) {
        return std::unexpected(contents.error());
    }
    const auto retained = keeper.open_contents();
    if (!retained) {
        return failure("Could not check the retained copy at " + path_text(keeper.path) + ": " +
                       retained.error().text);
    }

    auto equal = equal_bytes(contents->data_fork(), retained->data_fork(), size);
    if (equal.value_or(false)) {
        equal = equal_resource_forks(*contents, *retained);
    }
    if (!equal) {
        return std::unexpected(equal.error());
    }
    if (!*equal) {
        return failure("The contents differ from the retained copy.");
    }

    // Reading takes time, in which either file may have been changed behind the part already compared.
    if (auto verified = keeper.verify(); !verified) {
        return verified;
    }
    return verify();
}

Result<bool> FileRecord::is_same_entry(const FileRecord& other) const {
    // A file can also be mounted by itself, under any name and in any folder.
    if (id == other.id && has_single_link(*this) && has_single_link(other)) {
        return true;
    }
    if (file_name(path) != file_name(other.path)) {
        return false;
    }
    const auto parent = parent_id(*this);
    if (!parent) {
        return std::unexpected(parent.error());
    }
    const auto other_parent = parent_id(other);
    if (!other_parent) {
        return std::unexpected(other_parent.error());
    }
    return *parent == *other_parent;
}

} // namespace korvane::engine
