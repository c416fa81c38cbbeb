// The real window, used by mouse and keys, from choosing a folder to the receipt.
#include "previews/file_preview.h"
#include "support/screen_reader.h"
#include "window/window_test.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>

namespace korvane::window {
namespace {

// Gives each test the same roomy window to begin with. Tests about small windows resize it
// themselves before they scan.
class MainRoad : public WindowTest {
protected:
    MainRoad() { window->window().resize(1080, 1000); }

    // The name of a checkbox contains the file's full path, so it tells apart copies that share a
    // filename.
    [[nodiscard]] QString checkbox(std::string_view name) const { return "Select " + url(name).text(); }
    // Reads the control's own state. An item without a "checked" property also reads as not
    // ticked, so a false result alone doesn't prove that the name belongs to a checkbox.
    [[nodiscard]] bool isTicked(const QString& name) const {
        return window->find(name).property("checked").toBool();
    }
    [[nodiscard]] QString chosenGroup() const { return finder->groupDetail()->name(); }

    // Writes empty files called "file 0", "file 1" and so on, with each copy in a folder of its
    // own, numbered from 100. scanMany(2, 40) puts "file 0" in folders 100 to 139 and "file 1" in
    // 100 and 101. All the folder numbers have three digits, so they sort the same way as text and
    // as numbers.
    void scanMany(int groups, int filesInFirst) {
        for (int group = 0; group < groups; ++group) {
            for (int copy = 0; copy < (group == 0 ? filesInFirst : 2); ++copy) {
                files.write(std::to_string(100 + copy) + "/file " + std::to_string(group), "");
            }
        }
        scan();
    }
};

TEST_F(MainRoad, ScanCompareFilterSortSelectReviewMove) {
    // The sizes and names pull in opposite directions: "also" comes first by name, while "big" has
    // 9000 extra bytes against 5. The order checked after sorting can therefore come only from the
    // size.
    writeCopies({"a/big", "b/big"}, std::string(9000, 'b'));
    writeCopies({"a/also", "b/also"}, "small");
    files.write("a/unlike", "1");
    files.write("b/unlike", "2");

    dialogs.willChoose({files.path()});
    window->press(Qt::Key_O, Qt::ControlModifier);
    window->find("3 groups · 6 locations");
    EXPECT_EQ(window->window().title(), "Korvane — " + QString::fromStdString(files.path()));

    window->click("Compare Contents");
    window->click("Only show filenames with identical copies");
    EXPECT_FALSE(window->shows("unlike"));

    window->click("Name or folder path");
    // The "x" makes the filter match nothing. Taking it away leaves "BIG", which finds "big"
    // whatever the case. The filter is then emptied so that "also" is back for the sorting.
    window->type("BIGx");
    EXPECT_TRUE(window->shows("No files match your filters"));
    window->press(Qt::Key_Backspace);
    EXPECT_EQ(chosenGroup(), "big");
    window->press(Qt::Key_A, Qt::ControlModifier);
    window->press(Qt::Key_Backspace);

    window->click("Sort groups");
    window->click("Largest extra size");
    EXPECT_LT(window->centreOf(window->find("big")).y(), window->centreOf(window->find("also")).y());

    // The first copy of the group is kept and the other is ticked, so a/big stays on the disk to
    // the end.
    window->click("Add 1 extra copy");
    EXPECT_TRUE(isTicked(checkbox("b/big")));
    window->click("Reveal");
    EXPECT_THAT(workspace.revealed, ElementsAre(url("a/big")));

    window->click("Select 2 extra copies");
    window->click("Review 2 Files…");
    window->find("Move 2 files to Trash?");
    // Return must not stand in for the button that moves files: the review is still open
    // afterwards.
    window->press(Qt::Key_Return);
    EXPECT_EQ(finder->panel(), FinderPresenter::Panel::Review);
    // Other items in the sheet carry the same words. The button is the last of them, and it is
    // clicked once it takes input.
    window->click(window->whenEnabled(*window->findAll("Move to Trash").last()));

    window->find("Moved 2 of 2 files to Trash.");
    EXPECT_TRUE(exists("a/big") && exists("a/also") && exists("b/unlike"));
    EXPECT_FALSE(exists("b/big") || exists("b/also"));
}

TEST_F(MainRoad, AnUnverifiedMoveNeedsAnAcknowledgementEachTime) {
    const QString acknowledgement = "I understand these files have no verified copy kept";
    writeCopies({"a/x", "b/x"});
    scan();
    // Both copies are ticked after a scan that compared no contents, so nothing known to be the
    // same is left behind.
    window->click(checkbox("a/x"));
    window->click(checkbox("b/x"));

    window->click("Review 2 Files…");
    window->click(acknowledgement);
    // Even with the box ticked, Return away from the button moves nothing. Escape then closes the
    // sheet, and opening it again must start with the box empty.
    window->press(Qt::Key_Return);
    window->press(Qt::Key_Escape);
    EXPECT_FALSE(window->shows(acknowledgement) || model->busy());

    window->click("Review 2 Files…");
    EXPECT_FALSE(isTicked(acknowledgement));
    // This click comes before the box is ticked and has to do nothing. The sheet must still be
    // open for the steps that follow.
    window->click("Move All Selected to Trash");
    window->click(acknowledgement);
    window->whenEnabled("Move All Selected to Trash");
    window->tabTo("Move All Selected to Trash");
    window->press(Qt::Key_Return);
    settle();
    EXPECT_FALSE(exists("a/x") || exists("b/x"));
}

TEST_F(MainRoad, NeitherTheClicksNorTheKeysThatOpenAReviewMoveAnything) {
    writeCopies({"a/x", "b/x"});
    scanContents();
    window->click("Select 1 extra copy");
    QQuickWindow& shown = window->window();
    const auto moveButton = [&]() -> QQuickItem& { return *window->findAll("Move to Trash").last(); };
    // Sends a key event straight to the window so that it can be marked as a repeat. A held key is
    // imitated by one real press, pairs of repeated release and press, and one real release.
    const auto keyEvent = [&](QEvent::Type type, Qt::Key key, bool autoRepeat) {
        QKeyEvent event(type, key, {}, key == Qt::Key_Space ? u" "_s : QString(), autoRepeat);
        QCoreApplication::sendEvent(&shown, &event);
    };

    // Wherever the button that moves lies, the second click of a double click or a press held there is the
    // click that opened the sheet.
    window->click("Review 1 File…");
    // The place is measured after the sheet has opened, and the second click lands there at once,
    // before the button takes input.
    const QPoint place = window->centreOf(moveButton());
    QTest::mouseClick(&shown, Qt::LeftButton, {}, place);
    ASSERT_TRUE(window->shows("Move 1 file to Trash?"));
    // The press begins while the button is still disabled and the release comes after it is
    // enabled. Such a press must not count as a click.
    QTest::mousePress(&shown, Qt::LeftButton, {}, place);
    window->whenEnabled(moveButton());
    QTest::mouseRelease(&shown, Qt::LeftButton, {}, place);
    ASSERT_TRUE(window->shows("Move 1 file to Trash?"));
    window->press(Qt::Key_Escape);

    // Space held on the button that opens the sheet, then Return pressed again and again.
    window->tabTo("Review 1 File…");
    keyEvent(QEvent::KeyPress, Qt::Key_Space, false);
    for (int repeats = 0; repeats < 5; ++repeats) {
        keyEvent(QEvent::KeyRelease, Qt::Key_Space, true);
        keyEvent(QEvent::KeyPress, Qt::Key_Space, true);
    }
    keyEvent(QEvent::KeyRelease, Qt::Key_Space, false);
    for (int presses = 0; presses < 5; ++presses) {
        window->press(Qt::Key_Return);
    }
    // From here the button is enabled, so the delay no longer guards it. Return and Space must
    // still do nothing, because the keys have not been taken to that button.
    window->whenEnabled(moveButton());
    for (int presses = 0; presses < 5; ++presses) {
        window->press(Qt::Key_Return);
        window->press(Qt::Key_Space);
    }
    ASSERT_TRUE(window->shows("Move 1 file to Trash?"));

    // The footer goes while the files move, and the keys with it.
    window->tabTo("Move to Trash");
    // The first Space starts the move and the second arrives while it may be under way. Neither
    // may leave the keys on a control that has gone.
    QTest::keyClick(&shown, Qt::Key_Space);
    QTest::keyClick(&shown, Qt::Key_Space);
    settle();
    window->find("No identical files found");
    EXPECT_FALSE(exists("b/x"));
    EXPECT_EQ(finder->panel(), FinderPresenter::Panel::NoPanel);
    const QQuickItem* focused = shown.activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible()) << window->focusedName().toStdString();
    EXPECT_EQ(window->focusedName(), "Choose Folders…");
}

TEST_F(MainRoad, EachPreviewButtonShowsItsOwnFile) {
    writeCopies({"first.txt", "second.txt"});
    scanContents();
    // All previews share one panel. Its title is read straight after each click, and the panel is
    // closed so that the next click has to open it again.
    const auto previewed = [&](QQuickItem& button) {
        window->click(button);
        QQuickWindow& panel = *previews::FilePreview::shared().panel();
        panel.close();
        return panel.title();
    };
    window->settle();
    // The buttons in the list all have the same name, so the second is picked by its position. In
    // the review each link carries the path of its file, one for the copy that moves and one for
    // the copy that stays.
    EXPECT_TRUE(previewed(*window->findAll("Preview").at(1)).endsWith("second.txt"));

    window->click("Add 1 extra copy");
    window->click("Review 1 File…");
    EXPECT_TRUE(previewed(window->find("Quick Look " + url("first.txt").text())).endsWith("first.txt"));
    EXPECT_TRUE(previewed(window->find("Quick Look " + url("second.txt").text())).endsWith("second.txt"));
}

TEST_F(MainRoad, EachStopOfTheReviewSaysWhatMovesAndWhatStays) {
    writeCopies({"a/x", "b/x"});
    writeCopies({"a/y", "b/y"}, "other");
    scanContents();
    window->click("Select 2 extra copies");
    // The two extra copies are b/x and b/y. Adding a/y takes the last copy of that group as well,
    // which is why this review needs the acknowledgement and has nothing to compare for y.
    window->click(window->scrollTo("Select " + url("a/y").text()));
    window->click("Review 3 Files…");
    window->find("Move 3 files to Trash?");
    window->click("I understand these files have no verified copy kept");
    window->whenEnabled("Move All Selected to Trash");
    // The reader starts to listen just before Tab walks to the button, so it hears each stop on
    // the way. The stops listed below must be among them, and others may be too.
    testing::ScreenReader reader;
    window->tabTo("Move All Selected to Trash");
    QStringList heard = reader.events().filter(QRegularExpression("^focus: "));
    heard.replaceInStrings(QRegularExpression("^focus: "), "");
    const QString moves = url("b/x").text();
    const QString stays = url("a/x").text();
    const QString alone = url("a/y").text();
    EXPECT_THAT(heard, ::testing::IsSupersetOf({
                           "list item 'Move to Trash: " + moves + ". Keep and compare: " + stays + ".'",
                           "label 'Move to Trash: " + moves + "'",
                           "link 'Quick Look " + moves + "'",
                           "label 'Keep and compare: " + stays + "'",
                           "link 'Quick Look " + stays + "'",
                           "list item 'Move to Trash: " + alone + ". No retained copy to compare'",
                       }));
}

TEST_F(MainRoad, AScreenReaderIsToldWhatChangesWhereTheKeysAreNot) {
    writeCopies({"a/x", "b/x"});
    writeCopies({"a/y", "b/y", "c/y"}, "other");
    scanContents();
    testing::ScreenReader reader;
    QStringList heard;
    // Gathers events until the expected one has come, then hands them all over and starts afresh.
    // An earlier announcement can't satisfy a later check, and the caller can look at what else
    // was heard.
    const auto hears = [&](const QString& event) {
        const bool said = testing::waitUntil([&] {
            heard += reader.events();
            return heard.contains(event);
        });
        EXPECT_TRUE(said) << event.toStdString() << " among " << heard.join(", ").toStdString();
        return std::exchange(heard, {});
    };

    for (const bool sameName : {false, true}) {
        model->selectScanMode(sameName);
        // The folder c holds a single file, so either mode ends without a group. Only the wording
        // differs.
        scan({files / "c"});
        hears(sameName ? "notification: 'No repeated filenames found'"
                       : "notification: 'No identical files found'");
    }
    scanContents();

    window->tabTo("Advanced scan settings");
    window->press(Qt::Key_Space);
    hears("notification: 'Advanced scan settings expanded'");
    window->tabTo("Include hidden and system items");
    window->press(Qt::Key_Space);
    hears("notification: 'Choose Rescan Now above to apply these changes.'");
    // The second Space puts the setting back, so the results on the screen are current again and
    // copies can be selected.
    window->press(Qt::Key_Space);

    // One extra copy of x and two of y make three.
    window->tabTo("Select 3 extra copies");
    window->press(Qt::Key_Space);
    hears("notification: '3 files selected'");
    window->tabTo("Review 3 Files…");
    window->press(Qt::Key_Return);
    window->click(window->whenEnabled(*window->findAll("Move to Trash").last()));
    hears("notification: 'No identical files found. Moved 3 of 3 files to Trash.'");

    window->tabTo("Manage exclusions");
    window->press(Qt::Key_Return);
    dialogs.willChoose({files / "a"});
    window->click("Add Folders…");
    window->tabTo("Remove " + url("a").text());
    // Throws away what was heard on the way to the button, so that the focus check covers just the
    // removal. The button goes with its folder, and the keys must move to Done in a single step.
    std::ignore = reader.events();
    window->press(Qt::Key_Space);
    const QStringList removal = hears("notification: 'No folders excluded yet.'");
    EXPECT_THAT(removal.filter(QRegularExpression("^focus: ")), ElementsAre("focus: push button 'Done'"));
}

TEST_F(MainRoad, TheKeysOpenTheMenusAndAScreenReaderHearsThem) {
    testing::ScreenReader reader;
    ASSERT_THAT(testing::ScreenReader::describeAll(window->window(), {QAccessible::MenuBar}),
                ElementsAre("menu bar 'Main menu'"));
    // Only the menus, and what is in them, on the way; the window's own controls are not heard.
    const auto focused = [&] {
        QStringList heard = reader.events().filter(QRegularExpression("^focus: "));
        heard.replaceInStrings(QRegularExpression("^focus: "), "");
        heard.removeAll("menu bar 'Main menu'");
        return heard;
    };
    window->tabTo("Guide");
    // The menus are opened in three ways, and Alt+K is tried again after Alt alone, which could
    // leave something behind. Each round must end with the keys back on Guide, or the next one
    // would start elsewhere.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F10, Qt::NoModifier}, std::pair{Qt::Key_K, Qt::AltModifier},
          std::pair{Qt::Key_Alt, Qt::NoModifier}, std::pair{Qt::Key_K, Qt::AltModifier}}) {
        SCOPED_TRACE(key);
        std::ignore = reader.events();
        window->press(key, modifiers);
        EXPECT_THAT(focused(), ElementsAre("menu item 'About Korvane'"));
        window->press(Qt::Key_Right);
        EXPECT_THAT(focused(), ElementsAre("menu item 'Choose Folders…'"));
        window->press(Qt::Key_Left);
        EXPECT_THAT(focused(), ElementsAre("menu item 'About Korvane'"));
        window->press(Qt::Key_Escape);
        settle();
        EXPECT_EQ(window->focusedName(), "Guide");
    }
}

