#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <QImage>

#include <stop_token>

namespace korvane::previews {

/// What can be shown of a file without running anything: a picture, a text, or neither.
struct FileGlance {
    QString kind; ///< "PNG image"
    std::int64_t bytes = 0;
    QImage picture; ///< An image, or the first page of a PDF.
    QString text;
    bool isTextCut = false;
};

/// Fails only when there is no regular file to read; a link is not followed. Any thread may call it. Once
/// `stop` is requested it ends soon, with whatever it has.
[[nodiscard]] platform::Result<FileGlance> glanceAt(const platform::FilePath& file,
                                                    const std::stop_token& stop = {});

} // namespace korvane::previews
