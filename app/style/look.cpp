#include "style/look.h"

#include "style/brand.h"
#include "style/disabled_state.h"
#include "style/text/text_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStyleHints>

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
    // Much of the text is 10 pixels high, where distance fields blur.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    announceDisabledControls();
}

} // namespace korvane::style