TEST_F(MainRoad, StaleResultsCannotBeActedOn) {
    writeCopies({"a/x", "b/x", "a/y", "b/y"});
    scan();
    window->click(checkbox("a/x"));
    window->click(window->scrollTo("Advanced scan settings"));
    window->click("Watch these folders while Korvane is open");
    window->click("Advanced scan settings");
    // A third copy of x appears in a watched folder after the scan, which makes the results on the
    // screen out of date.
    writeCopies({"c/x"});
    window->find("Selected folders changed");

    // Each of these clicks would change something in fresh results: the selection, the chosen
    // group, the comparison or the sheet. The checks below show that none of them did.
    for (const QString& name : {checkbox("b/x"), u"y"_s, u"Compare Contents"_s, u"Review 1 File…"_s}) {
        window->click(window->scrollTo(name));
    }
    EXPECT_THAT(names(model->selection()), ElementsAre("a/x"));
    EXPECT_EQ(chosenGroup(), "x");
    EXPECT_TRUE(finder->commands()->idle() && !model->matches());

    window->press(Qt::Key_R, Qt::ControlModifier);
    // The new scan finds three copies of x and two of y.
    window->find("2 groups · 5 locations");
    EXPECT_FALSE(window->shows("Selected folders changed"));
}

TEST_F(MainRoad, TickingKeepsScrollPositionAndFocusAndAnotherGroupStartsAtTheTop) {
    scanMany(2, 40);
    const QString last = checkbox("112/file 0");
    window->tabTo(last);
    // The box lies far down a list of 40. If ticking it rebuilt the list, the row would move or
    // lose the keys, so its place is compared before and after.
    const QPoint place = window->centreOf(window->find(last));
    window->press(Qt::Key_Space);
    EXPECT_TRUE(isTicked(last));
    EXPECT_EQ(window->focusedName(), last);
    EXPECT_EQ(window->centreOf(window->find(last)), place);

    // Going to the other group and back must not bring the old scroll position with it.
    window->click("file 1");
    window->click("file 0");
    EXPECT_TRUE(isInSight(window->find(checkbox("100/file 0"))));
}

