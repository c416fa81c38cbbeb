/*
 * Takes the model through cleanups, edits and restarts, then reads its history and exclusion files
 * from the disk to see what was written, what is accepted on loading and what is left untouched.
 * Most tests put a file in place and restart the model, which is when it is loaded. History is
 * saved apart from the call that changes it, so a test waits for the save or for its warning
 * before it looks. Later tests add a second model on the same files, a full or locked folder,
 * symbolic links, and records that outlive an unfinished save.
 */
#include "model/model_test.h"
#include "model/pending_records.h"
#include "support/privileges.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace korvane::model {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// saved() reads the file and entry() the model's memory, so a test can check either side of a
// save.
class SavedState : public ModelTest {
protected:
    /// Moves copies/NAME to the Trash, and keeps keeper/NAME.
    void moveCopy(const std::string& name) {
        // The name serves as the contents too, so files moved under different names never match
        // each other.
        writeCopies({"keeper/" + name, "copies/" + name}, name);
        scanContents();
        moveExtraCopies();
    }

    [[nodiscard]] CleanupHistory saved() const { return loadHistory(FilePath(home / historyFile)).value(); }

    /// The names of the entries, newest first.
    [[nodiscard]] static Names namesIn(const CleanupHistory& history) {
        Names found;
        for (const CleanupBatch& batch : history) {
            for (const CleanupItem& item : batch.items) {
                found.emplace_back(item.originalPath.name());
            }
        }
        return found;
    }

    // Gives the newest entry of that name. Having none throws, which fails the test instead of
    // letting it go on with an empty item.
    [[nodiscard]] const CleanupItem& entry(std::string_view name) const {
        for (const CleanupBatch& batch : model->cleanupHistory()) {
            for (const CleanupItem& item : batch.items) {
                if (item.originalPath.name() == name) {
                    return item;
                }
            }
        }
        throw std::out_of_range(std::string(name));
    }
};

/// One batch with the given members in its only item.
std::string historyWith(const std::string& members) {
    // Tests compare this with whole files, so it must equal the written form byte for byte: no
    // spaces, and date, id and items in that order.
    return R"([{"date":1.5,"id":"00000000-0000-0000-0000-00000000000A","items":[{)" + members + "}]}]";
}

// Keys are in alphabetical order, ids in capitals, slashes escaped, and é stands as itself.
const std::string goodItem =
    R"("bytes":7,"id":"00000000-0000-0000-0000-00000000000B","moved":true,"originalPath":"\/é\/a")";

TEST_F(SavedState, HistoryIsReadLenientlyAndWrittenInItsOneForm) {
    // Keys out of order, small letters in ids, an escaped é, an unknown member and a null for an
    // absent path must all load.
    home.write(historyFile, R"([
        {"id": "00000000-0000-0000-0000-00000000000a", "date": 1.5, "later": [{}], "items": [
            {"originalPath": "/\u00e9/a", "id": "00000000-0000-0000-0000-00000000000b", "moved": true,
             "bytes": 7, "trashPath": null}]},
        {"id": "00000000-0000-0000-0000-00000000000c", "date": 0, "items": [
            {"originalPath": "/b", "id": "00000000-0000-0000-0000-00000000000d", "moved": true,
             "bytes": 9223372036854775807}]}])");
    restart();
    // 7 more than the largest 64-bit number would overflow, so the total stops at the largest.
    EXPECT_EQ(model->movedBytesTotal(), INT64_MAX);
    // The saved 1.5 comes out as 978'307'201, so the file counts seconds from 978'307'200 on this
    // clock. The half is cut off here but not lost: the file written below still says 1.5.
    EXPECT_EQ(model->cleanupHistory().at(0).date.time().time_since_epoch().count(), 978'307'201);

    // The second batch loses its only item and goes with it. The save that follows rewrites the
    // first batch too, without its unknown member and its null.
    removeEntry(model->cleanupHistory().at(1).items[0].id);
    EXPECT_EQ(testing::readFile(home / historyFile), historyWith(goodItem));

    // What tells a Trash item from a later one.
    const std::string stamped =
        goodItem + R"(,"trashStamp":{"changedAt":-5,"deletionDate":"2026-01-02T03:04:05"})";
    std::string twoBatches = historyWith(stamped);
    // One before the end is just inside the closing bracket, so the new batch becomes the second
    // element of the array.
    twoBatches.insert(twoBatches.size() - 1,
                      R"(,{"date":0,"id":"00000000-0000-0000-0000-00000000000C",)"
                      R"("items":[{"bytes":1,"id":"00000000-0000-0000-0000-00000000000D",)"
                      R"("moved":false,"originalPath":"\/b"}]})");
    home.write(historyFile, twoBatches);
    restart();
    EXPECT_EQ(model->cleanupHistory().at(0).items.at(0).trashStamp,
              (platform::TrashStamp{"2026-01-02T03:04:05", -5}));
    // Removing the other batch forces a rewrite, which shows that the stamp survives being read
    // and written.
    removeEntry(model->cleanupHistory().at(1).items[0].id);
    EXPECT_EQ(testing::readFile(home / historyFile), historyWith(stamped));
    home.write(historyFile, historyWith(goodItem + R"(,"trashStamp":{"changedAt":1})"));
    restart();
    EXPECT_TRUE(model->historyWarning()) << "a stamp is whole or absent";
    // A history that failed to load is not written over, so a good one has to be loaded before
    // clearing can reach the file.
    home.write(historyFile, historyWith(goodItem));
    restart();

    clearHistory();
    EXPECT_EQ(testing::readFile(home / historyFile), "[]");
    EXPECT_THAT(model->cleanupHistory(), IsEmpty());
}

