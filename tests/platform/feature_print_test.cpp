/*
 * Checks that the prints of two pictures lie within `sameness` when one is a copy of the other,
 * and beyond it when they differ. The helpers draw pictures from fixed seeds or values and pass
 * them through JPEG and a file before decoding, so the prints carry real compression losses. The
 * tests then compare the prints pair by pair. The last test leaves files and prints aside and
 * compares the underlying details directly, with and without a limit.
 */
#include "platform/prints/detail.h"
#include "platform/prints/feature_print.h"

#include "platform/images/image_decoder.h"
#include "support/pictures.h"
#include "support/qt_testing.h"

#include <QPainter>
#include <QRandomGenerator>

namespace korvane::platform {
namespace {

using testing::encoded;
using testing::lettersOf;
using testing::pageOfText;
using testing::scene;

constexpr float sameness = FeaturePrint::sameness;

FeaturePrint printOfFile(const std::string& bytes) {
    // The callback decodes the same file a second time, at its own size, so the folder must live
    // until `of` has returned.
    const testing::TempFolder folder;
    const FilePath path(folder.write("image", bytes));
    return FeaturePrint::of(
               decodeImage(path, FeaturePrint::sourceSide).value(),
               [&] { return std::optional(decodeImage(path, FeaturePrint::pageSourceSide).value()); })
        .value();
}

FeaturePrint printOf(const QImage& image, int quality = 90) {
    return printOfFile(encoded(image, "jpeg", quality));
}

void expectAllApart(const std::vector<QImage>& images) {
    std::vector<FeaturePrint> prints;
    for (const QImage& image : images) {
        // This reference points into the vector and holds only until the next emplace_back. Every
        // pair is met once: 32 pictures make 32 * 31 / 2 = 496 comparisons.
        const FeaturePrint& print = prints.emplace_back(printOf(image));
        for (std::size_t earlier = 0; earlier + 1 < prints.size(); ++earlier) {
            EXPECT_GT(print.distanceTo(prints[earlier]), sameness) << earlier << " and " << prints.size() - 1;
        }
    }
}

/// One colour with some grain, and lighter by `slope` on the right than on the left.
QImage wall(QColor colour, int slope, unsigned seed = 1) {
    QRandomGenerator random(seed);
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The division is in whole numbers: with a slope of 12 the lift runs from 0 to 12 *
            // 319 / 320 = 11, plus 0 to 4 of grain. Nothing clamps the channels, so a base of 0xee
            // = 238 reaches at most 253; past 255 a channel would wrap round in qRgb.
            const int lift = slope * x / image.width() + random.bounded(5);
            image.setPixel(x, y, qRgb(colour.red() + lift, colour.green() + lift, colour.blue() + lift));
        }
    }
    return image;
}

/// A statement on a form: the same labels on each, and an address and amounts of its own.
QImage form(unsigned seed) {
    // All the text is drawn from this one generator, so adding or reordering a draw changes
    // everything after it for the same seed.
    QRandomGenerator random(seed);
    QImage image(620, 877, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(11);
    painter.setFont(font);
    for (int line = 0; line < 4; ++line) {
        painter.drawText(50, 150 + line * 16, lettersOf(random, random.bounded(12, 30)));
    }
    for (int row = 0; row < 12; ++row) {
        painter.drawText(50, 290 + row * 28, u"Row label %1"_qs.arg(row));
        painter.drawText(QRect(400, 278 + row * 28, 170, 16), Qt::AlignRight,
                         QString::number(random.bounded(100000) / 100.0, 'f', 2));
    }
    return image;
}

/// A dark screen that shows a line of words at its very top, and nothing else.
QImage screen(unsigned seed) {
    QRandomGenerator random(seed);
    QImage image(960, 540, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x20, 0x28));
    QPainter painter(&image);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Qt::lightGray);
    // The baseline is only 10 pixels down, so a print that ignored the edge of the picture would
    // find all these screens equal.
    painter.drawText(4, 10, lettersOf(random, random.bounded(20, 60)));
    return image;
}