TEST_F(MainRoad, ArrowKeysChooseAGroupAndOnlyNearbyRowsExist) {
    scanMany(200, 2);
    window->tabTo("file 0");
    // Up on the first row must stay there. If it went round to the end, the 15 presses that follow
    // would not finish on "file 15".
    window->press(Qt::Key_Up);
    for (int presses = 0; presses < 15; ++presses) {
        window->press(Qt::Key_Down);
    }
    EXPECT_EQ(chosenGroup(), "file 15");
    EXPECT_TRUE(isInSight(window->find("file 15")));
    // A row this far down isn't merely out of sight: the list has not made it at all.
    EXPECT_FALSE(window->shows("file 100"));
}

TEST_F(MainRoad, AfterAClickEveryKeyOfTheListMovesTheChoice) {
    scanMany(200, 2);
    QQuickItem& clicked = window->find("file 2");
    ASSERT_TRUE(isInSight(clicked));
    const QPoint place = window->centreOf(clicked);
    window->click(clicked);
    EXPECT_EQ(window->centreOf(clicked), place);
    // Cuts off "file ", so "file 15" gives 15. The list sorts by number, so this is also the row.
    const auto chosen = [&] { return chosenGroup().mid(5).toInt(); };
    const auto pressGives = [&](Qt::Key key, int row) {
        window->press(key);
        // QTest::toString returns an array that the caller has to delete, hence the owning
        // pointer.
        const std::unique_ptr<char[]> name(QTest::toString(key));
        EXPECT_EQ(chosen(), row) << name.get();
        EXPECT_TRUE(isInSight(window->find(chosenGroup()))) << name.get();
    };
    pressGives(Qt::Key_Down, 3);
    pressGives(Qt::Key_End, 199);
    pressGives(Qt::Key_Up, 198);
    pressGives(Qt::Key_Home, 0);
    window->press(Qt::Key_PageDown);
    // How many rows make a page depends on the window, so it is measured and the later rows follow
    // from it. With a page of 10 they would be 20, 21 and 11.
    const int page = chosen();
    EXPECT_GT(page, 1);
    EXPECT_TRUE(isInSight(window->find(chosenGroup())));
    pressGives(Qt::Key_PageDown, 2 * page);
    pressGives(Qt::Key_Down, 2 * page + 1);
    pressGives(Qt::Key_PageUp, page + 1);
}

