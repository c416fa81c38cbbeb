// What the one scrolling page of the window shows, and that it holds still while it is used.
#include "support/pictures.h"
#include "window/window_test.h"

#include <QQmlProperty>
#include <QSignalSpy>

namespace korvane::window {
namespace {

// `contents` is the mode with neither scan flag set; the other two set one flag each.
enum class Mode { sameName, contents, photos };

class Page : public WindowTest {
protected:
    /// Groups of two copies each, the first with `copiesInFirst`, found in the mode and shown in a window of
    /// the size.
    void showResults(Mode mode, QSize size, int groups = 25, int copiesInFirst = 2) {
        window->window().resize(size);
        // A folder of its own for each call, so that a later call in the same test does not scan
        // the files of an earlier one. The counter goes up before use, so the first folder is
        // "scan 1/", and checkbox() reads the same counter to name files of the latest scan.
        const std::string folder = "scan " + std::to_string(++scans_) + "/";
        for (int group = 0; group < groups; ++group) {
            const std::string contents = mode == Mode::photos
                                             ? testing::encoded(testing::scene(group, {160, 120}), "PNG")
                                             : "contents " + std::to_string(group);
            // Only group 0 heeds `copiesInFirst`. With 25 groups and 3 copies there, group 0 has 2
            // extra copies and each of the other 24 has 1.
            for (int copy = 0; copy < (group == 0 ? copiesInFirst : 2); ++copy) {
                files.write(folder + std::to_string(100 + copy) + "/file " + std::to_string(group) +
                                (mode == Mode::photos ? ".png" : ""),
                            contents);
            }
        }
        model->selectScanMode(/*sameName=*/mode == Mode::sameName, /*similarPhotos=*/mode == Mode::photos);
        scan({files / folder});
        // Matching names alone offer no extra copies to select, so this mode also needs the
        // comparison before it shows what the tests look for.
        if (mode == Mode::sameName) {
            window->click("Compare Contents");
            settle();
        }
    }

    [[nodiscard]] QQuickItem& page() const { return window->find("Scan and results"); }

    /// The buttons of the group list that are wholly in sight.
    [[nodiscard]] int rowsInSight() const {
        int rows = 0;
        const auto* content = window->find("Result groups").property("contentItem").value<QQuickItem*>();
        // The content item may hold children that are not rows. Only those with a `chosen`
        // property count, and cardsInSight() tells its cards by `path` in the same way.
        for (const QQuickItem* row : content->childItems()) {
            rows += row->property("chosen").isValid() && row->isVisible() && isInSight(*row) ? 1 : 0;
        }
        return rows;
    }

    /// The file cards that are wholly in sight.
    [[nodiscard]] int cardsInSight() const {
        QQuickItem& list = window->find("Files of the group");
        int cards = 0;
        const auto* content = list.property("contentItem").value<QQuickItem*>();
        for (QQuickItem* card : content->childItems()) {
            cards += card->property("path").isValid() && card->isVisible() && isInSight(*card) ? 1 : 0;
        }
        return cards;
    }

    [[nodiscard]] bool inSight(const QString& name) const { return isInSight(window->find(name)); }
    [[nodiscard]] QString checkbox(const std::string& name) const {
        return "Select " + url("scan " + std::to_string(scans_) + "/" + name).text();
    }

private:
    int scans_ = 0;
};

TEST_F(Page, ResultsArriveInSightWithTheSummaryAndTheFooter) {
    struct Case {
        Mode mode;
        QSize size;
        int rows;
        int cards;
        const char* mainButton;
    };
    // The rows and cards are minimums. A null button means that none is checked for that case;
    // elsewhere the 25 is one extra copy from each of 25 groups of two.
    const std::vector<Case> cases{
        {Mode::sameName, {1080, 700}, 4, 2, "Select 25 extra copies"},
        {Mode::contents, {1080, 700}, 4, 2, "Select 25 extra copies"},
        {Mode::photos, {1080, 700}, 4, 2, nullptr},
        {Mode::sameName, {840, 560}, 2, 1, nullptr},
        {Mode::contents, {840, 560}, 2, 1, nullptr},
        {Mode::photos, {840, 560}, 2, 1, nullptr},
    };
    // The window and model are shared by all the cases, so each set of results after the first
    // arrives where earlier ones were already on show.
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.size.width()) + " x " + std::to_string(each.size.height()) +
                     ", mode " + std::to_string(int(each.mode)));
        showResults(each.mode, each.size);
        EXPECT_GE(rowsInSight(), each.rows);
        EXPECT_GE(cardsInSight(), each.cards);
        EXPECT_TRUE(inSight("Review Selection…"));
        if (each.mainButton != nullptr) {
            EXPECT_TRUE(inSight(each.mainButton));
        }
    }
}

