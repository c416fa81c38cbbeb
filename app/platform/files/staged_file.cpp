/*
 * Carries a file from a hidden temporary name to its final one. The caller fills what create
 * opened, then publish syncs and renames it; while file_ is open, the destructor still has the
 * hidden name to remove.
 */
#include "platform/files/staged_file.h"

#include <fcntl.h>

#include <cstdlib>

namespace korvane::platform {

Result<StagedFile> StagedFile::create(FilePath destination, std::string_view prefix) {
    std::string path = (destination.parent() / std::string(prefix).append("XXXXXX")).bytes();
    // mkostemp overwrites the six X's in place, so path holds the real name only after this call.
    Descriptor file(mkostemp(path.data(), O_CLOEXEC));
    if (!file) {
        return systemFailure();
    }
    return StagedFile(std::move(file), FilePath(std::move(path)), std::move(destination));
}

StagedFile::StagedFile(Descriptor file, FilePath path, FilePath destination)
    : file_(std::move(file)), path_(std::move(path)), destination_(std::move(destination)) {}

StagedFile::~StagedFile() {
    if (file_) {
        ::unlink(path_.c_str());
    }
}

Result<> StagedFile::publish(Rename rename) {
    // Renaming first could let a power cut leave the final name on incomplete data.
    if (::fsync(file_.get()) != 0) {
        return systemFailure();
    }
    if (auto renamed = rename(path_, destination_); !renamed) {
        return renamed;
    }
    file_ = {};

    // The name is the folder's data. Not every folder can be opened or synced, and the file is there anyway.
    if (const Descriptor folder(::open(path_.parent().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folder) {
        ::fsync(folder.get());
    }
    return {};
}

} // namespace korvane::platform
