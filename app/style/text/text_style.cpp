#include "style/text/text_style.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace korvane::style {

using namespace Qt::StringLiterals;

QString TextStyle::family() {
    return QGuiApplication::font().family();
}

QString TextStyle::titleFamily() {
    static const bool hasGeist = QFontDatabase::hasFamily(u"Geist"_s);
    return hasGeist ? u"Geist"_s : family();
}

QString TextStyle::monospacedFamily() {
    static const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return family;
}

bool TextStyle::needsShaping(const QString& text) {
    const auto drawnAlone = [](char32_t point) {
        const auto within = [point](char32_t first, char32_t last) {
            return point >= first && point <= last;
        };
        // Latin, Greek and Cyrillic letters as they come precomposed, with the punctuation, currency,
        // letterlike signs, number forms and arrows around them, but none of the invisible joiners and
        // direction marks.
        return point < 0x0300 || within(0x0370, 0x0482) || within(0x048A, 0x052F) || within(0x1E00, 0x1FFF) ||
               within(0x2010, 0x2027) || within(0x2030, 0x205E) || within(0x20A0, 0x21FF);
    };
    for (const char32_t point : text.toUcs4()) {
        if (!drawnAlone(point) || QChar::isMark(point)) {
            return true;
        }
    }
    return false;
}

} // namespace korvane::style
