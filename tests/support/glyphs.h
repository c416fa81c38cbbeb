#pragma once

#include <QFont>
#include <QString>

namespace korvane::testing {

/// Whether the font draws the text letter for letter: the glyphs of the whole line are those of its letters
/// drawn one by one, in whatever order the line puts them.
[[nodiscard]] bool drawnLetterForLetter(const QString& text, const QFont& font);

} // namespace korvane::testing