/// A till receipt of twenty lines, on a long narrow strip, where only the price on one line is `cents`.
QImage receipt(int cents) {
    QImage image(360, 1100, QImage::Format_RGB32);
    image.fill(QColor(0xf3, 0xf0, 0xe8));
    QPainter painter(&image);
    painter.setPen(QColor(0x3a, 0x3a, 0x40));
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(18);
    painter.setFont(font);
    for (int line = 0; line < 20; ++line) {
        const int y = 80 + line * 48;
        painter.drawText(30, y, u"ITEM %1"_qs.arg(line + 1));
        const int price = line == 12 ? cents : 120 + 347 * line;
        painter.drawText(QRect(180, y - 20, 150, 26), Qt::AlignRight, QString::number(price / 100.0, 'f', 2));
    }
    return image;
}

// Every pair counts, because a photo joins a group only when it is close to all of its members.
TEST(FeaturePrint, AllCopiesOfAPhotoAreCloseToEachOther) {
    for (const unsigned seed : {1, 2, 3}) {
        std::vector<std::pair<std::string, FeaturePrint>> prints;
        prints.emplace_back("original", printOf(scene(seed)));
        for (const testing::PhotoCopy& copy : testing::copiesOf(scene(seed))) {
            FeaturePrint print = printOfFile(copy.bytes);
            // A copy joins the list only after this loop, so it meets the original and every
            // earlier copy but never itself.
            for (const auto& [name, earlier] : prints) {
                EXPECT_LE(print.distanceTo(earlier), sameness)
                    << seed << ": " << copy.name << " and " << name;
            }
            prints.emplace_back(copy.name, std::move(print));
        }
    }
}

TEST(FeaturePrint, SomeoneWhoMovedDoesNotBreakABurst) {
    const auto withFigureAt = [](int x) {
        QImage image = scene(4);
        // The temporary painter ends with this statement, before the image is encoded. At 250 and
        // 330 a figure 70 wide does not overlap its other place, so the two pictures differ in
        // both places.
        QPainter(&image).drawImage(x, 200, scene(5, {70, 160}));
        return printOf(image);
    };
    EXPECT_LE(withFigureAt(250).distanceTo(withFigureAt(330)), sameness);
}

TEST(FeaturePrint, DifferentScenesAreApart) {
    // The loop below adds scene(0) itself, so its mirror image and its copy with red and blue
    // swapped must be apart from it as well as from each other.
    std::vector<QImage> scenes{scene(0).mirrored(true, false), scene(0).rgbSwapped()};
    for (unsigned seed = 0; seed < 30; ++seed) {
        scenes.push_back(scene(seed));
    }
    expectAllApart(scenes);
}

TEST(FeaturePrint, PagesOfOneLayoutAreToldApartByTheirWords) {
    // Full pages, pages of three lines, and forms of which only a third differs.
    std::vector<QImage> pages;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        // Each seed gives a full page, the same page blanked from 145 down, and page 0 with a
        // strip of this one, 300 high, laid over it. Painting on the vector's copies leaves `page`
        // as it was, since a QImage detaches when it is written to.
        const QImage page = pageOfText(seed);
        pages.push_back(page);
        QPainter(&pages.emplace_back(page)).fillRect(0, 145, page.width(), page.height(), Qt::white);
        QPainter(&pages.emplace_back(pageOfText(0))).drawImage(0, 405, page, 0, 405, page.width(), 300);
    }
    expectAllApart(pages);

    const QImage smaller = pageOfText(1).scaledToHeight(550, Qt::SmoothTransformation);
    EXPECT_LE(printOf(smaller, 50).distanceTo(printOf(pageOfText(1))), sameness);
}

