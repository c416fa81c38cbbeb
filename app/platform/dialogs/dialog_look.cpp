/*
 * Gives dialogs their shared look and governs what assistive technology hears of them. The style
 * sheet picks rules by object name, so the names set on labels and buttons here must match those
 * it spells out, and its colours are filled in from the palette when the look is applied. Icons
 * are painted from shapes in code. The focus helpers work through Qt's own signals: one withholds
 * a list's current row, another its notifications, and the announcer speaks by coming into sight.
 */
#include "platform/dialogs/dialog_look.h"

#include "platform/text/text.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

/// %1 is the accent, %2 a deeper one, %3 and %4 its faint and fainter tints, %5 a line and %6 lesser text.
constexpr QStringView styleSheet = uR"(
    * { selection-background-color: %3; selection-color: palette(text); }
    QLabel#heading { font-size: 16px; font-weight: 600; }
    QLabel#hint { color: %6; }
    QLabel#problem { color: #b3261e; }
    QTextEdit { background: transparent; border: none; }
    QLineEdit, QListView, QPushButton {
        background: palette(base); border: 1px solid %5; border-radius: 7px; outline: 0;
    }
    QLineEdit { padding: 0 8px; min-height: 30px; }
    QListView { padding: 4px; }
    QListView#places { background: transparent; border-color: transparent; padding: 0; }
    QListView::item { height: 28px; padding: 0 4px; border: 1px solid transparent; border-radius: 5px; }
    QListView::item:selected { background: %3; color: palette(text); }
    QListView::item:focus { border-color: %1; }
    QListView::indicator:disabled { border: none; background: transparent; }
    QPushButton { padding: 0 16px; min-height: 30px; font-weight: 500; }
    QPushButton:hover { background: %4; }
    QPushButton:pressed { background: %3; }
    QPushButton#square { padding: 0; min-width: 30px; max-width: 30px; }
    QLineEdit:focus, QListView:focus, QPushButton:focus { border-color: %1; }
    QPushButton#primary {
        background: %1; border-color: %1; color: palette(highlighted-text); font-weight: 600; min-width: 56px;
    }
    QPushButton#primary:hover, QPushButton#primary:focus { background: %2; }
    QPushButton#primary:focus { border-color: palette(text); }
    QScrollBar { background: transparent; width: 10px; }
    QScrollBar::handle { background: %5; border-radius: 3px; margin: 2px; min-height: 28px; }
    QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
    QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

// Moves a view's current row into `aside_` when focus leaves and back when it returns. A row that
// becomes current while the view lacks focus is put aside at once. All changes use NoUpdate, so
// the selection stays as it was. The view owns the keeper.
class CurrentRowKeeper final : public QObject {
public:
    explicit CurrentRowKeeper(QAbstractItemView& view) : QObject(&view), view_(view) {
        view.installEventFilter(this);
        // Bound to the selection model that the view has now, so the model must be set beforehand;
        // a later one would bring a selection model that is not watched.
        connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    if (!view_.hasFocus()) {
                        putAside(current);
                    }
                });
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            putAside(view_.currentIndex());
        } else if (event->type() == QEvent::FocusIn && !view_.currentIndex().isValid()) {
            // The filter runs before the view handles the event, so the row is already current by
            // then. The row put aside comes first, then the first highlighted one; with neither,
            // the view is left to itself.
            const QModelIndexList highlighted = view_.selectionModel()->selectedIndexes();
            const QModelIndex back = aside_.isValid()         ? QModelIndex(aside_)
                                     : !highlighted.isEmpty() ? highlighted.first()
                                                              : QModelIndex();
            if (back.isValid()) {
                view_.selectionModel()->setCurrentIndex(back, QItemSelectionModel::NoUpdate);
            }
        }
        // The event is merely observed; returning true would keep it from the view.
        return false;
    }

private:
    // Clearing the current row emits currentChanged again and leads back here with an invalid
    // index. The check ends that round and keeps it from overwriting the row just stored.
    void putAside(const QModelIndex& current) {
        if (current.isValid()) {
            aside_ = current;
            view_.selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        }
    }

    QAbstractItemView& view_;
    // Persistent, so it follows its row when others are inserted or removed, and turns invalid
    // when the row goes or the model is reset.
    QPersistentModelIndex aside_;
};

