/*
 * Scans small folder trees and checks which files form groups, which copy stays, and what is
 * reported for folders that are excluded, gone, unreadable or part of a Trash. The scan runs on a
 * worker thread, so a test starts it, waits with settle() or waitUntil(), and then reads the
 * model; scan() keeps the mode that scanContents() has set. The later tests step into a running
 * scan by cancelling, quitting or stopping a network share under it, or change folders while they
 * are watched. Tests that need mounts, enforced permissions or their own limits say so at their
 * start.
 */
#include "model/model_test.h"
#include "model/operation_control.h"
#include "model/scan_filter.h"
#include "support/privileges.h"
#include "support/stopped_share.h"

#include <QSignalSpy>

#include <fstream>
#include <map>

namespace korvane::model {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class Scanning : public ModelTest {};

TEST_F(Scanning, GroupsByNameAndComparesOnlyWhenAsked) {
    // Two note.txt files and renamed.txt are alike, while c/note.txt shares just the name.
    // Grouping by name must therefore take in c and leave renamed.txt out.
    writeCopies({"a/note.txt", "b/note.txt", "b/renamed.txt"});
    files.write("c/note.txt", "not alike");
    scan();

    EXPECT_EQ(model->phase(), Phase::ready);
    EXPECT_THAT(names(), ElementsAre("a/note.txt", "b/note.txt", "c/note.txt"));
    EXPECT_EQ(model->groupID(), model->groups()[0].id);
    EXPECT_TRUE(model->scanDurationSeconds());
    EXPECT_FALSE(model->matches());

    model->checkContents();
    // The comparison is cancelled right after its start, and nothing of it may show up once things
    // have settled.
    model->cancelCurrentOperation();
    settle();
    EXPECT_EQ(model->receipt(), u"Comparison cancelled. No partial results were saved."_s);
    EXPECT_FALSE(model->matches());

    model->checkContents();
    EXPECT_EQ(model->phase(), Phase::comparing);
    settle();
    model->selectAllButOne();
    // Comparing leaves the name group whole, but c is not a proved copy and so is not selected.
    EXPECT_THAT(names(), ::testing::SizeIs(3));
    EXPECT_THAT(names(model->selection()), ElementsAre("b/note.txt"));
}

TEST_F(Scanning, ExactContentsShowsOnlyProvedSets) {
    writeCopies({"1/a.jpg", "2/b.jpg", "3/c.jpg", "4/b.jpg"}, "1234");
    writeCopies({"1/d.jpg", "2/e.jpg"}, "5678");
    // Four bytes like all the others, so its size alone does not rule it out.
    files.write("lookalike", "9999");
    scanContents();

    ASSERT_EQ(model->groups().size(), 2);
    // Other names are counted, not other files: a.jpg, b.jpg, c.jpg and b.jpg again make two.
    EXPECT_EQ(model->groups()[0].name, u"a.jpg + 2 other names"_s);
    EXPECT_EQ(model->groups()[1].name, u"d.jpg + 1 other name"_s);
    EXPECT_EQ(model->matches()->nameGroups(), (FileSet{model->groups()[0].id, model->groups()[1].id}));
}

TEST_F(Scanning, OptionsAndExclusionsDecideWhatIsSeen) {
    writeCopies({"plain", "notes.pages", ".dot", ".folder/x", "listed/x", "Trip.PHOTOSLIBRARY/x",
                 "caf\u00e9/x", "caf\u00e92/x", ".Trash-1000/files/x", ".Trash/1000/files/x"});
    // A .hidden file lists names in its own folder that are to be treated as hidden.
    files.write(".hidden", "listed\n");
    // The exclusion spells é as e with a combining accent and the folder has the single letter,
    // yet they must match. The folder with a 2 at its end merely begins alike and stays in.
    model->addProtectedFolder(url("cafe\u0301"));

    scanContents();
    // notes.pages is a plain file and is seen from the start; a package is a folder, such as
    // Trip.PHOTOSLIBRARY, whatever the case of its ending.
    EXPECT_THAT(names(), UnorderedElementsAre("plain", "notes.pages", "caf\u00e92/x"));

    model->setIncludePackages(true);
    model->setIncludeHiddenAndSystem(true);
    scan();
    // The two Trash folders stay out even when hidden items are included.
    EXPECT_THAT(names(), UnorderedElementsAre("plain", "notes.pages", "caf\u00e92/x", ".dot", ".folder/x",
                                              "listed/x", "Trip.PHOTOSLIBRARY/x"));
    EXPECT_THAT(model->issues(), IsEmpty());
}

TEST(ScanFilter, EntersASystemLocationOnlyWhenAFolderInItWasChosen) {
    const auto skipsEtc = [](const std::vector<FilePath>& chosen, const ScanSettings& settings = {}) {
        return ScanFilter(chosen, settings).skips("/etc", true).value();
    };
    EXPECT_TRUE(skipsEtc({FilePath("/")}));
    // Choosing something below /etc opens the way through it, even with / chosen as well.
    EXPECT_FALSE(skipsEtc({FilePath("/"), FilePath("/etc/default")}));
    EXPECT_FALSE(skipsEtc({FilePath("/")}, {.includeHiddenAndSystem = true}));
}

TEST_F(Scanning, ACopyInTheTrashIsNeverTheOneThatStays) {
    home.write("a", "only one left");
    home.write("b", "only one left");
    model->setIncludeHiddenAndSystem(true);
    scanContents({home.path()});
    moveExtraCopies();
    // The moved copy now lies below the scanned home and hidden folders are included, yet a is
    // left without a partner.
    EXPECT_THAT(model->groups(), IsEmpty());
}

TEST_F(Scanning, ACopyInAnotherSystemsBinIsNeverTheOneThatStays) {
    // All these files are alike, but just one, in Pictures, lies outside a bin, so no group may
    // form. The folder old bin has no telling name and is known by its layout: files beside an
    // info folder with a .trashinfo in it.
    writeCopies({"$RECYCLE.BIN/S-1-5-21-1004/$RAB12CD.jpg", "Pictures/wedding.jpg",
                 "#recycle/Photos/IMG_1.jpg", "@Recycle/IMG_1.jpg", "RECYCLED/IMG_1.jpg",
                 "old bin/files/IMG_1.jpg"});
    files.write("old bin/info/IMG_1.jpg.trashinfo", "[Trash Info]\n");
    scanContents();
    EXPECT_THAT(model->groups(), IsEmpty());

    writeCopies({".Trashes/501/wedding.jpg", ".recycle/wedding.jpg"});
    // Names with a leading dot are skipped by default, so without this the two new bins would not
    // be put to the test.
    model->setIncludeHiddenAndSystem(true);
    scan();
    EXPECT_THAT(model->groups(), IsEmpty());
    EXPECT_THAT(model->issues(), IsEmpty());
}

TEST_F(Scanning, AFolderInATrashIsNotScanned) {
    home.write(".local/share/Trash/files/report.txt", "the same");
    const std::string homeTrash = home / ".local/share/Trash";
    writeCopies({"Documents/report.txt", "#recycle/Photos/a", "old bin/files/a", "project/files/a"});
    files.write("old bin/info/a.trashinfo", "[Trash Info]\n");
    // This info folder is empty, so project is no Trash even though it has files and info side by
    // side.
    files.makeFolder("project/info");
    // Maps a chosen folder to the Trash that the message must name, which is the outermost folder
    // of the bin even when something inside it was chosen.
    const std::map<std::string, std::string> chosen = {{homeTrash, homeTrash},
                                                       {homeTrash + "/files", homeTrash},
                                                       {files / "#recycle/Photos", files / "#recycle"},
                                                       {files / "old bin", files / "old bin"}};
    for (const auto& [folder, trash] : chosen) {
        // Documents is chosen as well, so that each scan still has a folder it may enter.
        scan({folder, files / "Documents"});
        ASSERT_EQ(model->issues().size(), 1) << folder;
        EXPECT_EQ(
            model->issues()[0].reason,
            u"This folder is inside a Trash at %1. Choose another folder."_s.arg(FilePath(trash).text()));
        EXPECT_THAT(model->groups(), IsEmpty());
    }
    scan({files / "project"});
    EXPECT_THAT(model->issues(), IsEmpty());
}

TEST_F(Scanning, ACopyInAFlatpakProgramsTrashIsNeverTheOneThatStays) {
    // Flatpak gives each program its own data folder under .var/app, and with it a Trash apart
    // from the user's.
    home.write(".var/app/org.example.Paint/data/Trash/files/photo.jpg", "the same");
    home.write("Pictures/photo.jpg", "the same");
    model->setIncludeHiddenAndSystem(true);
    scanContents({home.path()});
    EXPECT_THAT(model->groups(), IsEmpty());
}

TEST_F(Scanning, ACopyInTheTrashSeenThroughAMountIsNeverTheOneThatStays) {
    REQUIRE_PRIVATE_MOUNTS();
    home.write(".local/share/Trash/files/photo.jpg", "the same");
    writeCopies({"Pictures/photo.jpg"});
    // Seen through Archive, the path to the photo no longer has Trash in it, and through share the
    // Trash has a different parent. The path alone therefore does not give either away.
    const auto archive =
        testing::Mount::bind(home / ".local/share/Trash", files.makeFolder("Pictures/Archive"));
    const auto share = testing::Mount::bind(home / ".local/share", files.makeFolder("Pictures/share"));
    scanContents({files / "Pictures"});
    EXPECT_THAT(model->groups(), IsEmpty());
    EXPECT_THAT(model->issues(), IsEmpty());
}

TEST_F(Scanning, ACopyInTheTrashSeenThroughFuseIsNeverTheOneThatStays) {
    REQUIRE_ROOT_MOUNTS();
    home.write(".local/share/Trash/files/photo.jpg", "the same");
    // A FUSE mount has a device number of its own, so unlike a bind mount it cannot be recognised
    // by comparing device and inode. The .trashinfo gives the folder the layout of a Trash.
    home.write(".local/share/Trash/info/photo.jpg.trashinfo", "[Trash Info]\n");
    writeCopies({"Pictures/photo.jpg"});
    std::optional<testing::Mount> share;
    SKIP_IF_UNAVAILABLE(share.emplace(
        testing::Mount::fuse("bindfs", home / ".local/share", files.makeFolder("Pictures/share"))));
    scanContents({files / "Pictures"});
    EXPECT_THAT(model->groups(), IsEmpty());
    EXPECT_THAT(model->issues(), IsEmpty());
}

TEST_F(Scanning, AWholeDriveIsScannedWithoutItsLostAndFound) {
    REQUIRE_PRIVATE_MOUNTS();
    REQUIRE_PERMISSION_CHECKS();
    // The drive is mounted before any file is written, as it would hide what was there.
    const auto drive = testing::Mount::volume(files.path());
    // Deeper down, lost+found is a folder like any other and is scanned.
    writeCopies({"a", "photos/lost+found/b"});
    // Without read permission, listing this folder would add an issue, so having none shows that
    // it was passed over.
    fs::permissions(files.makeFolder("lost+found"), fs::perms::owner_exec);
    scanContents();
    EXPECT_THAT(model->issues(), IsEmpty());
    EXPECT_THAT(names(), ElementsAre("a", "photos/lost+found/b"));
}

TEST_F(Scanning, AnUnreadableHiddenListIsOneIssueAndItsFolderIsLeftOut) {
    REQUIRE_PERMISSION_CHECKS();
    writeCopies({"a", "b", "locked/c", "locked/d", "locked/inner/e"});
    // Without the list nobody can tell which names in locked are hidden, so the whole folder is
    // left out, including d and inner/e, which the list does not name.
    fs::permissions(files.write("locked/.hidden", "c\n"), fs::perms::none);
    scanContents();
    EXPECT_THAT(names(), ElementsAre("a", "b"));
    ASSERT_EQ(model->issues().size(), 1);
    EXPECT_EQ(model->issues()[0].path, url("locked/.hidden"));
    EXPECT_EQ(model->issues()[0].reason,
              u"Couldn’t check whether this item is hidden or a package: Permission denied"_s);
}

TEST_F(Scanning, ChosenFoldersAreResolvedAndNestedOnesDropped) {
    std::filesystem::create_directory_symlink(files.makeFolder("a"), files / "link");
    // The link and a are the same folder and a/inner lies within it, so a and b/deep remain. They
    // come out in order of path, not in the order chosen.
    scan({files.makeFolder("b/deep"), files.makeFolder("a/inner"), files / "link", files / "a"});
    EXPECT_THAT(model->scanFolders(), ElementsAre(url("a"), url("b/deep")));
    EXPECT_EQ(model->folder(), url("a"));
}

TEST_F(Scanning, FailsWhenEveryFolderIsExcludedOrGone) {
    model->addProtectedFolder(url("private"));
    scan({files.makeFolder("private/inner")});
    EXPECT_EQ(model->phase(), Phase::failed);
    ASSERT_EQ(model->scanIssueCount(), 1);
    EXPECT_EQ(model->issues()[0].reason,
              u"This folder is inside an excluded folder at %1. Remove the exclusion "
              "or choose another folder."_s.arg(url("private").text()));

    // The third argument hands in issues from before the scan. They come first, so the missing
    // folder is the second.
    model->scan({url("gone")}, {}, {{url("carried"), u"Over."_s}});
    settle();
    EXPECT_EQ(model->phase(), Phase::failed);
    ASSERT_EQ(model->issues().size(), 2);
    EXPECT_EQ(model->issues()[1].reason, u"No such file or directory (os error 2)"_s);
}

TEST_F(Scanning, CancellingForgetsTheFolders) {
    writeCopies({"a/x", "b/x"});
    const std::pair<QString, QString> receipts[] = {
        {{}, u"Scan cancelled. No results were saved."_s},
        {u"Moved 1 of 1 file to Trash."_s, u"Moved 1 of 1 file to Trash. Scan cancelled."_s},
    };
    for (const auto& [given, expected] : receipts) {
        // A finished scan comes first, so that there are folders and results to forget.
        scan();
        // The text passed in is what the receipt has to begin with; when it is empty, the receipt
        // speaks of the cancelled scan alone.
        model->scan(model->scanFolders(), given);
        model->cancelCurrentOperation();
        settle();
        EXPECT_EQ(model->phase(), Phase::initial);
        EXPECT_EQ(model->receipt(), expected);
        EXPECT_EQ(model->progressMessage(), u"Stopping safely…"_s);
        EXPECT_THAT(model->scanFolders(), IsEmpty());
        EXPECT_THAT(model->groups(), IsEmpty());
    }
    model->scan({url("a")});
    EXPECT_FALSE(model->busy()) << "the folders must be chosen again";
}

/// How many threads of this process have this name.
std::size_t threadsNamed(const std::string& name) {
    std::size_t count = 0;
    // Linux has one folder per thread here, and comm holds its name, cut to 15 characters;
    // korvane.worker has 14. A thread that ends in the meantime leaves comm empty and is not
    // counted.
    for (const auto& thread : fs::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(thread.path() / "comm"), comm);
        count += comm == name ? 1 : 0;
    }
    return count;
}