TEST_F(MainRoad, AScreenReaderHearsEachRowThatTheArrowsReach) {
    testing::ScreenReader reader;
    scanMany(30, 3);
    const auto heard = [&](const QString& name) { return "list item '" + name + "'"; };
    const auto focused = [&] { return testing::ScreenReader::describe(*window->window().activeFocusItem()); };

    window->tabTo("file 0");
    EXPECT_EQ(focused(), heard("file 0") + " focused selected");
    // Empties the reader first. After each arrow key exactly one focus change may be heard, so a
    // row that is announced twice, or a stop at the list itself, fails the check.
    std::ignore = reader.focusChanges();
    for (const char* group : {"file 1", "file 2", "file 3"}) {
        window->press(Qt::Key_Down);
        EXPECT_EQ(chosenGroup(), group);
        EXPECT_THAT(reader.focusChanges(), ElementsAre(heard(group))) << group;
        EXPECT_EQ(focused(), heard(group) + " focused selected");
    }
    window->press(Qt::Key_End);
    EXPECT_THAT(reader.focusChanges(), ElementsAre(heard("file 29")));
    EXPECT_EQ(focused(), heard("file 29") + " focused selected");

    window->press(Qt::Key_Home);
    window->tabTo(url("100/file 0").text());
    EXPECT_EQ(focused(), heard(url("100/file 0").text()) + " focused selected");
    std::ignore = reader.focusChanges();
    for (const std::string_view file : {"101/file 0", "102/file 0"}) {
        window->press(Qt::Key_Down);
        EXPECT_THAT(reader.focusChanges(), ElementsAre(heard(url(file).text()))) << file;
        EXPECT_EQ(focused(), heard(url(file).text()) + " focused selected");
    }
    window->press(Qt::Key_Tab);
    EXPECT_EQ(window->focusedName(), checkbox("102/file 0")) << "Tab goes on within the row";
}

