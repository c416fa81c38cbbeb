/*
 * Checks the history sheet against two kinds of history: records made up and saved to disk before
 * a restart, and a real move to the Trash that can be restored. Made-up records serve for texts,
 * removal and scrolling, while restoring needs a file that is really there. Answers to the file
 * choosers are queued before the click that asks for them, in the order in which they will be
 * asked.
 */
#include "model/saved_state.h"
#include "window/window_test.h"

namespace korvane::window {
namespace {

using model::CleanupBatch;
using model::CleanupItem;

// Makes a record and touches no file. The Trash path is the original one with "/trash" in front,
// so "/moved" is expected at "/trash/moved".
CleanupItem movedItem(const std::string& path, std::int64_t bytes = 1000) {
    return {.id = QUuid::createUuid(),
            .originalPath = FilePath(path),
            .trashPath = FilePath("/trash" + path),
            .bytes = bytes,
            .moved = true};
}

// The date counts seconds from the start of 2001: 0 is shown as Jan 1, 2001, 12:00 AM and 86'400
// as the same time on Jan 2.
CleanupBatch batchOf(std::vector<CleanupItem> items, double secondsSince2001 = 0) {
    return {QUuid::createUuid(), {secondsSince2001}, std::move(items)};
}

class History : public WindowTest {
protected:
    // The history has to be on disk before the restart, which is what loads it. A failed assertion
    // here ends this helper but not the test that called it.
    void openWith(const model::CleanupHistory& history) {
        ASSERT_TRUE(model::saveHistory(model::defaultHistoryURL(), history));
        restart();
        window->click("History");
    }

    /// Moves b/copy to the Trash for real.
    void moveOneFile() {
        writeCopies({"a/copy", "b/copy"});
        scanContents();
        moveExtraCopies();
    }

    /// The chooser that asks for the item in the Trash is given the right one.
    void willConfirmItem() { dialogs.willChoose({model->cleanupHistory()[0].items[0].trashPath->bytes()}); }

    void clickRestore() {
        window->click("Restore…");
        settle();
    }