TEST_F(Page, StaysWithTheResultsThroughAComparisonARescanAndAMove) {
    // Three copies in the first group leave 2 extra ones, which is the 2 in the button labels and
    // the receipt below.
    showResults(Mode::sameName, {1080, 700}, 25, 3);
    // Both halves are needed: the groups must be in sight, and the mode chooser must have been
    // scrolled out of it.
    const auto showsResults = [&] { return inSight("Groups") && !inSight("Choose how to find copies"); };
    EXPECT_TRUE(showsResults()) << "after the comparison";

    window->press(Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(showsResults()) << "after a rescan";

    // The rescan matched by name again, so the contents have to be compared anew before extra
    // copies can be added.
    window->click("Compare Contents");
    window->click("Add 2 extra copies");
    window->click("Review 2 Files…");
    window->click(window->whenEnabled(*window->findAll("Move to Trash").last()));
    settle();
    window->find("Moved 2 of 2 files to Trash.");
    EXPECT_TRUE(showsResults()) << "after a move";
}

TEST_F(Page, StaysWithTheResultsWhileTheWindowIsResized) {
    showResults(Mode::contents, {1080, 700});
    const auto showsResults = [&] { return inSight("Groups") && !inSight("Choose how to find copies"); };
    ASSERT_TRUE(showsResults());
    // Each size starts from the one before, so the window grows, shrinks below its first size and
    // then grows past all of them.
    for (const QSize size : {QSize(1080, 1000), QSize(840, 560), QSize(1400, 1100)}) {
        window->window().resize(size);
        settle();
        EXPECT_TRUE(showsResults()) << size.width() << " x " << size.height();
    }
}

TEST_F(Page, AListsScrollBarReachesItsEndAboveTheFooter) {
    showResults(Mode::contents, {1080, 700});
    // Back to the top of the page, where the mode chooser shows again, before the list's own bar
    // is tried.
    QQmlProperty(&page(), "contentY").write(0);
    settle();
    ASSERT_TRUE(inSight("Choose how to find copies"));

    QQuickItem& list = window->find("Result groups");
    QQuickItem* bar = nullptr;
    for (QQuickItem* child : list.childItems()) {
        // A vertical bar is taller than it is wide, which sets it apart from a horizontal one.
        // `bar` stays null if there is none.
        bar = child->inherits("QQuickScrollBar") && child->height() > child->width() ? child : bar;
    }
    ASSERT_NE(bar, nullptr);
    QQuickItem& handle = *bar->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(isInSight(handle));
    const QPoint grip = window->centreOf(handle);
    // Only the top edge is used, so mapping a one-pixel square at the button's corner is enough.
    const QRectF footer = window->find("Review Selection…").mapRectToScene({0, 0, 1, 1});
    QTest::mousePress(&window->window(), Qt::LeftButton, {}, grip);
    // The pointer goes down in steps of 10 and is released 40 below the button's top. From a grip
    // at 400 and a top at 600, it moves through 400, 410 and so on to 630, and lets go at 640.
    for (int y = grip.y(); y < int(footer.top()) + 40; y += 10) {
        QTest::mouseMove(&window->window(), {grip.x(), y});
    }
    QTest::mouseRelease(&window->window(), Qt::LeftButton, {}, {grip.x(), int(footer.top()) + 40});
    settle();
    EXPECT_TRUE(isInSight(handle));
    EXPECT_TRUE(inSight("file 24")) << "the last group";
}

TEST_F(Page, ASelectionChangeMovesNothingUnderThePointer) {
    showResults(Mode::sameName, {1080, 700}, 9);
    window->click("Select 9 extra copies");
    // Counts changes of the page's height during the clicks, including one that is undone before
    // the positions are compared.
    QSignalSpy resized(&page(), SIGNAL(heightChanged()));
    // Each box is clicked twice, once to change it and once to change it back, so the selection
    // ends at 9 files again.
    for (const char* name : {"100/file 0", "101/file 0", "101/file 0", "100/file 0"}) {
        QQuickItem& box = window->find(checkbox(name));
        const QPoint place = window->centreOf(box);
        window->click(box);
        EXPECT_EQ(window->centreOf(box), place) << name;
    }
    EXPECT_EQ(resized.count(), 0);
    EXPECT_TRUE(window->shows("9 files selected"));
}

TEST_F(Page, AScanSettingThatIsUsedStaysWhereItWas) {
    showResults(Mode::contents, {1080, 700});
    window->click(window->scrollTo("Advanced scan settings"));
    // Each setting comes twice in a round, so it is tried in both directions and is back as it was
    // when the round by keys begins.
    const char* const names[] = {
        "Watch these folders while Korvane is open", "Include hidden and system items",
        "Watch these folders while Korvane is open", "Include hidden and system items"};
    for (const bool byKeys : {false, true}) {
        for (const char* name : names) {
            QQuickItem& control = window->scrollTo(name);
            if (byKeys) {
                window->tabTo(name);
            }
            // Read only after scrollTo() and tabTo(), as both may move the page; what is compared
            // is the effect of using the control alone.
            const QPoint place = window->centreOf(control);
            byKeys ? window->press(Qt::Key_Space) : window->click(control);
            settle();
            EXPECT_EQ(window->centreOf(control), place) << name << (byKeys ? " by the keys" : "");
        }
    }
}

TEST_F(Page, AScansCancelAndFoldersAreInSightUnderTheAdvancedSettings) {
    window->window().resize(840, 560);
    for (const char* name : {"a", "b"}) {
        // Two files of the same size, 500 GB each, give a contents scan far more to read than it
        // can finish while the checks below run.
        std::filesystem::resize_file(files.write(name, ""), 500'000'000'000);
    }
    scan();
    window->click("Advanced scan settings");
    model->selectScanMode(/*sameName=*/false);
    // No settle() follows, because Cancel has to be looked for while the scan is still running.
    window->press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(inSight("Cancel"));
    EXPECT_TRUE(inSight(QString::fromStdString(files.path())));
    window->click("Cancel");
}

TEST_F(Page, ABannerThatAppearsComesIntoSight) {
    showResults(Mode::contents, {840, 560});
    model->setWatchingSelectedFolders(true);
    // The content's height less the page's own is the furthest scroll position, so the page stands
    // at its end when the banner appears.
    QQmlProperty(&page(), "contentY").write(page().property("contentHeight").toReal() - page().height());
    // "scan 1" is the folder made by the only showResults() call of this test, so the new file
    // lands inside a watched folder.
    files.write("scan 1/new/file", "");
    EXPECT_TRUE(inSight("Selected folders changed"));
}

} // namespace
} // namespace korvane::window
