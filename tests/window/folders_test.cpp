/*
 * Tests the sheets for preferred and for excluded folders by mouse and keys: the order of the
 * rows, where the focus goes, and what outlasts the sheet. The fixture starts each test with three
 * copies in a, b and c, scanned by contents. Buttons are found by accessible names that contain
 * the folder's path, so a name follows its folder when the rows change places. The test of the
 * motion builds its own app instead of using the fixture.
 */
#include "support/running_app.h"
#include "window/window_test.h"

namespace korvane::window {
namespace {

class Folders : public WindowTest {
protected:
    Folders() {
        window->window().resize(1080, 1000);
        writeCopies({"a/copy", "b/copy", "c/copy"});
        scanContents();
    }

    void add(const Names& folders) {
        Names paths;
        std::ranges::transform(folders, std::back_inserter(paths), [&](auto& name) { return files / name; });
        // The answer has to be queued before the click, as a chooser without one is cancelled.
        dialogs.willChoose(paths);
        window->click("Add Folders…");
    }

    void openExclusions() {
        finder->ui()->setShowScanOptions(true);
        window->click(window->scrollTo("Manage exclusions"));
    }

    [[nodiscard]] QString move(std::string_view folder, const QString& direction) const {
        return "Move " + url(folder).text() + " " + direction;
    }
    [[nodiscard]] QString remove(std::string_view folder) const { return "Remove " + url(folder).text(); }
};

TEST_F(Folders, ReorderingThePreferredOnesChangesWhichCopyIsKept) {
    finder->commands()->showPreferredFolders();
    window->find("Add folders to choose where copies are kept.");
    add({"b", "c"});
    // The first row cannot go up, nor the last one down.
    EXPECT_FALSE(window->find(move("b", "up")).isEnabled());
    EXPECT_FALSE(window->find(move("c", "down")).isEnabled());
    // The first preferred folder with a copy decides, and a is not on the list.
    EXPECT_EQ(names(model->defaultKeepers()), Names{"b/copy"});

    window->click(move("c", "up"));
    EXPECT_LT(window->centreOf(window->find(remove("c"))).y(),
              window->centreOf(window->find(remove("b"))).y());
    EXPECT_TRUE(window->find(move("b", "up")).isEnabled());
    EXPECT_FALSE(window->find(move("b", "down")).isEnabled());
    window->press(Qt::Key_Return);
    window->click("Select 2 extra copies");
    // The order is now c, b, so c/copy is kept and the other two are extra.
    EXPECT_EQ(names(model->selection()), (Names{"a/copy", "b/copy"}));

    finder->commands()->showPreferredFolders();
    window->click(remove("c"));
    // With c gone, b leads again.
    EXPECT_EQ(names(model->defaultKeepers()), Names{"b/copy"});
    window->click(remove("b"));
    EXPECT_TRUE(window->shows("Add folders to choose where copies are kept."));
    window->click("Done");
    EXPECT_FALSE(model->panel());
}

TEST_F(Folders, TheFocusTravelsWithAFolderThatIsMovedByKeys) {
    finder->commands()->showPreferredFolders();
    add({"a", "b", "c"});
    window->tabTo(move("a", "down"));
    // The order goes from a, b, c to b, a, c and then to b, c, a. The second press moves a again
    // only if the focus went along with its row.
    window->press(Qt::Key_Space);
    window->press(Qt::Key_Space);
    EXPECT_THAT(model->preferredFolders(), ElementsAre(url("b"), url("c"), url("a")));

    // The focus is left on a button that removes. Return in the reopened sheet must close it and
    // still leave all three folders.
    window->tabTo(remove("b"));
    window->press(Qt::Key_Escape);
    finder->commands()->showPreferredFolders();
    window->press(Qt::Key_Return);
    EXPECT_FALSE(model->panel());
    EXPECT_EQ(model->preferredFolders().size(), 3)
        << "Return did not press the button that had the focus last";
}

TEST_F(Folders, TabTakesTheRowsInTheirNewOrderAfterAMove) {
    finder->commands()->showPreferredFolders();
    add({"a", "b"});
    window->click(move("b", "up"));
    window->tabTo(remove("b"));
    // The rows are now b, a. Leaving the last button of b must lead to the first of a, whose way
    // up is open since it is second.
    window->press(Qt::Key_Tab);
    EXPECT_EQ(window->focusedName(), move("a", "up"));
}

TEST(FoldersInMotion, RowsSlideToTheirPlacesHoweverFastTheyAreMoved) {
    const testing::TempHome home;
    const testing::FailOnWarnings warnings;
    testing::RunningApp app;
    const Names folders{home.makeFolder("a"), home.makeFolder("b"), home.makeFolder("c")};
    app.startScan(folders);
    ASSERT_TRUE(testing::waitUntil([&] { return !app.model.busy(); }));
    app.dialogs.willChoose(folders);
    app.model.choosePreferredFolder();
    app.finder.commands()->showPreferredFolders();
    const auto heights = [&](const Names& names) {
        std::vector<int> found;
        for (const std::string& name : names) {
            found.push_back(
                app.window.centreOf(app.window.find("Remove " + FilePath(home / name).text())).y());
        }
        return found;
    };
    // The heights at rest, from top to bottom, are what the rows must come back to in their new
    // order.
    const std::vector<int> places = heights({"a", "b", "c"});

    app.window.tabTo("Move " + FilePath(home / "a").text() + " down");
    // Nothing waits for the first slide to end before the second move. The order ends as b, c, a.
    app.window.press(Qt::Key_Space);
    app.window.press(Qt::Key_Space);
    EXPECT_TRUE(testing::waitUntil([&] { return heights({"b", "c", "a"}) == places; }));
}

TEST_F(Folders, AnExclusionSurvivesARestart) {
    openExclusions();
    window->find("No folders excluded yet.");
    add({"a", "b"});
    // Only b stays excluded, which is why b/copy alone is missing after the restart.
    window->click(remove("a"));
    window->press(Qt::Key_Return);
    EXPECT_FALSE(finder->ui()->showExcluded());

    restart();
    // The fixture's constructor does not run again, so its size and scan are repeated here.
    window->window().resize(1080, 1000);
    scanContents();
    EXPECT_EQ(names(), (Names{"a/copy", "c/copy"}));
    openExclusions();
    EXPECT_FALSE(window->shows(remove("a")));

    window->tabTo(remove("b"));
    window->press(Qt::Key_Space);
    EXPECT_TRUE(window->shows("No folders excluded yet."));
    window->press(Qt::Key_Return);
    EXPECT_FALSE(finder->ui()->showExcluded());
}

TEST_F(Folders, TellsInTheSheetThatExclusionsWereNotSaved) {
    // Writing below the path of the settings file makes a folder of that path, so the file cannot
    // be saved there. The exclusion still shows in the list.
    home.write(std::string(exclusionsFile) + "/in the way", "");
    openExclusions();
    add({"a"});
    EXPECT_TRUE(window->shows(remove("a")));
    EXPECT_EQ(window->findAll(model->settingsWarning().value()).size(), 2) << "in the sheet and behind it";
}

} // namespace
} // namespace korvane::window