    [[nodiscard]] QVariantList paths() const { return column(finder->history()->rows(), "path"); }
    [[nodiscard]] bool isOpen() const { return window->shows("Your activity stays on this Mac."); }
};

TEST_F(History, DescribesEveryKindOfEntry) {
    // The four items cover a restore to the old place, a restore elsewhere, a refusal with a
    // reason and one without. The "%1" in a path has to come out as it is and not be taken for a
    // placeholder.
    std::vector items{movedItem("/restored"), movedItem("/elsewhere"), movedItem("/refused"),
                      movedItem("/unexplained")};
    items[0].restoredAt = items[1].restoredAt = model::HistoryDate{3600};
    items[1].restoredPath = FilePath("/new/%1");
    items[2].moved = items[3].moved = false;
    items[2].reason = u"It changed."_s;
    CleanupItem untraced = movedItem("/untraced", 0);
    untraced.trashPath.reset();
    openWith({batchOf({movedItem("/moved"), untraced}, 86'400), batchOf(items)});

    const QAbstractItemModel* rows = finder->history()->rows();
    EXPECT_THAT(column(rows, "heading"),
                ElementsAre("Jan 2, 2001, 12:00\u202fAM", "", "Jan 1, 2001, 12:00\u202fAM", "", "", ""));
    EXPECT_THAT(column(rows, "status"), ElementsAre("Moved to Trash · 1 KB", "Moved to Trash · Zero KB",
                                                    "Restored Jan 1, 2001, 1:00\u202fAM · /restored",
                                                    "Restored Jan 1, 2001, 1:00\u202fAM · /new/%1",
                                                    "Not moved · It changed.", "Not moved · See details"));
    EXPECT_THAT(column(rows, "inTrash"), ElementsAre(true, false, false, false, false, false));
    // The refused items don't count. The moved ones are /moved, /untraced, /restored and
    // /elsewhere, with 1000 + 0 + 1000 + 1000 bytes, and a later restore doesn't take them out of
    // the total.
    EXPECT_TRUE(window->shows("3 KB"));
    EXPECT_TRUE(window->shows("4 files moved to Trash"));

    window->click("Show in Trash");
    EXPECT_THAT(workspace.revealed, ElementsAre(FilePath("/trash/moved")));
}

TEST_F(History, RestoresAFileButNeverOverAnother) {
    moveOneFile();
    window->click("History");
    EXPECT_TRUE(window->shows("1 file moved to Trash"));

    files.write("b/copy", "newer");
    willConfirmItem();
    // The old place is taken, so a folder is asked for after the item. Choosing the same folder
    // again runs into the same newer file.
    dialogs.willChoose({files / "b"});
    clickRestore();
    EXPECT_EQ(dialogs.requests.back().prompt, "Choose Restore Folder");
    window->find("A file already exists at the restore destination. Choose another folder; Korvane never "
                 "overwrites files.");
    EXPECT_EQ(testing::readFile(files / "b/copy"), "newer");

    std::filesystem::remove(files / "b/copy");
    // One answer is enough this time: the old place is free again, so no folder is asked for.
    willConfirmItem();
    window->tabTo("Restore…");
    window->press(Qt::Key_Space);
    settle();
    window->find("Restored to " + url("b/copy").text() + ".");
    EXPECT_EQ(testing::readFile(files / "b/copy"), "the same");
    EXPECT_FALSE(window->shows("Restore…"));
    EXPECT_FALSE(window->shows("Show in Trash"));

    window->press(Qt::Key_Return);
    EXPECT_FALSE(isOpen());
}

TEST_F(History, RestoresToAnotherFolderWhenTheOriginalIsNotScanned) {
    moveOneFile();
    // The history outlives the restart but the scanned folders don't, so the restore asks for a
    // folder even though the old place is free.
    restart();
    window->click("History");
    willConfirmItem();
    dialogs.willChoose({files.makeFolder("other")});
    clickRestore();
    EXPECT_TRUE(exists("other/copy"));
    EXPECT_FALSE(exists("b/copy"));
    EXPECT_TRUE(finder->history()->restoreSucceeded());
}

TEST_F(History, RemovesAnEntryOnlyWhenThatIsConfirmed) {
    openWith({batchOf({movedItem("/a"), movedItem("/b")}), batchOf({movedItem("/c")})});

    // Both keys must leave the entry alone. Escape is pressed with the keys on the button that
    // removes, Return with them on Cancel, where the alert puts them. The wait comes first because
    // Tab passes over a disabled button.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        window->click("Remove history entry for /a");
        EXPECT_TRUE(window->shows("Remove this history entry?"));
        EXPECT_EQ(window->focusedName(), "Cancel");
        if (key == Qt::Key_Escape) {
            window->whenEnabled("Remove Entry");
            window->tabTo("Remove Entry");
        }
        window->press(key);
        EXPECT_FALSE(window->shows("Remove this history entry?"));
        EXPECT_TRUE(isOpen());
        EXPECT_THAT(paths(), ElementsAre("/a", "/b", "/c"));
    }

    window->tabTo("Remove history entry for /a");
    window->press(Qt::Key_Space);
    window->click(window->whenEnabled("Remove Entry"));
    ASSERT_TRUE(testing::waitUntil([&] { return paths().size() == 2; })) << "once it is saved";
    EXPECT_THAT(paths(), ElementsAre("/b", "/c"));
    // Both batches have the same date. One of the two headings must now stand over /b, the other
    // still over /c.
    EXPECT_TRUE(testing::waitUntil([&] { return window->findAll("Jan 1, 2001, 12:00\u202fAM").size() == 2; }))
        << "the next entry takes over the date";

    window->press(Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

TEST_F(History, ClearsOnlyWhenThatIsConfirmed) {
    openWith({batchOf({movedItem("/a"), movedItem("/b")}), batchOf({movedItem("/c")})});

    window->click("Clear History");
    window->find("This permanently removes 3 history records from Korvane. Files already in Finder Trash are "
                 "unchanged.");
    window->click("Cancel");
    EXPECT_EQ(paths().size(), 3);

    window->tabTo("Clear History");
    window->press(Qt::Key_Space);
    window->click(window->whenEnabled("Clear History"));
    ASSERT_TRUE(testing::waitUntil([&] { return paths().isEmpty(); }));
    EXPECT_THAT(window->names(),
                ::testing::IsSupersetOf({"0 bytes", "0 files moved to Trash",
                                         "Your completed cleanup activity will appear here."}));
    EXPECT_FALSE(window->shows("Clear History"));
    window->press(Qt::Key_Return);
    EXPECT_FALSE(isOpen());

    // Starting again shows that the saved file was emptied too, not just the list on the screen.
    restart();
    EXPECT_THAT(paths(), IsEmpty());
    window->click("History");
    window->press(Qt::Key_Return);
    EXPECT_FALSE(isOpen()) << "an empty history closes on Return as well";
}

TEST_F(History, AfterAFailedSaveNothingCanBeRemovedButFilesCanBeRestored) {
    openWith({batchOf({movedItem("/a")})});
    std::filesystem::remove(home / historyFile);
    // This makes a folder where the history file was. The file inside keeps it from being empty,
    // so a save can't put a new file in its place.
    home.write(std::string(historyFile) + "/in the way", "");

    window->click("Remove history entry for /a");
    window->click(window->whenEnabled("Remove Entry"));
    ASSERT_TRUE(testing::waitUntil([&] { return model->historyWarning().has_value(); }));
    // The removal was confirmed, but the entry stays because it could not be saved.
    EXPECT_THAT(paths(), ElementsAre("/a"));
    EXPECT_EQ(window->findAll(model->historyWarning().value()).size(), 2) << "in the sheet and behind it";
    EXPECT_FALSE(window->find("Remove history entry for /a").isEnabled());
    EXPECT_FALSE(window->find("Clear History").isEnabled());
    EXPECT_TRUE(window->find("Restore…").isEnabled());
}

TEST_F(History, TheKeysScrollItAtOnceAndTabTakesTheEntriesInTheirOrder) {
    std::vector<CleanupItem> items;
    for (int number = 0; number < 40; ++number) {
        items.push_back(movedItem("/file " + std::to_string(number)));
        // Without a Trash path an entry offers no restore, which leaves the removal as its one
        // button.
        items.back().trashPath.reset();
    }
    openWith({batchOf(items)});
    window->press(Qt::Key_End);
    EXPECT_TRUE(isInSight(window->find("/file 39")));
    window->press(Qt::Key_Home);
    window->press(Qt::Key_PageDown);
    window->press(Qt::Key_PageDown);
    for (int presses = 0; presses < 30; ++presses) {
        window->press(Qt::Key_Up);
    }
    window->tabTo("Remove history entry for /file 0");
    // Each entry is a stop before its controls.
    for (const char* next : {"/file 1", "/file 1", "Remove history entry for /file 1", "/file 2"}) {
        window->press(Qt::Key_Tab);
        EXPECT_EQ(window->focusedName(), QString(next));
    }

    // Tab takes the list to its end on the way round.
    window->tabTo("Clear History");
    EXPECT_FALSE(window->shows("/file 0"));
    window->press(Qt::Key_Tab);
    EXPECT_EQ(window->focusedName(), "/file 0")
        << "a list that Tab went through is entered at its first entry";
}

TEST_F(History, KeepsItsScrollPositionThroughARestoreAndARemoval) {
    moveOneFile();
    std::vector<CleanupItem> items;
    for (int number = 0; number < 300; ++number) {
        items.push_back(movedItem("/file " + std::to_string(number)));
        items.back().trashPath.reset();
    }
    // The record is copied before openWith replaces the history it comes from. Its Trash path
    // leads to a file that exists, unlike those of the 300 made-up entries.
    const CleanupItem real = model->cleanupHistory()[0].items[0];
    // Three entries follow the real one, so it stands right above /file 297, the entry removed
    // later.
    items.insert(items.end() - 3, real);
    openWith({batchOf(items)});
    window->tabTo("/file 0");
    window->press(Qt::Key_End);
    window->press(Qt::Key_PageUp);
    window->press(Qt::Key_End);

    // Measures where the entry lies within the list's visible frame, so any scrolling or change of
    // height above it shows up in the number.
    const auto offset = [&] {
        return window->find(url("b/copy").text()).mapToItem(&window->find("History entries"), {}).y();
    };
    const double before = offset();
    // The item in the Trash is asked for first, then the folder, since nothing has been scanned
    // since the restart.
    dialogs.willChoose({real.trashPath->bytes()});
    dialogs.willChoose({files / "b"});
    clickRestore();
    ASSERT_TRUE(exists("b/copy"));
    EXPECT_EQ(offset(), before);

    // Scrolled off the end of the list, where a removal could only pull the rows above it down.
    for (int step = 0; step < 5; ++step) {
        window->press(Qt::Key_Up);
    }
    const double scrolled = offset();
    // If the arrows had not scrolled, the check after the removal would repeat the one above.
    ASSERT_NE(scrolled, before);
    window->click("Remove history entry for /file 297");
    window->click(window->whenEnabled("Remove Entry"));
    // 301 entries less one.
    ASSERT_TRUE(testing::waitUntil([&] { return paths().size() == 300; }));
    window->settle();
    EXPECT_EQ(offset(), scrolled);

    window->click("Done");
    window->click("History");
    EXPECT_TRUE(isInSight(window->find("/file 0"))) << "it opens on the newest entries";
}

} // namespace
} // namespace korvane::window
