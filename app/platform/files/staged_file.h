#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <korvane/descriptor.h>

namespace korvane::platform {

/// A new private file that has a hidden name until it is complete and on the disk, so that nobody ever finds
/// half of it. One that is never published is removed.
class StagedFile {
public:
    using Rename = Result<> (*)(const FilePath& from, const FilePath& to);

    /// In the destination's folder, named `prefix` and six random characters.
    [[nodiscard]] static Result<StagedFile> create(FilePath destination,
                                                   std::string_view prefix = ".korvane-");
    StagedFile(StagedFile&&) = default;
    ~StagedFile();

    [[nodiscard]] const Descriptor& descriptor() const { return file_; }

    /// Syncs the file and gives it its real name. `rename` decides about a file that has that name already.
    [[nodiscard]] Result<> publish(Rename rename);

private:
    StagedFile(Descriptor file, FilePath path, FilePath destination);

    Descriptor file_; ///< Held for as long as the hidden name is ours to remove.
    FilePath path_;
    FilePath destination_;
};

} // namespace korvane::platform
