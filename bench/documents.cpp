/*
 * Draws made-up documents with QPainter and hands the generators out as named families. Each one
 * seeds its own QRandomGenerator, takes its text from the shared helpers `word`, `words` and
 * `amount`, and returns the finished QImage; no state passes from one call to the next. What the
 * seed varies tells two documents of a family apart, while fixed text and layout are what they
 * share. All figures from one generator form a single sequence, so adding or moving a draw changes
 * whatever is drawn after it.
 */
#include "documents.h"

#include <QLocale>
#include <QPainter>
#include <QRandomGenerator>

namespace korvane::bench {
namespace {

/// A made-up word of two to four syllables.
QString word(QRandomGenerator& random, bool capital = false) {
    static const std::array<const char*, 24> syllables{
        "an",  "bel", "cor", "da",  "el",  "fen", "gar", "hol", "in",  "ker", "lo", "mar",
        "nes", "or",  "pet", "qui", "ros", "sel", "tan", "ul",  "ven", "wil", "yo", "zer"};
    QString text;
    // The upper bound is exclusive, so this gives 2, 3 or 4 syllables. The text is thus never
    // empty, which `text[0]` below relies on.
    for (int i = random.bounded(2, 5); i > 0; --i) {
        text += QLatin1StringView(syllables[random.bounded(int{syllables.size()})]);
    }
    if (capital) {
        text[0] = text[0].toUpper();
    }
    return text;
}

// Uses up numbers of the caller's generator, so what a document draws later depends on the words
// before it.
QString words(QRandomGenerator& random, int count, bool capitals = false) {
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list += word(random, capitals);
    }
    return list.join(u' ');
}

QString amount(QRandomGenerator& random) {
    // Draws whole cents, from 1 for 0.01 to 499,999 for 4,999.99. The fixed locale keeps the
    // separators independent of the user's settings: 123,456 becomes 1,234.56.
    return QLocale(QLocale::English).toString(random.bounded(1, 500000) / 100.0, 'f', 2);
}

QFont fontOf(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    // Pixels, like the positions in the layouts, so that the text keeps its proportion to the
    // picture whatever resolution the screen has.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage terminal(unsigned seed) {
    QRandomGenerator random(seed);
    // Seed 4 gives light text on dark, seed 5 dark text on light.
    const bool dark = seed % 2 == 0;
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(dark ? QColor(0x1e, 0x1f, 0x26) : QColor(0xfa, 0xfa, 0xf7));
    QPainter painter(&image);
    painter.setFont(fontOf("DejaVu Sans Mono", 16));
    painter.setPen(dark ? QColor(0xd8, 0xd8, 0xd8) : QColor(0x30, 0x30, 0x30));
    painter.drawText(8, 20, "user@host:~$ " + words(random, random.bounded(2, 6)));
    painter.drawText(8, 40, words(random, random.bounded(3, 9)));
    return image;
}

/// A receipt from a till, in a typewriter face on greyish paper: one customer's usual shopping, at the prices
/// of the day.
QImage receipt(unsigned seed) {
    // Seeded alike for every receipt, so that all of them list the same 14 items. Only the
    // amounts, which come from `random`, differ with the seed.
    QRandomGenerator usual(7);
    QRandomGenerator random(seed);
    QImage image(600, 1500, QImage::Format_RGB32);
    image.fill(QColor(0xf3, 0xf0, 0xe8));
    QPainter painter(&image);
    painter.setPen(QColor(0x3a, 0x3a, 0x40));
    painter.setFont(fontOf("Nimbus Mono PS", 26, true));
    painter.drawText(QRect(0, 40, 600, 40), Qt::AlignHCenter, "CORNER MARKET");
    painter.setFont(fontOf("Nimbus Mono PS", 20));
    painter.drawText(QRect(0, 90, 600, 30), Qt::AlignHCenter, "12 High Street");
    int y = 180;
    for (int line = 0; line < 14; ++line, y += 32) {
        painter.drawText(40, y, word(usual).toUpper().left(16));
        // A point sets the baseline of the text but a rectangle its top, hence the 24 pixels up to
        // bring the amount level with its item.
        painter.drawText(QRect(300, y - 24, 260, 30), Qt::AlignRight, amount(random));
    }
    // The loop leaves y at 180 + 14 * 32 = 628, so this stands at 668. The amount beside it is one
    // more random figure, not a sum.
    painter.drawText(40, y + 40, "TOTAL");
    painter.drawText(QRect(300, y + 16, 260, 30), Qt::AlignRight, amount(random));
    painter.drawText(QRect(0, 1400, 600, 30), Qt::AlignHCenter, "Thank you for shopping with us");
    return image;
}

/// A slide: a title and a few points on a plain background.
QImage slide(unsigned seed) {
    QRandomGenerator random(seed);
    static const std::array<QColor, 3> backgrounds{QColor(0xff, 0xff, 0xff), QColor(0x1d, 0x3b, 0x5c),
                                                   QColor(0xf2, 0xec, 0xdc)};
    const QColor background = backgrounds[seed % 3];
    QImage image(1600, 900, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    // The ink follows the background. Seed 4 picks index 1, the dark blue, whose lightness is the
    // mean of its largest and smallest channels, 92 and 29: 60, so the text is light.
    painter.setPen(background.lightness() > 128 ? QColor(0x22, 0x22, 0x22) : QColor(0xee, 0xee, 0xee));
    painter.setFont(fontOf("P052", 60, true));
    painter.drawText(120, 170, words(random, random.bounded(2, 4), true));
    painter.setFont(fontOf("P052", 38));
    for (int point = 0, y = 320; point < random.bounded(2, 5); ++point, y += 90) {
        painter.drawText(160, y, u"• "_qs + words(random, random.bounded(3, 7)));
    }
    return image;
}

/// A screenshot of a spreadsheet: a grid of cells, most of them filled with figures.
QImage spreadsheet(unsigned seed) {
    QRandomGenerator random(seed);
    QImage image(1440, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 1440, 70, QColor(0xee, 0xf0, 0xf3));
    painter.setFont(fontOf("Inter", 13));
    constexpr int columns = 10;
    constexpr int width = 130;
    constexpr int height = 24;
    for (int row = 0; row < 33; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Neighbouring cells share a border. The grid spans 60 to 1360 across and 90 to 882
            // down, which fits the picture; more rows would run off its lower edge.
            const QRect cell(60 + column * width, 90 + row * height, width, height);
            painter.setPen(QColor(0xd6, 0xd9, 0xde));
            painter.drawRect(cell);
            painter.setPen(QColor(0x20, 0x20, 0x20));
            // The first row holds headings in every column. In the rows below, about seven cells
            // in ten get a figure and the others stay empty boxes.
            if (row == 0) {
                painter.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignVCenter, word(random, true));
            } else if (random.bounded(10) < 7) {
                painter.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
                                 amount(random));
            }
        }
    }
    return image;
}