TEST_F(SavedState, AFileThatFailsToLoadWarnsAndIsNeverOverwritten) {
    // Each of these fails in its own way: nothing at all, a text cut short, the wrong type outside
    // or inside, a byte that is not UTF-8, data after a NUL, 100'000 levels of nesting, missing
    // members, and values that are malformed or one past the largest 64-bit number. The length 7
    // is given because the string would otherwise end at its NUL.
    const std::string damaged[] = {
        "",
        historyWith(goodItem).substr(0, 90),
        "{}",
        "[1]",
        "[\"\xff\"]",
        std::string("[]\0junk", 7),
        std::string(100'000, '[') + std::string(100'000, ']'),
        historyWith(R"("bytes":7)"),
        historyWith(goodItem + R"(,"id":"not a UUID")"),
        historyWith(goodItem + R"(,"bytes":9223372036854775808)"),
        historyWith(goodItem + R"(,"restoredAt":"yesterday")"),
        historyWith(goodItem + R"(,"originalPathBytes":"?")"),
    };
    for (const std::string& contents : damaged) {
        // One case is 200'000 characters long, so the trace is cut.
        SCOPED_TRACE(contents.substr(0, 200));
        home.write(historyFile, contents);
        home.write(exclusionsFile, contents);
        restart();

        // Excluding, moving and clearing would each save in a healthy state; here none of them may
        // touch the files.
        model->addProtectedFolder(url("private"));
        writeCopies({"a", "b"});
        scanContents();
        moveExtraCopies();
        model->clearCleanupHistory();

        EXPECT_TRUE(model->historyWarning().value().startsWith(u"Couldn’t load cleanup history: "));
        EXPECT_TRUE(model->settingsWarning().value().startsWith(u"Couldn’t load saved exclusions. "));
        EXPECT_FALSE(model->canRestoreHistory());
        // The move is counted for this session, and the clearing after it did not take it away.
        EXPECT_EQ(model->movedFilesTotal(), 1);
        EXPECT_EQ(model->protectedFolders().size(), 1);
        EXPECT_EQ(testing::readFile(home / historyFile), contents);
        EXPECT_EQ(testing::readFile(home / exclusionsFile), contents);
    }
}

TEST_F(SavedState, APipeOrAHugeFileWarnsWithoutBeingRead) {
    // Resizing makes a sparse file that takes up hardly any disk space but would be 100 GB to
    // read. Opening a pipe for reading waits until someone writes, so merely trying could hang the
    // start.
    fs::resize_file(home.write(historyFile, "["), 100'000'000'000);
    ASSERT_EQ(mkfifo((home / exclusionsFile).c_str(), 0600), 0);
    restart();
    EXPECT_TRUE(model->historyWarning());
    EXPECT_TRUE(model->settingsWarning());
}

TEST_F(SavedState, AFailedSaveWarnsUntilOneSucceeds) {
    // With a plain file in its place the data folder cannot be created, so both saves fail until
    // the file is removed.
    const std::string obstacle = home.write(".local/share/Korvane", "a file where the folder belongs");
    model->addProtectedFolder(url("private"));
    writeCopies({"a", "b"});
    scanContents();
    moveExtraCopies();
    // The save fails after the move has returned, so the warning has to be waited for.
    ASSERT_TRUE(testing::waitUntil([this] { return model->historyWarning().has_value(); }));
    model->removeHistoryRecord(model->cleanupHistory().at(0).items[0].id);
    model->clearCleanupHistory();

    EXPECT_TRUE(model->historyWarning().value().startsWith(u"Couldn’t save cleanup history: "));
    EXPECT_TRUE(model->settingsWarning().value().startsWith(u"Couldn’t save excluded folders. "));
    // Neither the removal nor the clearing could be saved, so the entry is still there.
    EXPECT_EQ(model->movedFilesTotal(), 1);

    fs::remove(obstacle);
    // One successful save of each file is enough to take back its warning.
    clearHistory();
    model->removeProtectedFolder(0);
    EXPECT_FALSE(model->historyWarning());
    EXPECT_FALSE(model->settingsWarning());
}

TEST_F(SavedState, ASecondCopyKeepsWhatTheFirstWroteAndRemoved) {
    // Beside the first, as where the one-copy guard does not reach.
    auto other = std::make_unique<FinderModel>(dialogs, workspace);
    // The fixture's helpers act on model, so swapping the pointers lets them act for the other
    // copy. The second swap must be reached, or the rest of the test would run with the roles
    // reversed.
    const auto inOther = [&](const std::function<void()>& action) {
        std::swap(model, other);
        action();
        std::swap(model, other);
    };

    moveCopy("a");
    awaitSavedHistory();
    inOther([&] {
        moveCopy("b");
        awaitSavedHistory();
    });
    EXPECT_THAT(namesIn(saved()), ElementsAre("b", "a"));

    // The first copy still shows a when it saves c. The result is c and b, so a save applies its
    // own changes to what the file holds by then, instead of writing out the list in memory.
    inOther([&] { removeEntry(entry("a").id); });
    moveCopy("c");
    awaitSavedHistory();
    EXPECT_THAT(namesIn(saved()), ElementsAre("c", "b")) << "a removal is not undone";

    // The other copy has not seen c, and keeps it when it clears what it shows.
    inOther([&] {
        model->clearCleanupHistory();
        // ASSERT leaves just this lambda when it fails, so the models are still swapped back.
        ASSERT_TRUE(testing::waitUntil([&] { return namesIn(model->cleanupHistory()) == Names{"c"}; }));
        // The choice has to be lined up before the restore that asks for it.
        dialogs.willChoose({entry("c").trashPath.value().bytes()});
        model->restoreHistoryItem(entry("c"));
        settle();
        awaitSavedHistory();
    });
    ASSERT_TRUE(exists("copies/c"));
    // The restored copies/c would otherwise pair with keeper/c again and be moved along with d.
    fs::remove(files / "keeper/c");
    moveCopy("d");
    awaitSavedHistory();
    EXPECT_THAT(namesIn(saved()), ElementsAre("d", "c"));
    // The other copy made this restore; the first learned of it while saving d.
    EXPECT_TRUE(entry("c").restoredAt) << "nor is a restore";

    other->addProtectedFolder(url("Yours"));
    model->addProtectedFolder(url("Mine"));
    // Index 0 is Yours. The first copy then saves More and must not bring Yours back, though it
    // was in the file when Mine was added.
    other->removeProtectedFolder(0);
    model->addProtectedFolder(url("More"));
    EXPECT_THAT(loadExclusions(FilePath(home / exclusionsFile)).value(),
                ElementsAre(url("Mine"), url("More")));
    EXPECT_THAT(model->protectedFolders(), ElementsAre(url("Mine"), url("More")));
}

TEST_F(SavedState, WhatCouldNotBeSavedIsSavedBeforeQuittingOrSaysSo) {
    REQUIRE_PRIVATE_MOUNTS();
    REQUIRE_PERMISSION_CHECKS();
    const std::string data = home.makeFolder(".local/share/Korvane");
    // The volume has 64 KiB, so the 128 KiB filler below cannot fit and uses up what is free.
    const auto small = testing::Mount::volume(data, 64 << 10);
    // The volume now covers the data folder, so the model starts afresh on top of it.
    restart();
    // block makes saving fail and unblock lifts that again; warning is what the model shows in
    // between.
    const struct {
        std::function<void()> block, unblock;
        QString warning;
    } cases[] = {
        {[&] { std::ofstream(data + "/filler") << std::string(128 << 10, 'x'); },
         [&] { fs::remove(data + "/filler"); }, u"Couldn’t save cleanup history: No space left on device"_s},
        {[&] { fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove); },
         [&] { fs::permissions(data, fs::perms::owner_write, fs::perm_options::add); },
         u"Couldn’t save cleanup history: Permission denied"_s},
    };
    for (const auto& [block, unblock, warning] : cases) {
        SCOPED_TRACE(warning.toStdString());
        // The second half of the previous case leaves an alert behind.
        dialogs.alerts.clear();
        const Names before = namesIn(model->cleanupHistory());
        block();
        moveCopy("a");
        // The first attempt must have failed before the obstacle goes, or the save on quitting
        // would have nothing left to do.
        ASSERT_TRUE(testing::waitUntil([&] { return model->historyWarning() == warning; }));
        // Here the obstacle is gone before the restart, so quitting saves the record without an
        // alert.
        unblock();
        restart();
        EXPECT_EQ(namesIn(model->cleanupHistory()).size(), before.size() + 1);
        EXPECT_THAT(dialogs.alerts, IsEmpty());

        block();
        moveCopy("b");
        ASSERT_TRUE(testing::waitUntil([&] { return model->historyWarning() == warning; }));
        // Now the restart comes first: quitting cannot save b, says so in an alert, and the count
        // stays where a left it.
        restart();
        unblock();
        EXPECT_THAT(dialogs.alerts, ElementsAre(std::pair(warning, QString())));
        EXPECT_EQ(namesIn(model->cleanupHistory()).size(), before.size() + 1);
    }
}

TEST_F(SavedState, ALinkThatLeadsNowhereIsAFileThatCannotBeLoaded) {
    home.makeFolder(".local/share/Korvane");
    for (const std::string_view file : {historyFile, exclusionsFile}) {
        // Opening such a link reports a missing file, just as if nothing had been saved yet. It
        // must count as a failed load, or the next save would start a new history.
        fs::create_symlink("/media/unmounted/" + std::string(file), home / file);
    }
    restart();
    EXPECT_EQ(model->historyWarning(), u"Couldn’t load cleanup history: No such file or directory"_s);
    EXPECT_TRUE(model->settingsWarning().value().startsWith(u"Couldn’t load saved exclusions. "));

    model->addProtectedFolder(url("private"));
    moveCopy("a");
    restart();
    for (const std::string_view file : {historyFile, exclusionsFile}) {
        // read_symlink fails on a regular file, so this also notices a link that was replaced by
        // one.
        EXPECT_EQ(fs::read_symlink(home / file), "/media/unmounted/" + std::string(file));
    }
}

TEST_F(SavedState, AHistoryThatIsALinkIntoTheUsersFoldersIsWrittenThereAndLeavesTheirFilesAlone) {
    const std::string docs = home.makeFolder("docs");
    home.write("docs/mine.json", "[]");
    // The name resembles a temporary file made for mine.json, but the file is the user's and must
    // keep its contents.
    const std::string theirs = home.write("docs/.korvane-mine.json-123456", "the user's own");
    // The link is placed before the model has saved anything, so its folder has to be made by
    // hand.
    fs::create_directories(fs::path(home / historyFile).parent_path());
    fs::create_symlink(docs + "/mine.json", home / historyFile);
    restart();
    moveCopy("a");
    awaitSavedHistory();
    restart();

    EXPECT_THAT(namesIn(model->cleanupHistory()), ElementsAre("a"));
    // Replacing the path itself would put a regular file here and leave docs/mine.json out of
    // date.
    EXPECT_TRUE(fs::is_symlink(home / historyFile));
    EXPECT_EQ(testing::readFile(theirs), "the user's own");
    EXPECT_TRUE(fs::exists(docs + "/.mine.json.lock")) << "the lock lies beside the file that is written";
}

TEST_F(SavedState, AHistoryThatTheUserMadeReadOnlyStaysSo) {
    const std::string history = home.write(historyFile, "[]");
    // A save that put a new file in place with default permissions would show up in the final
    // check.
    fs::permissions(history, fs::perms::owner_read | fs::perms::group_read);
    restart();
    moveCopy("a");
    awaitSavedHistory();
    EXPECT_EQ(fs::status(history).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(SavedState, AWriteOfWhatAMoveHadDoneLeavesWhatItDidSincePending) {
    // Quitting records a move that it gives up on as far as it has come; the move may go on and record more
    // under the same ids before that write is done.
    const FilePath history(home / historyFile);
    const CleanupItem moved{.id = QUuid::createUuid(),
                            .originalPath = FilePath(files / "copy.txt"),
                            .trashPath = FilePath(home / ".local/share/Trash/files/copy.txt"),
                            .bytes = 4,
                            .moved = true};
    CleanupBatch soFar{.id = QUuid::createUuid(), .date = HistoryDate::now(), .items = {moved}};
    // Same batch and item ids as the finished record, but from before the file was moved: an
    // earlier state of one record, not a second one.
    soFar.items[0].moved = false;
    soFar.items[0].trashPath.reset();
    soFar.items[0].reason = u"The file wasn’t moved."_s;
    const CleanupBatch whole{.id = soFar.id, .date = soFar.date, .items = {moved}};
    {
        // The block ends the life of pending before the leftover records are read.
        PendingRecords pending(history);
        // The finished record is pending while the older state is being written. If the write
        // dropped pending records by id alone, the finished one and its Trash path would be lost.
        pending.add({.added = {whole}});
        ASSERT_TRUE(
            saveHistoryChanges(history, {.added = {soFar}}, &pending, std::chrono::steady_clock::now()));
    }
    EXPECT_THAT(LeftRecords(history).changes().added, ElementsAre(whole));
    // A save without changes of its own takes in what was left, and the finished record replaces
    // the older one under the same id.
    ASSERT_TRUE(saveHistoryChanges(history, {}, nullptr, std::chrono::steady_clock::now()));
    EXPECT_THAT(saved(), ElementsAre(whole));
}

TEST_F(SavedState, AMoveThatWouldTakeTheHistoryPastWhatLoadsIsRefusedBeforeItStarts) {
    // With its two brackets the file is 198 bytes below the limit. It loads, since JSON allows the
    // spaces, but the record of a move no longer fits.
    home.write(historyFile, "[" + std::string(largestSavedFile - 200, ' ') + "]");
    restart();
    ASSERT_FALSE(model->historyWarning());
    writeCopies({"a", "b"});
    scanContents();
    moveExtraCopies();
    EXPECT_EQ(model->receipt(), u"Couldn’t save cleanup history: File too large"_s);
    EXPECT_TRUE(exists("a") && exists("b"));
    EXPECT_THAT(model->cleanupHistory(), IsEmpty());
    // The same size as before, spaces included, shows that the file was not rewritten.
    EXPECT_EQ(fs::file_size(home / historyFile), largestSavedFile - 198);
}

TEST_F(SavedState, ExclusionsLastUnlessTheyCannotBeSpelled) {
    fs::create_directory_symlink(files.makeFolder("private"), files / "link");
    // The link leads to private, so both choices give one entry. The byte E9 alone is not valid
    // UTF-8, so that folder cannot be written as text: it applies until the restart, while its
    // neighbours are saved all the same.
    dialogs.willChoose({files / "link", files / "private", files / "caf\xe9", files / "other"});
    model->chooseProtectedFolders();
    EXPECT_THAT(model->protectedFolders(), ElementsAre(url("private"), url("caf\xe9"), url("other")));
    EXPECT_TRUE(model->settingsWarning().value().startsWith(u"Couldn’t save excluded folders. "));

    restart();
    EXPECT_THAT(model->protectedFolders(), ElementsAre(url("private"), url("other")));
    EXPECT_FALSE(model->settingsWarning());
    EXPECT_TRUE(model->scanSettingsChanged());
}

} // namespace
} // namespace korvane::model
