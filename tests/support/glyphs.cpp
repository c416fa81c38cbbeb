/*
 * Lays the text out once as a whole line and once letter by letter, then compares the sorted glyph
 * lists, so a ligature or a joined form makes them differ.
 */
#include "support/glyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

namespace korvane::testing {
namespace {

QList<quint32> glyphsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        glyphs.append(run.glyphIndexes());
    }
    // Sorting drops the order but keeps repeats, so a glyph drawn twice must occur twice in both
    // lists.
    std::ranges::sort(glyphs);
    return glyphs;
}

} // namespace

bool drawnLetterForLetter(const QString& text, const QFont& font) {
    QList<quint32> alone;
    for (const QChar letter : text) {
        alone.append(glyphsOf(letter, font));
    }
    std::ranges::sort(alone);
    return glyphsOf(text, font) == alone;
}

} // namespace korvane::testing