TEST_F(MainRoad, ShiftTabGoesTheWayOfTabBackwardsThroughAListLongerThanTheWindow) {
    scanMany(3, 12);
    window->tabTo("Rescan");
    const QStringList forwards = window->tabLap();
    ASSERT_THAT(forwards,
                ::testing::IsSupersetOf({u"file 0"_s, url("100/file 0").text(), checkbox("111/file 0")}));
    // A lap backwards lists the same stops from the other end, so it is turned round before
    // comparing. A row that Tab reaches in one direction only would make the two differ.
    QStringList backwards = window->tabLap(/*backwards=*/true);
    std::ranges::reverse(backwards);
    EXPECT_EQ(backwards, forwards);
}

/// How strongly an item is drawn: its own opacity and that of everything it lies in.
double drawnOpacity(const QQuickItem& item) {
    double opacity = 1;
    // An item's own opacity doesn't include that of its parents: 0.5 inside a parent of 0.5 still
    // reads 0.5 but is drawn at 0.25. Hence the walk up to the top.
    for (const QQuickItem* part = &item; part != nullptr; part = part->parentItem()) {
        opacity *= part->opacity();
    }
    return opacity;
}

TEST_F(MainRoad, WhatTakesNoInputLooksIt) {
    writeCopies({"a/x", "b/x", "c/x"});
    scanContents();
    // Checks both sides of a control that is switched off: it is drawn at less than half strength,
    // and a click on it leaves the given condition true.
    const auto ignoresAndLooksIt = [&](const QString& name, const std::function<bool()>& unchanged) {
        QQuickItem& control = window->scrollTo(name);
        EXPECT_LT(drawnOpacity(control), 0.5) << name.toStdString();
        window->click(control);
        EXPECT_TRUE(unchanged()) << name.toStdString();
    };
    // The same controls are first seen at full strength, so the faint look found later comes from
    // the change of state.
    for (const QString& name : {u"Select 2 extra copies"_s, u"Add 2 extra copies"_s, u"Rescan"_s}) {
        EXPECT_EQ(drawnOpacity(window->scrollTo(name)), 1) << name.toStdString();
    }

    finder->ui()->setShowScanOptions(true);
    // Changing a scan setting without a rescan holds back the buttons that select copies. The same
    // click further down undoes it before the next case.
    window->click(window->scrollTo("Include hidden and system items"));
    for (const QString& name : {u"Select 2 extra copies"_s, u"Add 2 extra copies"_s}) {
        ignoresAndLooksIt(name, [&] { return model->selection().empty(); });
    }

    window->click(window->scrollTo("Include hidden and system items"));
    window->click(window->scrollTo("History"));
    for (const QString& name : {u"What’s New"_s, u"Guide"_s, u"History"_s}) {
        ignoresAndLooksIt(name, [&] { return !finder->ui()->showChangelog() && !model->panel(); });
    }
    window->click("Done");

    for (const char* name : {"d", "e"}) {
        // The files are stretched to the same enormous size, with no data written to them. Equal
        // sizes mean their contents have to be compared, which keeps the scan running while the
        // controls are tried.
        std::filesystem::resize_file(files.write(name, ""), 500'000'000'000);
    }
    model->scan(model->scanFolders());
    for (const QString& name : {u"Change Folders…"_s, u"Rescan"_s}) {
        ignoresAndLooksIt(name, [&] { return model->phase() == model::Phase::scanning; });
    }
    // Without this the scan of the huge files would still be running when the test ends.
    window->click("Cancel");
    settle();
}

TEST_F(MainRoad, TheSmallestWindowStillReachesEverything) {
    window->window().resize(window->window().minimumSize());
    scanMany(3, 2);
    window->click("Compare Contents");
    settle();
    EXPECT_TRUE(isInSight(window->find("file 0")));

    finder->ui()->setShowScanOptions(true);
    for (const QString& name : {u"Manage exclusions"_s, u"Select 3 extra copies"_s, u"Sort groups"_s,
                                checkbox("101/file 0"), u"Rescan"_s}) {
        // Going to a control by Tab must scroll it into sight, even where the page and the list
        // inside it both have to move.
        window->tabTo(name);
        EXPECT_TRUE(isInSight(window->find(name))) << name.toStdString();
    }
}

TEST_F(MainRoad, TheWheelMovesTheControlsAwayBeforeItScrollsAList) {
    window->window().resize(1080, 700);
    scanMany(1, 40);
    const QString first = checkbox("100/file 0");
    const QPoint place = window->centreOf(window->find(first));
    // One notch of a wheel is 120 units in Qt. Positive notches turn towards the top, and the
    // pointer stays over the first row the whole time.
    const auto turn = [&](int notches) {
        QWheelEvent event(place, place, {}, {0, 120 * notches}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window->window(), &event);
    };
    const auto controlsInSight = [&] { return isInSight(window->find("Choose how to find copies")); };
    EXPECT_FALSE(controlsInSight()) << "the results have the page";

    // The list is at its top, so the page takes the wheel.
    turn(10);
    EXPECT_TRUE(testing::waitUntil(controlsInSight));
    turn(-10);
    EXPECT_FALSE(controlsInSight());
    // The page took the whole turn back as well, so the list is still at its top.
    EXPECT_TRUE(isInSight(window->find(first)));
}

TEST_F(MainRoad, TheGroupThatTheScanChoseIsInSightInTheList) {
    window->window().resize(1080, 700);
    // Groups of identical files come in the order of their sizes, and the list shows them by name.
    for (int group = 0; group < 40; ++group) {
        // The sizes run from 41 bytes for "file 0" down to 2 for "file 39". The scan chooses the
        // smallest, which is the last of 40 by name, so the list has to scroll to show it.
        writeCopies({"a/file " + std::to_string(group), "b/file " + std::to_string(group)},
                    std::string(static_cast<std::size_t>(41 - group), 'x'));
    }
    model->selectScanMode(/*sameName=*/false);
    dialogs.willChoose({files.path()});
    model->chooseFolder();
    settle();
    ASSERT_EQ(chosenGroup(), "file 39");
    EXPECT_TRUE(testing::waitUntil([&] {
        // The name also stands outside the list, so the items are narrowed to rows by their class.
        // QML adds a suffix of its own to a type's name, which is why only the beginning is
        // compared.
        return std::ranges::any_of(window->findAll("file 39"), [](const QQuickItem* item) {
            return QString(item->metaObject()->className()).startsWith("GroupRow") && isInSight(*item);
        });
    }));
}

TEST_F(MainRoad, CancelStopsAScan) {
    for (const char* name : {"a", "b"}) {
        std::filesystem::resize_file(files.write(name, ""), 500'000'000'000);
    }
    model->selectScanMode(/*sameName=*/false);
    dialogs.willChoose({files.path()});
    model->chooseFolder();
    window->click("Cancel");
    settle();
    // A cancelled first scan leaves no partial results behind: the window is back where it
    // started.
    EXPECT_EQ(finder->screen(), FinderPresenter::Screen::Welcome);
}

TEST_F(MainRoad, IssuesAreListedInASheetThatReturnCloses) {
    // The folder's name looks like markup. It must turn up in the sheet as plain text, not as a
    // picture.
    writeCopies({"a/x", "b/x", "<img src=missing.png>/x"});
    scan();
    // Removing the file between the scan and the comparison is what produces the issue to be
    // listed.
    std::filesystem::remove(files / "<img src=missing.png>/x");
    window->click("Compare Contents");
    window->click("View Details…");
    window->find(url("<img src=missing.png>/x").text());
    EXPECT_FALSE(window->find("History").isEnabled());

    // Neither shortcut may reach the window under the sheet. A rescan would have dropped the
    // matches, and a chooser would have added a second request to the one made by the scan.
    window->press(Qt::Key_R, Qt::ControlModifier);
    window->press(Qt::Key_O, Qt::ControlModifier);
    window->press(Qt::Key_Return);
    EXPECT_FALSE(window->shows("Couldn’t check these items"));
    EXPECT_TRUE(model->matches());
    EXPECT_EQ(dialogs.requests.size(), 1);
}

TEST_F(MainRoad, UnreadableSavedFilesAreWarnedOfFromTheStart) {
    home.write(historyFile, "broken");
    home.write(exclusionsFile, "broken");
    restart();
    EXPECT_LT(window->centreOf(window->find(model->settingsWarning().value())).y(),
              window->centreOf(window->find(model->historyWarning().value())).y());
}

TEST_F(MainRoad, TheKeysComeBackFromASheetToTheButtonThatOpenedItWithItsRing) {
    writeCopies({"a/x", "b/x"});
    scanContents();
    window->click("Select 1 extra copy");
    // The two openers stand for two kinds of sheet, one kept as the finder's panel and one
    // switched on in its user interface state, as the condition below shows.
    for (const QString& opener : {u"Review 1 File…"_s, u"History"_s}) {
        window->tabTo(opener);
        window->press(Qt::Key_Return);
        ASSERT_TRUE(finder->panel() != FinderPresenter::Panel::NoPanel || finder->ui()->showHistory());
        window->press(Qt::Key_Escape);
        settle();
        EXPECT_EQ(window->focusedName(), opener);
        // In Qt Quick Controls visualFocus is true only when the focus came by the keys, and the
        // ring is drawn from it.
        EXPECT_TRUE(window->window().activeFocusItem()->property("visualFocus").toBool())
            << opener.toStdString();
    }
}

TEST_F(MainRoad, EverySheetTakesTheKeysAsItOpensAndGivesThemBackAsItCloses) {
    writeCopies({"a/x", "b/x"});
    scanContents();
    window->click("Select 1 extra copy");
    finder->ui()->setShowScanOptions(true);
    testing::ScreenReader reader;
    const auto focusEvents = [&] {
        QStringList focused = reader.events().filter(QRegularExpression("^focus: "));
        focused.replaceInStrings(QRegularExpression("^focus: "), "");
        return focused;
    };
    const auto pressReturn = [&] { window->press(Qt::Key_Return); };
    // One case of the table: the button to start from, how to open its sheet, what must be heard
    // as it opens, and the role under which the opener is announced when the keys return. The role
    // matters because some openers are links.
    struct Sheet {
        QString opener;
        std::function<void()> open;
        QStringList keys;
        QString role = "push button";
    };
    const std::vector<Sheet> sheets{
        {"History", pressReturn, {"push button 'Done'"}},
        {"What’s New", pressReturn, {"push button 'Done'"}},
        {"Guide", pressReturn, {"panel 'Steps'"}},
        {"Manage exclusions", pressReturn, {"push button 'Done'"}, "link"},
        {"Set priority…", pressReturn, {"push button 'Done'"}, "link"},
        {"Review 1 File…", pressReturn, {"label 'Move 1 file to Trash?'"}},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.opener.toStdString());
        window->tabTo(sheet.opener);
        std::ignore = reader.events();
        sheet.open();
        settle();
        // The whole list is compared, so the keys must go straight to their place. A stop anywhere
        // on the way would be heard as one more event.
        EXPECT_EQ(focusEvents(), sheet.keys);
        window->press(Qt::Key_Escape);
        settle();
        EXPECT_EQ(window->focusedName(), sheet.opener);
        EXPECT_THAT(focusEvents(), ElementsAre(sheet.role + " '" + sheet.opener + "'"));
    }
}

TEST_F(MainRoad, AboutFromTheMenuTakesTheKeysAndGivesThemBackToWhatHadThemBeforeTheMenu) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP()
        << "While a screen reader listens, Qt 6.4 leaks what the About sheet's picture was drawn with, "
           "and the leak checker cannot be told which of Qt's drawing that is";
#endif
    testing::ScreenReader reader;
    window->tabTo("History");
    // The menu opens on its first item, About, so the Return that follows chooses it.
    window->press(Qt::Key_K, Qt::AltModifier);
    std::ignore = reader.events();
    window->press(Qt::Key_Return);
    settle();
    // The keys go back from the menu before they go into the sheet.
    EXPECT_THAT(reader.events().filter(QRegularExpression("^focus: ")),
                ElementsAre("focus: push button 'History'", "focus: push button 'Done'"));
    window->press(Qt::Key_Escape);
    settle();
    EXPECT_EQ(window->focusedName(), "History");
    EXPECT_THAT(reader.events().filter(QRegularExpression("^focus: ")),
                ElementsAre("focus: push button 'History'"));
}

