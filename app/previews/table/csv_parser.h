// The beginning of a CSV or TSV file as rows and fields. Any text is some table. Any thread may call these.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <QStringList>

#include <stop_token>

namespace korvane::previews {

inline constexpr std::size_t csvByteLimit = std::size_t{1024} * 1024;
inline constexpr qsizetype csvRowLimit = 160;
inline constexpr qsizetype csvColumnLimit = 24;

struct CSVPreviewDocument {
    QList<QStringList> rows; ///< Each keeps its own length.
    QString delimiterName;   ///< "commas", "semicolons" or "tabs".
    bool reachedByteLimit = false;
    bool reachedRowLimit = false;
    bool reachedColumnLimit = false;
    bool hadUnclosedQuote = false;

    /// The length of the longest row.
    [[nodiscard]] qsizetype columnCount() const;
};

/// The extension "tsv", in any case, means tabs; otherwise the first lines decide the delimiter.
[[nodiscard]] CSVPreviewDocument parseText(const QString& text, const QString& filenameExtension,
                                           bool reachedByteLimit = false, qsizetype rowLimit = csvRowLimit,
                                           qsizetype columnLimit = csvColumnLimit);

/// Fails only when the file cannot be read or `stop` is requested, and costs the same however large the file
/// is.
[[nodiscard]] platform::Result<CSVPreviewDocument> read(const platform::FilePath& file,
                                                        const std::stop_token& stop = {});

} // namespace korvane::previews
