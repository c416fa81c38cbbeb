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
        // Latin, Greek, Cyrillic, Armenian, Hebrew and Georgian letters as they come precomposed, Chinese,
        // Japanese and Korean characters, with the punctuation, currency, letterlike signs, number forms,
        // arrows and full-width forms around them, but none of the invisible joiners and direction marks.
        return point < 0x0300 || within(0x0370, 0x0482) || within(0x048A, 0x058A) || within(0x05D0, 0x05F4) ||
               within(0x10A0, 0x10FF) || within(0x1E00, 0x1FFF) || within(0x2010, 0x2027) ||
               within(0x2030, 0x205E) || within(0x20A0, 0x21FF) || within(0x3000, 0x30FF) ||
               within(0x3400, 0x4DBF) || within(0x4E00, 0x9FFF) || within(0xAC00, 0xD7A3) ||
               within(0xFF00, 0xFFEF);
    };
    for (const char32_t point : text.toUcs4()) {
        if (!drawnAlone(point) || QChar::isMark(point)) {
            return true;
        }
    }
    return false;
}

} // namespace korvane::style