TEST_F(Scanning, CancellingAScanHeldOnAShareThatStoppedAnsweringGivesTheWindowBack) {
    REQUIRE_ROOT_MOUNTS();
    const testing::TempFolder server;
    server.write("inner/x", "the same");
    std::optional<testing::StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(server.path(), files.makeFolder("share")));
    writeCopies({"a/x", "b/x"});
    share->stop();
    // The scan is started step by step because scanContents() would wait for an end that cannot
    // come while the share is silent.
    model->selectScanMode(/*sameName=*/false);
    dialogs.willChoose({files.path()});
    model->chooseFolder();
    // Cancelling must wait until a worker is really stuck on the share, or it would stop a scan
    // that can still answer.
    ASSERT_TRUE(testing::waitUntil([] { return testing::StoppedShare::holds("korvane.worker"); }));

    const auto cancelled = std::chrono::steady_clock::now();
    model->cancelCurrentOperation();
    settle();
    // The stuck thread cannot be ended, so the model has to let go of it instead of waiting for
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(3));
    EXPECT_EQ(model->phase(), Phase::initial);
    EXPECT_EQ(model->receipt(), u"Scan cancelled. No results were saved."_s);
    EXPECT_THAT(model->scanFolders(), IsEmpty());

    scan({files / "a", files / "b"});
    ASSERT_THAT(names(), ElementsAre("a/x", "b/x"));
    // What the held scan finds once the share answers again is dropped.
    share->resume();
    // While the old scan hangs, its thread exists beside the newer one; being back at one means
    // that it has finished.
    ASSERT_TRUE(testing::waitUntil([] { return threadsNamed("korvane.worker") == 1; }));
    // Delivers whatever the old scan may have posted, so that the checks below would see it.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->phase(), Phase::ready);
    EXPECT_THAT(names(), ElementsAre("a/x", "b/x"));
    EXPECT_EQ(model->scanFolders(), (std::vector{url("a"), url("b")}));
}

