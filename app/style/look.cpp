#include "style/look.h"

#include "style/accessible_controls.h"
#include "style/brand.h"
#include "style/text/text_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvane::style {
namespace {

using namespace Qt::StringLiterals;

QPalette lightPalette() {
    QPalette palette(Brand::background, Brand::background);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, Brand::ink);
        palette.setColor(QPalette::Disabled, role, Brand::border.darker(135));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Brand::background);
    palette.setColor(QPalette::PlaceholderText, Brand::secondary);
    palette.setColor(QPalette::Highlight, Brand::violet);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, Brand::violet);
    return palette;
}

bool hasFractionalScale() {
    return std::ranges::any_of(QGuiApplication::screens(), [](const QScreen* screen) {
        const qreal scale = screen->devicePixelRatio();
        return !qFuzzyCompare(scale, std::round(scale));
    });
}

QFont textFont() {
    QFont font = QFontDatabase::hasFamily(u"Inter"_s) ? QFont(u"Inter"_s) : QApplication::font();
    font.setPixelSize(TextStyle::body);
    return font;
}

} // namespace

void applyLook() {
    static bool applied = false;
    if (std::exchange(applied, true)) {
        return;
    }
    QApplication::setStyle(u"Fusion"_s);
    QQuickStyle::setStyle(u"Fusion"_s);
    QApplication::setPalette(lightPalette());
    QFontDatabase::addApplicationFont(u":/fonts/Geist.ttf"_s);
    QApplication::setFont(textFont());
    // A blinking cursor would wake an idle window twice a second.
    QApplication::styleHints()->setCursorFlashTime(0);
    // Much of the text is 10 pixels high, where distance fields blur. But at a scale such as 1.5 glyphs drawn
    // pixel by pixel put one stem on a single pixel and the next across two, so that one looks thin and the
    // other doubled; there the windows draw their text from distance fields, in grey as the rest, and the
    // dialogs fit the outlines to the pixels.
    if (hasFractionalScale()) {
        if (!qEnvironmentVariableIsSet("QSG_DISTANCEFIELD_ANTIALIASING")) {
            qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");
        }
        QQuickWindow::setTextRenderType(QQuickWindow::QtTextRendering);
        QFont fitted = textFont();
        fitted.setHintingPreference(QFont::PreferFullHinting);
        QApplication::setFont(fitted, "QWidget");
    } else {
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    }
    describeControlsFully();
}

} // namespace korvane::style
