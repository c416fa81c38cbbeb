/*
 * Drives FilePreview through real windows: a test writes a file, shows it and then looks for text,
 * colours or focus in the table window or the panel. Files are read on a thread pool, so results
 * arrive later and find is used to wait for them. The tests cover reuse of the two windows, late
 * or stuck reads, limits, files that cannot be previewed, and the keyboard. Some need root mounts
 * or a helper process.
 */
#include "previews/background_load.h"
#include "previews/file_preview.h"
#include "style/look.h"
#include "support/crafted_pictures.h"
#include "support/pictures.h"
#include "support/privileges.h"
#include "support/process.h"
#include "support/qml_test.h"
#include "support/scripted_desktop.h"
#include "support/stopped_share.h"

#include <QClipboard>
#include <QGuiApplication>

#include <sys/stat.h>

/// Qt 6.4 loses about a kilobyte with each PDF file that it cannot open.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name. The pattern hides every leak with a matching
    // frame in its stack, so a leak of our own made beneath Qt's PDF library goes unseen too.
    return "leak:libQt6Pdf";
}

namespace korvane::testing {
namespace {

using platform::FilePath;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The order of the members matters. The preview comes last and so is destroyed first, while the
// workspace it reports to and the folder it reads from still exist; warnings comes first and so
// covers the whole life of the others.
class FilePreviewTest : public ::testing::Test {
protected:
    FilePreviewTest() { style::applyLook(); }

    void show(std::string_view name, std::string_view contents) {
        preview.show(FilePath(folder.write(name, contents)));
    }
    // Dereferences the table window, which is null until a table has been shown, so call show with
    // a .csv or .tsv file first.
    [[nodiscard]] WindowDriver table() const { return WindowDriver(*preview.tableWindow()); }
    [[nodiscard]] WindowDriver panel() const { return WindowDriver(*preview.panel()); }

    FailOnWarnings warnings;
    TempFolder folder;
    RecordingWorkspace workspace;
    previews::FilePreview preview{workspace};
};

TEST_F(FilePreviewTest, SendsTablesToOneWindowAndTheRestToOnePanel) {
    show("notes", "first");
    EXPECT_EQ(preview.tableWindow(), nullptr);
    const QQuickWindow* firstPanel = preview.panel();
    show("notes.txt", "<b>second</b>");
    show("first.CSV", "stale");
    const QQuickWindow* firstTable = preview.tableWindow();
    // Waiting on the pool runs no event loop, so the read of first.CSV is over but has not reached
    // the window. Its result must be dropped once second.tsv is asked for.
    previews::poolFor(previews::Lane::preview).waitForDone();
    show("second.tsv", "a,b\t<i>c</i>");

    EXPECT_EQ(preview.panel(), firstPanel);
    EXPECT_EQ(preview.tableWindow(), firstTable);
    EXPECT_EQ(firstTable->title(), "Preview — second.tsv");
    table().find("Separated by tabs");
    // Only tabs separate here, so "a,b" stays in one cell, and the tags must appear as written
    // instead of being rendered.
    EXPECT_THAT(table().names(), IsSupersetOf({"a,b", "<i>c</i>", "Column 2", "1 rows", "2 columns"}));
    EXPECT_FALSE(table().shows("stale"));
    EXPECT_FALSE(table().shows("Preview limited"));
    panel().find("<b>second</b>");
}

TEST_F(FilePreviewTest, ANewPreviewNeverWaitsBehindOnesLeftOnAShareThatStoppedAnswering) {
    REQUIRE_ROOT_MOUNTS();
    const TempFolder source;
    // More than the lane has threads, to the table and the panel in turn.
    const int left = previews::poolFor(previews::Lane::preview).maxThreadCount() + 2;
    // Even counts go to the table and odd ones to the panel.
    const auto name = [](int count) { return std::to_string(count) + (count % 2 == 0 ? ".csv" : ".txt"); };
    for (int count = 0; count < left; ++count) {
        source.write(name(count), "a,b\n");
    }
    std::optional<StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(source.path(), folder.makeFolder("share")));
    share->stop();
    for (int count = 0; count < left; ++count) {
        preview.show(FilePath(folder / ("share/" + name(count))));
        // Each read must be stuck on the share before the next preview is shown; otherwise a newer
        // one could replace it before it ever held a thread. Since more previews begin than the
        // lane first has threads, stuck ones must not use up its room.
        ASSERT_TRUE(waitUntil([&] { return share->waiting() > count; }))
            << "preview " << count << " never began";
    }
    show("local.csv", "name,size\nfirst,1\n");
    show("local.txt", "A local note");
    table().find("first");
    panel().find("A local note");
}

TEST_F(FilePreviewTest, APageDrawnForeverIsEndedOnceThePanelCloses) {
    show("loop.pdf", pdfOfSelfListingPages());
    pid_t helper = 0;
    // There may be more than one child process, so the one that is drawing is picked out by having
    // used more than 20 ticks. The list is read again on each try, because the helper may not have
    // started yet; 0 means none was found.
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<pid_t> helpers = childProcesses();
        const auto busy =
            std::ranges::find_if(helpers, [](pid_t child) { return processorTicks(child) > 20; });
        helper = busy == helpers.end() ? 0 : *busy;
        return helper != 0;
    }));
    // The helper's tick count turns negative once the process is gone, which is what the wait
    // below looks for.
    preview.panel()->close();
    // Well before the deadline of its work would end it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return processorTicks(helper) < 0; }, 5'000));
}