TEST_F(Scanning, FoldersOnAShareThatStoppedAnsweringHoldTheWindowOnlyBriefly) {
    REQUIRE_ROOT_MOUNTS();
    const testing::TempFolder server;
    std::optional<testing::StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(server.path(), files.makeFolder("share")));
    writeCopies({"a/x", "b/x"});
    scanContents();
    share->stop();

    // Each step but the third names a path on the silent share, where a plain lookup would block.
    // Scanning comes last because choosing keepers needs the group found before.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"excluding", [&] { model->addProtectedFolder(url("share/excluded")); }},
        {"preferring",
         [&] {
             dialogs.willChoose({files / "share/preferred"});
             model->choosePreferredFolder();
         }},
        {"choosing keepers", [&] { EXPECT_EQ(model->defaultKeepers().size(), 1); }},
        {"scanning",
         [&] {
             dialogs.willChoose({files / "share/gone"});
             model->chooseFolder();
         }},
    };
    for (const auto& [step, take] : steps) {
        const auto started = std::chrono::steady_clock::now();
        take();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << step;
    }
    // The paths are taken as they were given, since they could not be looked up.
    EXPECT_EQ(model->protectedFolders(), std::vector{url("share/excluded")});
    EXPECT_EQ(model->scanFolders(), std::vector{url("share/gone")});
    // The last step has left a scan under way.
    model->cancelCurrentOperation();
    settle();
}