TEST(FeaturePrint, PagesAndScreensAreToldApartByTheirWordsEvenInTheMargin) {
    for (const auto make : {form, screen}) {
        std::vector<QImage> pages;
        for (unsigned seed = 1; seed <= 6; ++seed) {
            pages.push_back(make(seed));
        }
        expectAllApart(pages);

        const QImage page = make(1);
        const QImage half = page.scaled(page.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(printOf(half).distanceTo(printOf(page, 50)), sameness);
    }
}

TEST(FeaturePrint, ReceiptsThatDifferInOnePriceAreApart) {
    std::vector<QImage> receipts;
    // 12.49 differs from each of 12.89, 17.49 and 32.49 in a single digit, so one changed digit
    // has to be enough.
    for (const int cents : {1249, 1289, 1749, 3249}) {
        receipts.push_back(receipt(cents));
    }
    expectAllApart(receipts);

    const QImage half = receipts.front().scaled(180, 550, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(printOf(half, 50).distanceTo(printOf(receipts.front())), sameness);
}

TEST(FeaturePrint, FlatPicturesGoByTheirColour) {
    for (const int slope : {0, 12}) {
        std::vector<QImage> walls;
        // The last three are equally bright.
        for (const QRgb colour : {0x000000, 0x202020, 0xeeeeee, 0xeeeed0, 0x808080, 0xc06080, 0x40a080}) {
            // With the usual weights of 0.299, 0.587 and 0.114, the last three colours come to
            // about 128.0, 128.4 and 127.6, so only their hue can tell them apart.
            walls.push_back(wall(colour, slope));
        }
        expectAllApart(walls);
    }
    EXPECT_LE(printOf(wall(0x4080c0, 0, 1)).distanceTo(printOf(wall(0x4080c0, 0, 2), 50)), sameness);
}

/// The brightness of the picture, squeezed into the square of a detail.
prints::Luma lumaOf(const QImage& image) {
    const QImage square =
        image.scaled(prints::lumaSide, prints::lumaSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    return prints::Luma::of([&](int x, int y) { return prints::lumaOf(square.pixel(x, y)); });
}

// A comparison that stops once the dissent is sure to pass its limit must decide every pair as the whole
// comparison does, and give the same figure where it does not stop.
TEST(FeaturePrint, ADetailComparisonThatStopsEarlyDecidesAsTheWholeOne) {
    std::vector<prints::Detail> details;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const QImage photo = scene(seed);
        details.emplace_back(lumaOf(photo));
        details.emplace_back(lumaOf(photo.copy(6, 4, 628, 472)));
        QImage grainy = photo;
        QPainter(&grainy).fillRect(300, 200, 60, 120, Qt::darkGray);
        details.emplace_back(lumaOf(grainy));
        details.emplace_back(lumaOf(pageOfText(seed)));
        details.emplace_back(lumaOf(form(seed)));
    }
    int stopped = 0;
    int kept = 0;
    for (std::size_t first = 0; first < details.size(); ++first) {
        // Both orders are tried, and each detail against itself: five details for each of three
        // seeds make 225 pairs, each under two limits.
        for (std::size_t second = 0; second < details.size(); ++second) {
            const auto whole = details[first].compare(details[second]);
            for (const float limit : {0.15F, 0.4F}) {
                const auto bounded = details[first].compare(details[second], limit);
                if (whole.dissent > limit) {
                    EXPECT_GT(bounded.dissent, limit) << first << " and " << second;
                    // A figure that differs from the whole one is the sign that the comparison
                    // broke off. It may be any value, as long as it is still above the limit.
                    stopped += bounded.dissent != whole.dissent ? 1 : 0;
                } else {
                    // A detail compared with itself is not counted, so that `kept` shows that two
                    // different pictures also came in under a limit.
                    kept += first != second ? 1 : 0;
                    EXPECT_EQ(bounded.dissent, whole.dissent) << first << " and " << second;
                    EXPECT_EQ(bounded.evidence, whole.evidence) << first << " and " << second;
                }
            }
        }
    }
    EXPECT_GT(stopped, 0) << "no comparison stopped early";
    EXPECT_GT(kept, 0) << "no two pictures were alike";
}

} // namespace
} // namespace korvane::platform
