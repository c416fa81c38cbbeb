/*
 * Takes font families from Qt and passes the shaping question on to the platform layer.
 */
#include "style/text/text_style.h"

#include "platform/text/text.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace korvane::style {

using namespace Qt::StringLiterals;

QString TextStyle::family() {
    return QGuiApplication::font().family();
}

QString TextStyle::titleFamily() {
    // Looked up at the first call and kept, so a font registered later would not be noticed.
    static const bool hasGeist = QFontDatabase::hasFamily(u"Geist"_s);
    return hasGeist ? u"Geist"_s : family();
}

QString TextStyle::monospacedFamily() {
    static const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return family;
}

bool TextStyle::needsShaping(const QString& text) {
    return platform::needsShaping(text);
}

} // namespace korvane::style
