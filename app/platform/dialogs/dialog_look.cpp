#include "platform/dialogs/dialog_look.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

constexpr QColor accent(101, 88, 206);
constexpr QColor ink(18, 19, 21);
constexpr QColor paper(247, 247, 243);
constexpr QColor muted(98, 99, 104);

/// %1 is the accent, %2 the ink, %3 the paper and %4 the muted ink.
constexpr QStringView styleSheet = uR"(
    * { color: %2; font-size: 13px; selection-background-color: #dcd8f7; selection-color: %2; }
    *:disabled { color: #a0a0a3; }
    QDialog { background: %3; }
    QLabel#heading { font-size: 16px; font-weight: 600; }
    QLabel#hint { color: %4; }
    QLabel#problem { color: #b3261e; }
    QTextEdit { background: transparent; border: none; }
    QLineEdit, QListView, QPushButton { background: white; border: 1px solid #d9d9d4; border-radius: 7px; outline: 0; }
    QLineEdit { padding: 0 8px; min-height: 30px; }
    QListView { padding: 4px; }
    QListView#places { background: transparent; border-color: transparent; padding: 0; }
    QListView::item { height: 28px; padding: 0 4px; border: 1px solid transparent; border-radius: 5px; }
    QListView::item:disabled { color: #a0a0a3; }
    QListView::item:selected { background: #e6e3f9; color: %2; }
    QListView::indicator:disabled { border: none; background: transparent; }
    QListView::item:focus { border-color: %1; }
    QPushButton { padding: 0 16px; min-height: 30px; font-weight: 500; }
    QPushButton:hover { background: #f0effa; }
    QPushButton:pressed { background: #e6e3f9; }
    QPushButton#square { padding: 0; min-width: 30px; max-width: 30px; }
    QLineEdit:focus, QListView:focus, QPushButton:focus { border-color: %1; }
    QPushButton#primary { background: %1; border-color: %1; color: white; font-weight: 600; min-width: 56px; }
    QPushButton#primary:hover, QPushButton#primary:focus { background: #5246b5; border-color: #332a85; }
    QScrollBar { background: transparent; width: 10px; }
    QScrollBar::handle { background: #c6c6c4; border-radius: 3px; margin: 2px; min-height: 28px; }
    QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
    QScrollBar::add-page, QScrollBar::sub-page { background: none; }
    QMenu, QToolTip { background: white; border: 1px solid #d9d9d4; }
    QMenu::item:selected { background: #e6e3f9; }
)";

void draw(QPainter& painter, Glyph glyph) {
    painter.setPen(QPen(muted, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::folder:
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(1, 2, 7, 6), 1.5, 1.5);
        painter.setBrush(accent.lighter(122));
        painter.drawRoundedRect(QRectF(1, 4, 14, 10), 1.75, 1.75);
        break;
    case Glyph::file:
        painter.setPen(QPen(muted, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolygon(QPolygonF({{3.5, 1.5}, {9.5, 1.5}, {13.5, 5.5}, {13.5, 14.5}, {3.5, 14.5}}));
        painter.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 5.5}, {13.5, 5.5}}));
        break;
    case Glyph::up:
        painter.drawPolyline(QPolygonF({{3.5, 7.5}, {8, 3}, {12.5, 7.5}}));
        painter.drawLine(QLineF(8, 3, 8, 13));
        break;
    }
}

} // namespace

void applyDialogLook(QDialog& dialog, QPushButton& primary) {
    primary.setObjectName(u"primary"_s);
    primary.setDefault(true);
    dialog.layout()->setContentsMargins(20, 20, 20, 20);
    dialog.layout()->setSpacing(12);
    dialog.setPalette(QPalette(Qt::white, paper));
    dialog.setStyleSheet(styleSheet.arg(accent.name(), ink.name(), paper.name(), muted.name()));
    dialog.ensurePolished();
}

QLabel* makeLabel(const QString& text, TextRole role) {
    auto* label = new QLabel;
    label->setObjectName(role == TextRole::heading ? u"heading"_s
                         : role == TextRole::hint  ? u"hint"_s
                                                   : u"problem"_s);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QIcon iconOf(Glyph glyph) {
    QIcon icon;
    for (const int scale : {1, 2, 3}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}

} // namespace korvane::platform