// Qt asks the installed factories about objects of all kinds; null means that this one does not
// handle the object.
QAccessibleInterface* accessibleAnnouncer(const QString& /*className*/, QObject* object) {
    auto* announcer = dynamic_cast<Announcer*>(object);
    return announcer != nullptr ? new QAccessibleWidget(announcer, QAccessible::Notification) : nullptr;
}

/// A colour of the palette, thinned with white to the given strength.
QColor colour(QPalette::ColorRole role, float strength = 1) {
    const QColor full = QGuiApplication::palette().color(role);
    // Interpolates from white: at strength 0.18 a channel of 0 becomes 0.82, while a channel of 1
    // stays 1. The result is opaque, so it does not depend on what lies beneath.
    const auto thinned = [strength](float channel) { return std::lerp(1.0F, channel, strength); };
    return QColor::fromRgbF(thinned(full.redF()), thinned(full.greenF()), thinned(full.blueF()));
}

QColor lesserText() {
    return colour(QPalette::Text, 0.66F);
}

// Coordinates lie on a 16 by 16 grid, whatever the pixmap's size. The pen set first serves the
// arrow; the other two glyphs replace it.
void draw(QPainter& painter, Glyph glyph) {
    const QColor accent = colour(QPalette::Highlight);
    painter.setPen(QPen(lesserText(), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::folder:
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(1, 2, 7, 6), 1.5, 1.5);
        painter.setBrush(accent.lighter(122));
        painter.drawRoundedRect(QRectF(1, 4, 14, 10), 1.75, 1.75);
        break;
    case Glyph::file:
        painter.setPen(QPen(lesserText(), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
    QString rules = styleSheet.toString();
    // The order matters: each arg() call replaces the lowest-numbered marker left, so the first
    // shade becomes %1 and the sixth %6.
    for (const QColor& shade : {colour(QPalette::Highlight), colour(QPalette::Highlight).darker(118),
                                colour(QPalette::Highlight, 0.18F), colour(QPalette::Highlight, 0.07F),
                                colour(QPalette::Text, 0.17F), lesserText()}) {
        rules = rules.arg(shade.name());
    }
    dialog.setStyleSheet(rules);
    // Applies the style at once instead of at the first show, so that a caller can measure the
    // dialog straight away.
    dialog.ensurePolished();
}

QLabel* makeLabel(const QString& text, TextRole role) {
    auto* label = new QLabel;
    label->setObjectName(role == TextRole::heading ? u"heading"_s
                         : role == TextRole::hint  ? u"hint"_s
                                                   : u"problem"_s);
    // Without this Qt would guess the format, and a text that looks like HTML would lose its tags.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QFont fontFor(const QString& text) {
    QFont font;
    font.setStyleStrategy(needsShaping(text) ? QFont::PreferDefault : QFont::PreferNoShaping);
    return font;
}

QIcon iconOf(Glyph glyph) {
    QIcon icon;
    for (const int scale : {1, 2, 3}) {
        // Gives 16, 32 and 48 pixels. The painter is scaled by the same factor, so the shapes are
        // drawn sharp at each size rather than enlarged.
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
        // Without a pixmap for the selected state, Qt would derive a tinted one for highlighted
        // rows.
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}

void KeysOwnList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The control that has the keys in its window, while the window has them or as they come back to it.
    if (window()->focusWidget() == this) {
        QListWidget::currentChanged(current, previous);
    } else {
        // Everything that the list does but tell.
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    }
}

Announcer::Announcer(QWidget& parent) : QWidget(&parent) {
    // A local static is initialised once, so the factory is installed once however many announcers
    // are made. The comma expression gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(accessibleAnnouncer), true);
    std::ignore = installed;
    setFixedSize(0, 0);
    hide();
}

void Announcer::say(const QString& text) {
    // Hiding first makes the later show() a fresh appearance, even when the same text is said
    // twice. The name is set in between, so it is in place when the widget appears.
    hide();
    setAccessibleName(text);
    if (parentWidget()->isVisible() && !text.isEmpty()) {
        show();
    }
}

void keepCurrentRowWithTheKeys(QAbstractItemView& view) {
    new CurrentRowKeeper(view);
}

} // namespace korvane::platform