TEST_F(FilePreviewTest, TableWindowOpensBeforeTheReadAndComesBackAtItsSize) {
    show("a.csv", "a");
    QQuickWindow& window = *preview.tableWindow();
    EXPECT_TRUE(window.isVisible());
    // No event loop has run since show, so the read cannot have been delivered yet. This proves
    // that the window does not wait for it.
    EXPECT_TRUE(window.property("model").value<previews::PreviewModel*>()->isLoading());
    EXPECT_EQ(window.size(), QSize(980, 640));

    window.resize(700, 500);
    // Lets the new size take effect before the window closes, as it is the size expected on
    // return.
    table().settle();
    window.close();
    show("empty.csv", "");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(700, 500));
    table().find("This file is empty");
    EXPECT_THAT(table().names(), IsSupersetOf({"0 rows", "0 columns", "Separated by commas"}));
}

TEST_F(FilePreviewTest, LargeTableIsLimitedAndItsCellsCanBeCopied) {
    // A character that carries thousands of accents shows as many as there is room for.
    QString text = QString("e\u0301").repeated(300) + ",a" + QString(u'\u0301').repeated(3'800) + "\n";
    // Each row has 30 filled fields and 200 rows are written, so both the limit of 160 rows and
    // that of 24 columns are passed.
    for (int row = 2; row <= 200; ++row) {
        for (int column = 1; column <= 30; ++column) {
            text += QString("r%1c%2,").arg(row).arg(column);
        }
        text += '\n';
    }
    show("large.csv", text.toStdString());
    const WindowDriver window = table();
    // The first cell holds 300 accented letters and shows 240, each still with its accent. In the
    // second, 3,800 accents on one letter are cut to 31.
    window.find(QString("e\u0301").repeated(240));
    window.find("a" + QString(u'\u0301').repeated(31));
    EXPECT_THAT(window.names(), IsSupersetOf({"160 rows", "First 24 columns", "Preview limited"}));

    window.tabTo("Reveal in Finder");
    window.tabTo("Rows of large.csv");
    QQuickItem& cell = window.find("r3c2");
    window.hover(cell);
    window.click(cell, Qt::RightButton);
    window.click("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "r3c2");

    // More presses than the table needs, so the current cell must stop at the last row and column,
    // r160c24, and not run past them.
    for (int step = 0; step < 30; ++step) {
        window.press(Qt::Key_PageDown);
        window.press(Qt::Key_Right);
    }
    window.find("r160c24");
    window.press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "r160c24");

    const QQuickItem& rows = window.find("Rows of large.csv");
    const auto place = [&] {
        return QPointF(rows.property("contentX").toReal(), rows.property("contentY").toReal());
    };
    // Taken in the far corner, where there is room to scroll back both up and left. One wheel step
    // of 120 then moves 60 pixels, and Shift turns the same step sideways.
    const QPointF end = place();
    window.wheel(rows, {0, 120});
    EXPECT_EQ(place(), end - QPointF(0, 60));
    window.wheel(rows, {0, 120}, {}, Qt::ShiftModifier);
    EXPECT_EQ(place(), end - QPointF(60, 60));
}

TEST_F(FilePreviewTest, WhatIsNoRegularFileIsUnavailableButCanBeRevealed) {
    const std::string target = folder.write("target", "secret");
    for (const std::string extension : {".txt", ".csv"}) {
        // Opening a pipe for reading blocks while nobody writes to it, so the preview has to
        // notice the kind of file without hanging. The link points to a readable file, and still
        // its target must not be shown.
        ASSERT_EQ(mkfifo((folder / ("pipe" + extension)).c_str(), 0600), 0);
        std::filesystem::create_symlink(target, folder / ("link" + extension));
        for (const std::string name : {"pipe", "link", "missing"}) {
            preview.show(FilePath(folder / (name + extension)));
            (extension == ".csv" ? table() : panel()).find("Preview unavailable");
        }
    }
    // The last table shown is missing.csv, so this and the two buttons below concern that file
    // alone.
    EXPECT_EQ(table().findAll("No such file or directory").size(), 2);
    table().click("Open in App");
    table().click("Reveal in Finder");
    EXPECT_THAT(workspace.opened, ElementsAre(FilePath(folder / "missing.csv")));
    EXPECT_EQ(workspace.revealed, workspace.opened);
}

TEST_F(FilePreviewTest, PanelShowsPicturesPagesOrWhatKindOfFileItIs) {
    // Samples the centre of the picture as drawn on screen. PNG keeps the colour exactly, while
    // the PDF page is only held to a hue within 2 of blue's 240.
    const auto middleOf = [&](const QString& name) {
        const QPoint centre = panel().centreOf(panel().find("Picture of " + name));
        return preview.panel()->grabWindow().pixelColor(centre);
    };
    QImage plain(40, 30, QImage::Format_RGB32);
    plain.fill(Qt::green);
    show("photo.png", encoded(plain, "png"));
    EXPECT_EQ(middleOf("photo.png"), Qt::green);
    plain.fill(Qt::blue);
    show("page.pdf", pdfOf(plain));
    EXPECT_NEAR(middleOf("page.pdf").hue(), 240, 2);

    show("damaged.pdf", "%PDF-1.4 and no more");
    panel().find("PDF document · 20 bytes");
    // Zero bytes carry no Zip signature, so the kind must come from the file's name.
    show("data.zip", std::string(12'000, '\0'));
    panel().find("Zip archive · 12 KB");
    EXPECT_TRUE(panel().shows("No preview available"));
}

TEST_F(FilePreviewTest, PanelShowsTheBeginningOfATextAndClosesOnEscapeOrSpace) {
    for (const bool clicked : {false, true}) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
            SCOPED_TRACE(std::string(key == Qt::Key_Escape ? "Escape" : "Space") +
                         (clicked ? " after a click" : ""));
            // At 18 bytes a line this makes 1,800,000 bytes, more than the panel shows; End
            // therefore reaches the end of the shown part.
            show("long.log", QString("A line of the log\n").repeated(100'000).toStdString());
            const WindowDriver window = panel();
            window.find("Preview limited");
            window.press(Qt::Key_End);
            EXPECT_TRUE(window.find("Text of long.log").property("atYEnd").toBool());
            // A click moves the focus into the text, which then sees the keys first. Home must
            // still scroll, and Escape and Space must still close the panel.
            if (clicked) {
                window.click(window.find("Text of long.log"));
                window.press(Qt::Key_Home);
                EXPECT_TRUE(window.find("Text of long.log").property("atYBeginning").toBool());
            }
            window.press(key);
            EXPECT_FALSE(window.window().isVisible()) << "after a click in the text: " << clicked;
        }
    }
}

TEST_F(FilePreviewTest, TableClosesOnEscapeOrSpaceAsThePanelDoes) {
    for (const bool clicked : {false, true}) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
            SCOPED_TRACE(std::string(key == Qt::Key_Escape ? "Escape" : "Space") +
                         (clicked ? " after a click" : ""));
            show("rows.csv", "name,size\nfirst,1\n");
            const WindowDriver window = table();
            window.find("Rows of rows.csv");
            if (clicked) {
                window.click("first");
                // Without a focused item the key press below would not test that a clicked cell
                // lets Escape and Space through.
                ASSERT_NE(window.window().activeFocusItem(), nullptr);
            }
            window.press(key);
            EXPECT_FALSE(window.window().isVisible());
        }
    }
}

TEST_F(FilePreviewTest, TheKeysScrollATableAtOnce) {
    QString text;
    for (int row = 1; row <= 100; ++row) {
        text += QString("r%1,a,b,c,d,e,f,g,h\n").arg(row);
    }
    show("rows.csv", text.toStdString());
    const WindowDriver window = table();
    const QQuickItem& rows = window.find("Rows of rows.csv");
    // Nothing is clicked or tabbed to beforehand, so the table must have the keyboard focus as
    // soon as it is shown.
    window.press(Qt::Key_PageDown);
    EXPECT_GT(rows.property("contentY").toReal(), 0);
    for (int presses = 0; presses < 10; ++presses) {
        window.press(Qt::Key_PageDown);
    }
    EXPECT_TRUE(window.shows("r100"));
}

} // namespace
} // namespace korvane::testing