TEST_F(Scanning, QuittingCancelsAScanThatWouldTakeHours) {
    for (const char* name : {"a", "b"}) {
        // Sparse files of 10^12 bytes each: hardly any disk space, but hours of reading.
        std::filesystem::resize_file(files.write(name, ""), 1'000'000'000'000);
    }
    model->selectScanMode(/*sameName=*/false);
    dialogs.willChoose({files.path()});
    model->chooseFolder();
    // The comparison must have begun, or there would be nothing long to cancel.
    ASSERT_TRUE(testing::waitUntil([&] { return model->progressMessage() == u"0 of 2 files compared"; }));
    // Destroying the model has to stop the comparison; if it waited for the result, the test would
    // hang here.
    model.reset();
}

TEST_F(Scanning, EveryAssignmentNotifiesAndObserversSeeWholeStates) {
    const QSignalSpy changes(model.get(), &FinderModel::changed);
    model->selectScanMode(/*sameName=*/true);
    // Files are grouped by name to begin with, so the call changes nothing and still sends two
    // signals.
    EXPECT_EQ(changes.size(), 2);

    writeCopies({"a", "b"});
    scanContents();
    model->selectAllButOne();
    // Runs at each signal of the rescan, so none may show the ready phase without its group, or
    // the group in another phase. The selection made above must be gone by the first signal.
    QObject::connect(model.get(), &FinderModel::changed, [&] {
        const bool ready = model->phase() == Phase::ready;
        EXPECT_EQ(model->groups().size(), ready ? 1 : 0);
        EXPECT_EQ(model->defaultKeepers().size(), ready ? 1 : 0);
        EXPECT_TRUE(model->selection().empty());
    });
    scan();
}