TEST_F(MainRoad, EveryLapOfTabVisitsWhatTheFirstDid) {
    writeCopies({"a/x", "b/x", "c/x"});
    scanContents();
    // Starts from a named control and goes round twice. Rows are made and dropped as the lists
    // scroll, and the second lap must still visit the same stops in the same order as the first.
    const auto expectSameLaps = [&](const QString& from, const QStringList& visited) {
        SCOPED_TRACE(from.toStdString());
        window->tabTo(from);
        const QStringList first = window->tabLap();
        EXPECT_THAT(first, ::testing::IsSupersetOf(visited));
        EXPECT_EQ(window->tabLap(), first);
    };
    expectSameLaps("x", {url("a/x").text(), checkbox("a/x"), url("c/x").text(), checkbox("c/x")});

    finder->commands()->showPreferredFolders();
    dialogs.willChoose({files / "a", files / "b", files / "c"});
    window->click("Add Folders…");
    expectSameLaps("Done",
                   {"Remove " + url("a").text(), "Remove " + url("b").text(), "Remove " + url("c").text()});
    window->click("Done");

    // Two of the three copies move, which gives the history the two entries named below.
    moveExtraCopies();
    window->click("History");
    expectSameLaps("Done", {"Clear History", "Remove history entry for " + url("b/x").text(),
                            "Remove history entry for " + url("c/x").text()});
}

