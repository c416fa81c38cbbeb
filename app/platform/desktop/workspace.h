#pragma once

#include "platform/files/file_path.h"

namespace korvane::platform {

/// Hands files to the desktop's other programs. Main thread only; no call waits for the other program.
class Workspace {
public:
    virtual ~Workspace() = default;

    /// Shows the item in the file manager.
    virtual void reveal(const FilePath& item) = 0;

    /// Opens the file with its default application.
    virtual void open(const FilePath& file) = 0;
};

} // namespace korvane::platform