TEST(OperationControl, ReportsSeldomButStopsAtOnce) {
    int reports = 0;
    OperationControl operation([&](auto...) { ++reports; });
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < 10'000; ++done) {
        ASSERT_TRUE(operation.progress(done, 0));
    }
    EXPECT_GE(reports, 1);
    // One report at the start and one for each full 100 ms: a loop of 250 ms may give three.
    EXPECT_LE(reports, 1 + (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(100));

    operation.cancel();
    // Cancelling shows at the very next call, however recently progress was reported.
    EXPECT_FALSE(operation.progress(0, 0));
}

TEST_F(Scanning, PreferredFoldersChooseTheKeeperByPriority) {
    writeCopies({"a/x", "b/x", "c/x"});
    std::filesystem::create_directory_symlink(files / "c", home / "link");
    scanContents();
    EXPECT_THAT(names(model->defaultKeepers()), ElementsAre("a/x"));

    // The link leads to c, so the third choice repeats the first and is dropped.
    dialogs.willChoose({home / "link", files / "b", files / "c"});
    model->choosePreferredFolder();
    EXPECT_THAT(model->preferredFolders(), ElementsAre(url("c"), url("b")));
    EXPECT_THAT(names(model->defaultKeepers()), ElementsAre("c/x"));

    // The first folder cannot move further up, so this changes nothing. The next call swaps the
    // two, which makes b the keeper.
    model->movePreferredFolder(0, -1);
    model->movePreferredFolder(0, 1);
    scan();
    model->selectAllButOne();
    EXPECT_THAT(names(model->selection()), ElementsAre("a/x", "c/x"));

    model->removePreferredFolder(0);
    EXPECT_THAT(names(model->defaultKeepers()), ElementsAre("c/x"));
    // Scanning a different choice of folders forgets the preferences, even though c is among them;
    // the plain rescan above kept them.
    scan({files / "a", files / "c"});
    EXPECT_THAT(model->preferredFolders(), IsEmpty());
}