/// An invoice in a serif face: a table of items whose columns are as wide as each invoice needs.
QImage invoice(unsigned seed) {
    QRandomGenerator random(seed);
    QImage image(1275, 1650, QImage::Format_RGB32);
    image.fill(QColor(0xfd, 0xfd, 0xfb));
    QPainter painter(&image);
    painter.setPen(QColor(0x1a, 0x1a, 0x1a));
    painter.setFont(fontOf("C059", 40, true));
    painter.drawText(90, 140, "INVOICE");
    painter.setFont(fontOf("C059", 20));
    painter.drawText(90, 200, "No. " + QString::number(random.bounded(1000, 9999)));
    // Drawn before the rows, so that all rows of one invoice line up. `first` is 380 to 619 and
    // `second` at most 619 + 259 = 878, which leaves the amounts at least 307 pixels up to the
    // margin at 1185.
    const int first = random.bounded(380, 620);
    const int second = first + random.bounded(140, 260);
    for (int row = 0, y = 320; row < random.bounded(5, 14); ++row, y += 44) {
        painter.drawText(90, y, words(random, random.bounded(1, 4), row == 0));
        painter.drawText(first, y, QString::number(random.bounded(1, 40)));
        painter.drawText(QRect(second, y - 24, 1185 - second, 32), Qt::AlignRight, amount(random));
        painter.drawLine(90, y + 14, 1185, y + 14);
    }
    // The rules have a fixed length: even a thirteenth row, at 320 + 12 * 44 = 848, ends above
    // 900.
    painter.drawLine(first - 16, 290, first - 16, 900);
    painter.drawLine(second - 16, 290, second - 16, 900);
    return image;
}

} // namespace

QImage statement(unsigned seed) {
    QRandomGenerator random(seed);
    QImage image(1240, 1754, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setFont(fontOf("DejaVu Sans", 34, true));
    painter.drawText(100, 150, "Monthly statement");
    painter.setFont(fontOf("DejaVu Sans", 21));
    painter.drawText(820, 150, "Account 0042-7731");
    // A braced list is evaluated from first to last, so the address lines take their numbers in
    // this order, all before the first amount.
    const std::array<QString, 4> address{
        words(random, 2, true),
        QString::number(random.bounded(1, 200)) + " " + words(random, 1, true) + " Road",
        QString::number(random.bounded(10000, 99999)) + " " + words(random, 1, true), words(random, 1, true)};
    for (std::size_t line = 0; line < address.size(); ++line) {
        painter.drawText(100, 300 + static_cast<int>(line) * 32, address[line]);
    }
    static const std::array<const char*, 12> labels{
        "Basic salary", "Overtime",  "Shift allowance", "Bonus",      "Holiday pay",  "Expenses",
        "Income tax",   "Insurance", "Pension",         "Union dues", "Student loan", "Net pay"};
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawLine(100, 520, 1140, 520);
    painter.setPen(Qt::black);
    for (std::size_t row = 0; row < labels.size(); ++row) {
        // The twelfth row lies at 580 + 11 * 56 = 1196, above the rule at 1280. One more label
        // would still fit, but a second would land at 1308, below it.
        const int y = 580 + static_cast<int>(row) * 56;
        painter.drawText(100, y, labels[row]);
        painter.drawText(QRect(800, y - 26, 340, 34), Qt::AlignRight, amount(random));
    }
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawLine(100, 1280, 1140, 1280);
    painter.setFont(fontOf("DejaVu Sans", 17));
    painter.drawText(100, 1640, "Please keep this statement for your records.");
    return image;
}

std::vector<DocumentFamily> tunedDocuments() {
    return {{"statements on one form", statement}, {"terminal screenshots", terminal}};
}

// No generator stands in both lists; one that did would no longer be held out.
std::vector<DocumentFamily> heldOutDocuments() {
    return {{"receipts", receipt},
            {"slides", slide},
            {"spreadsheet screenshots", spreadsheet},
            {"invoices", invoice}};
}

} // namespace korvane::bench
