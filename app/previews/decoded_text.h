// From a file of unknown encoding to text. Any thread may call these.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <stop_token>

namespace korvane::previews {

/// UTF-8 or UTF-16 after a byte-order mark; without one UTF-8 if it is valid, and ISO 8859-1 if not. `wasCut`
/// says that the bytes are only a beginning, whose last character may be incomplete and is then dropped.
[[nodiscard]] QString decode(std::string_view bytes, bool wasCut);

struct DecodedText {
    QString text;
    bool reachedByteLimit = false;
};

/// The text of a regular file's first bytes. A link is not followed. Once `stop` is requested it fails.
[[nodiscard]] platform::Result<DecodedText> readText(const platform::FilePath& file, std::size_t byteLimit,
                                                     const std::stop_token& stop = {});

} // namespace korvane::previews