TEST_F(Scanning, AChangeSinceTheScanBlocksActingUntilTheNextScan) {
    writeCopies({"a", "b"});
    scanContents();
    model->selectAllButOne();
    // The batch is put together while the scan is still current, so trash() below has to refuse it
    // for what happened since.
    const auto batch = review();

    // Written after the scan but before watching starts, so switching it on must also find changes
    // that it did not witness.
    files.write("new/file", "written before anyone was watching");
    model->setWatchingSelectedFolders(true);
    ASSERT_TRUE(testing::waitUntil([&] { return model->foldersChangedSinceScan(); }));
    model->reviewSelection();
    model->trash(batch);
    EXPECT_FALSE(model->panel());
    EXPECT_EQ(model->phase(), Phase::ready);

    scan();
    moveExtraCopies();
    EXPECT_FALSE(exists("b"));
    EXPECT_FALSE(model->scanNeedsRefresh()) << "our own move came before the rescan";
}

TEST_F(Scanning, AFolderGoneBeforeTheScanIsAnIssueNotAChange) {
    writeCopies({"kept/a", "kept/b"});
    const Names folders{files / "kept", files.makeFolder("removed")};
    model->setWatchingSelectedFolders(true);
    scanContents(folders);
    std::filesystem::remove(folders[1]);
    ASSERT_TRUE(testing::waitUntil([&] { return model->foldersChangedSinceScan(); }));

    // The second round shows that a folder already known to be missing is not taken for a new
    // change each time.
    for (int rescan = 0; rescan < 2; ++rescan) {
        model->scan(model->scanFolders());
        settle();
        ASSERT_EQ(model->phase(), Phase::ready);
        ASSERT_EQ(model->issues().size(), 1);
        EXPECT_EQ(model->issues()[0].reason, u"No such file or directory (os error 2)"_s);
        model->selectAllButOne();
        EXPECT_FALSE(model->scanNeedsRefresh());
        EXPECT_EQ(model->selection().size(), 1);
    }

    files.write("kept/c", "");
    EXPECT_TRUE(testing::waitUntil([&] { return model->foldersChangedSinceScan(); }))
        << "the folder that is there is still watched";

    // Brings the model up to date again, so that the next change can come from nothing but the
    // returning folder.
    model->scan(model->scanFolders());
    settle();
    ASSERT_FALSE(model->foldersChangedSinceScan());
    files.write("removed/a", "");
    EXPECT_TRUE(testing::waitUntil([&] { return model->foldersChangedSinceScan(); }))
        << "the folder that came back is noticed";
}

TEST_F(Scanning, RunningOutOfWatchesSwitchesWatchingOff) {
    REQUIRE_OWN_LIMITS();
    // One watch is not enough for the chosen folder and the two inside it. Flushing writes at
    // once, so a refusal shows in the stream before it is tested.
    if (!(std::ofstream("/proc/sys/user/max_inotify_watches") << "1" << std::flush)) {
        GTEST_SKIP() << "the limit on watches cannot be lowered here";
    }
    writeCopies({"a/x", "b/x"});
    model->setWatchingSelectedFolders(true);
    scan();
    ASSERT_TRUE(testing::waitUntil([&] { return !model->watchSelectedFolders(); }));
    EXPECT_EQ(model->folderWatchWarning(),
              u"Folder watching could not start. You can still scan and rescan manually."_s);

    // The model has already switched watching off by itself, but the warning stays until the
    // setting is turned off from outside.
    model->setWatchingSelectedFolders(false);
    EXPECT_FALSE(model->folderWatchWarning());
}

} // namespace
} // namespace korvane::model