TEST_F(MainRoad, AfterAMoveTheKeysGoToTheNewResultsOrToTheScreenWithout) {
    writeCopies({"a/x", "b/x"});
    writeCopies({"a/y", "b/y"}, "other");
    scanContents();
    // The group that stays, or else the screen without groups.
    const QString other = chosenGroup() == "x" ? u"y"_s : u"x"_s;
    // The first round leaves one group, whose row gets the keys. The second leaves none, so they
    // go to the button of the empty screen.
    for (const QString& next : {other, u"Choose Folders…"_s}) {
        window->click("Add 1 extra copy");
        window->click("Review 1 File…");
        window->click(window->whenEnabled(*window->findAll("Move to Trash").last()));
        settle();
        EXPECT_EQ(window->focusedName(), next);
        ASSERT_NE(window->window().activeFocusItem(), nullptr);
        // A control shows its ring only for a focus that came by the keys.
        const QVariant ring = window->window().activeFocusItem()->property("visualFocus");
        // An item without this property would read as false and look like a missing ring, so that
        // case is told apart first.
        ASSERT_TRUE(ring.isValid()) << next.toStdString();
        EXPECT_TRUE(ring.toBool()) << next.toStdString();
    }
}

TEST_F(MainRoad, TheWindowsShortcutsWaitWhileASheetOrAnAlertIsOpen) {
    writeCopies({"a/x", "b/x"});
    scanContents();
    moveExtraCopies();
    // A rescan would now find a group. As long as there are no groups, no shortcut pressed under a
    // sheet has started one.
    writeCopies({"a/y", "b/y"});
    const std::size_t chosen = dialogs.requests.size();
    // Settles after the presses, so a chooser or a scan that they started would have shown itself
    // by the time of the checks.
    const auto pressShortcuts = [&] {
        window->press(Qt::Key_O, Qt::ControlModifier);
        window->press(Qt::Key_R, Qt::ControlModifier);
        settle();
    };

    window->click("History");
    pressShortcuts();
    window->click("Clear History");
    window->find("Clear all cleanup history?");
    pressShortcuts();
    window->press(Qt::Key_Escape);
    EXPECT_FALSE(window->shows("Clear all cleanup history?"));
    EXPECT_TRUE(window->shows("Your activity stays on this Mac.")) << "the alert's own Escape closes only it";
    window->press(Qt::Key_Escape);
    EXPECT_FALSE(window->shows("Your activity stays on this Mac."));
    EXPECT_EQ(dialogs.requests.size(), chosen);
    EXPECT_TRUE(model->groups().empty());

    window->press(Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_EQ(model->groups().size(), 1);
    window->press(Qt::Key_O, Qt::ControlModifier);
    // Waits for one request, then settles to give any further one time to appear. Exactly one more
    // than before is allowed.
    ASSERT_TRUE(testing::waitUntil([&] { return dialogs.requests.size() > chosen; }));
    settle();
    EXPECT_EQ(dialogs.requests.size(), chosen + 1) << "a press under a sheet was kept for later";
}

} // namespace
} // namespace korvane::window
