// A libFuzzer target for the way from a file's bytes to the table of its preview.
#include "previews/decoded_text.h"
#include "previews/table/csv_parser.h"

#include <cstdint>
#include <cstdlib>

using namespace korvane::previews;

namespace {

/// The rows as TSV with every field in quotes.
QString written(const QList<QStringList>& rows) {
    QString text;
    for (QStringList row : rows) {
        text += '"' + row.replaceInStrings("\"", "\"\"").join("\"\t\"") + "\"\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small limits, so that short inputs reach them.
    constexpr qsizetype rowLimit = 5;
    constexpr qsizetype columnLimit = 3;
    for (const bool wasCut : {false, true}) {
        const QString text = decode({reinterpret_cast<const char*>(data), size}, wasCut);
        const CSVPreviewDocument document = parseText(text, "csv", wasCut, rowLimit, columnLimit);
        const bool keepsLimits = document.rows.size() <= rowLimit && document.columnCount() <= columnLimit;
        // Beyond Latin-1 a field may begin with an accent, which would join the quote before it.
        const bool readsBack = QString::fromLatin1(text.toLatin1()) != text ||
                               parseText(written(document.rows), "tsv").rows == document.rows;
        if (!keepsLimits || !readsBack || document.rows.empty() != text.isEmpty()) {
            std::abort();
        }
    }
    return 0;
}
