/*
 * Builds the files that the scenes scan, with contents computed rather than stored, so they come
 * out alike on every run. The helpers make a table, a text, drawn landscapes and filler bytes;
 * makeSampleFiles writes each to one or more places. Files written by one put call are identical
 * copies, and pairs that share just a name or a motif come from separate calls.
 */
#include "sample_files.h"

#include "support/pictures.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>

#include <cmath>

namespace korvane::screenshots {
namespace {

using testing::encoded;

std::string expenses() {
    const QStringList payees{"Corner Bakery", "City Transit", "Lindqvist & Daughters", "Café Zéphyr",
                             "Northside Books"};
    const QStringList categories{"Groceries", "Travel", "Repairs", "Eating out", "Books"};
    // The rows are joined with plain commas, so a note that holds a comma or a line break brings
    // its own quotes. Seven notes against five payees means that a combination comes back after 35
    // rows.
    const QStringList notes{"",
                            "Monthly pass",
                            "\"New hinges for the kitchen cupboards, fitted the same day; the second half is "
                            "due once the doors are painted\"",
                            "\"Lunch with Ana\nand Tomás\"",
                            "",
                            "Paid in cash",
                            ""};
    QString table = "Date,Payee,Amount,Note,Category\n";
    for (int row = 0; row < 200; ++row) {
        // The remainder scatters the amounts between 4.50 and 94.49 without chance: row 0 gives
        // 4.50, row 1 gives 4.5 + 37.19 = 41.69, and row 3 gives 4.5 + 21.57 = 26.07, as 11157 %
        // 9000 is 2157.
        table +=
            QStringList{QDate(2024, 1, 2).addDays(row).toString(Qt::ISODate), payees[row % payees.size()],
                        QString::number(4.5 + (row * 3719 % 9000) / 100.0, 'f', 2), notes[row % notes.size()],
                        categories[row % categories.size()]}
                .join(',') +
            '\n';
    }
    return table.toStdString();
}

std::string packingList() {
    return "Packing list\n============\n\nFor the night train\n  - Tickets and passports\n  - Two books "
           "each\n"
           "  - Something for breakfast\n\nFor the coast\n  - Boots, and socks to spare\n  - The good map\n"
           "  - Camera, charger, memory cards\n\nLeave the key with the neighbours.\n";
}

/// A low sun behind five ridges, whose shapes the seed decides.
QImage landscape(int seed, const QColor& sky, const QColor& haze, const QColor& ground) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient light(0, 0, 0, 700);
    light.setStops({{0, sky}, {1, haze}});
    painter.fillRect(image.rect(), light);
    painter.setBrush(QColor(255, 248, 220));
    // The seed moves the sun sideways: seed 1 puts its centre at 300 + 700 = 1000, seed 2 at 300 +
    // 1400 % 1100 = 600.
    painter.drawEllipse(QPoint(300 + seed * 700 % 1100, 330), 110, 110);

    for (int ridge = 1; ridge <= 5; ++ridge) {
        // Starts with the two bottom corners, right then left, so that the crest, drawn from left
        // to right, closes the shape.
        QPolygonF outline{{1600, 1200}, {0, 1200}};
        for (int x = 0; x <= 1600; x += 8) {
            // The crests lie around 545 for the first ridge and 1045 for the fifth, and swing by
            // at most 80 + 26 = 106, so even the lowest stays above the bottom edge at 1200.
            const double along = x / 260.0 + seed * ridge * 1.7;
            outline << QPointF(x,
                               420 + ridge * 125 + 80 * std::sin(along) + 26 * std::sin(along * 2.9 + ridge));
        }
        QColor shade = ground;
        // Opacity grows from 0.25 to 0.61, so the nearer ridges, painted later, look darker.
        shade.setAlphaF(0.16F + 0.09F * static_cast<float>(ridge));
        painter.setBrush(shade);
        painter.drawPolygon(outline);
    }
    return image;
}

/// Bytes that no other call with another `fill` gives, and that are no text.
std::string binary(std::size_t size, char fill) {
    // The size must be at least 1, since size - 1 would wrap round at zero.
    return '\0' + std::string(size - 1, fill);
}

} // namespace

void makeSampleFiles(const testing::TempFolder& home) {
    QDateTime modified(QDate(2024, 3, 9), QTime(9, 41));
    const auto put = [&](const std::string& contents, std::initializer_list<std::string_view> places) {
        for (const std::string_view place : places) {
            QFile file(QString::fromStdString(home.write(place, contents)));
            // The date runs on through all calls of put, 9 days, 9 hours and 17 minutes per file,
            // so no two files share one. Adding a file shifts the dates of those after it.
            modified = modified.addSecs(811'020);
            // Setting the time needs an open file, and Append opens it without emptying it.
            file.open(QIODevice::Append);
            file.setFileTime(modified, QFile::FileModificationTime);
        }
    };

    put(binary(2'400'000, 'a'), {"Documents/Work/Annual report.pdf", "Downloads/Annual report.pdf",
                                 "Backup/2024/Work/Annual report.pdf"});
    put(binary(18'700'000, 'b'), {"Downloads/Conference talk.mp4", "Backup/2024/Talks/Conference talk.mp4"});
    put(binary(5'100'000, 'c'), {"Downloads/Floor plans.zip", "Documents/House/Floor plans (final).zip"});
    put(expenses(), {"Documents/Household/Expenses 2024.csv", "Backup/2024/Household/Expenses 2024.csv"});
    put(packingList(), {"Documents/Travel/Packing list.txt", "Backup/2024/Travel/Packing list.txt"});
    put("Call the plumber.\n", {"Documents/Notes.txt"});
    put("Water the tomatoes.\n", {"Backup/2023/Notes.txt"});

    const QImage sunset = landscape(1, {96, 88, 176}, {255, 190, 140}, {38, 28, 84});
    put(encoded(sunset, "jpeg"), {"Pictures/Holiday/Sunset.jpg", "Backup/2024/Pictures/Sunset.jpg"});
    // Half the width and stronger compression give other bytes for the same motif, a similar photo
    // rather than a copy.
    put(encoded(sunset.scaledToWidth(800), "jpeg", 60), {"Downloads/Sunset (small).jpg"});
    const QImage hills = landscape(2, {92, 168, 230}, {226, 242, 226}, {18, 84, 58});
    put(encoded(hills, "jpeg"), {"Pictures/Hills.jpg"});
    put(encoded(hills, "png"), {"Pictures/Edited/Hills.png"});

    put(binary(310'000, 'd'), {"Music/Morning.ogg"});
    put(binary(420'000, 'e'), {"Music/Evening.ogg"});
}

} // namespace korvane::screenshots
