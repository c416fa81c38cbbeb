/*
 * Drives the model through scans, moves to the Trash, restores and restarts, and checks after each
 * what lies on disk against what the model and its saved history say. A typical test writes files
 * of equal text, scans them, hands a review of the selection to `trash`, settles, and then reads
 * the receipt, the issues and the newest history entry. Restores start from such an entry and take
 * their answers from a queue filled beforehand, first the item in the Trash and then, where one is
 * asked for, a folder. The history file under `home` is what outlives a restart, so tests that
 * edit it wait for the pending save, write their version and restart to load it. Races are made
 * repeatable by holding one rename, by stopping a share, or by acting while a dialog is open.
 */
#include "model/model_test.h"
#include "support/held_call.h"
#include "support/privileges.h"
#include "support/process.h"
#include "support/stopped_share.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace korvane::model {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Whether a thread of this process has that name.
bool threadNamed(std::string_view name) {
    // With the error code, a task folder that cannot be opened gives an empty loop and so false,
    // not an exception. A thread that ends between the listing and the reading leaves `named`
    // empty, which matches no name asked for here. Linux keeps at most 15 characters of a thread's
    // name; "korvane.worker" has 14 and so compares whole.
    std::error_code ended;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", ended)) {
        std::string named;
        std::getline(std::ifstream(thread.path() / "comm"), named);
        if (named == name) {
            return true;
        }
    }
    return false;
}

// Adds to the model's fixture the steps that most tests here share: a move of one extra copy, a
// move that is interrupted at its rename, and a restore with prepared answers.
class Cleanup : public ModelTest {
protected:
    /// Moves the second of two copies to the Trash.
    void moveCopy(const std::string& name = "b/copy.txt") {
        // The first name is the copy that stays and the second the extra one. Repeated calls write
        // both afresh, so a test can move the same name twice and get two history entries.
        writeCopies({"a/keeper.txt", name});
        scanContents();
        moveExtraCopies();
    }

    // Index 0 of the history is the newest batch: after moving one.txt and then two.txt, `item()`
    // is two.txt and one.txt is in batch 1. `at` throws when there is no such batch or item. The
    // result is a copy, so it can be compared after a restart has replaced the model.
    [[nodiscard]] CleanupItem item(std::size_t index = 0) const {
        return model->cleanupHistory().at(0).items.at(index);
    }
    // Throws when the item has no path in the Trash, so it is meant for items that did move.
    [[nodiscard]] std::string inTrash() const { return item().trashPath.value().bytes(); }

    /// Moves the extra copies, and does `meanwhile` in the gap that holding the rename of `copy` opens; tells
    /// whether it was caught there. Where no call can be held, throws `Unavailable`.
    bool moveWhileHeld(const std::string& copy, const std::function<void()>& meanwhile) {
        // The hold has to stand before `trash` starts the move, or the worker could pass the
        // rename before anyone looks.
        testing::HeldCall held("renameat2", copy);
        model->selectAllButOne();
        model->trash(review());
        // Waits until a thread really is inside the rename of this copy. From then on the checks
        // that come before the rename are behind it, and whatever `meanwhile` changes can be
        // noticed only afterwards.
        const bool caught =
            testing::waitUntil([&] { return testing::HeldCall::someThreadIsIn(SYS_renameat2, copy); });
        if (caught) {
            meanwhile();
        }
        // Released whether or not the call was caught, and before `settle`, since the move cannot
        // end while its rename is held.
        held.release();
        settle();
        return caught;
    }

    /// As `moveWhileHeld`, while an editor saves `copy.new` over `copy` as `save` says.
    bool moveWhileAnEditorSaves(const std::string& copy, const char* save = testing::savedAnew) {
        // The shell is started ahead of the move and blocks in `read`, so only the save itself has
        // to fit into the gap. Both ends close on exec: a shell that inherited the writing end
        // would never see its input end. If the gap is not caught, `go` closes before `editor` is
        // destroyed, `read` fails at the end of input, and `&&` skips the save. `copy` reaches the
        // script as `$0`.
        std::array<int, 2> signal{};
        EXPECT_EQ(::pipe2(signal.data(), O_CLOEXEC), 0);
        testing::Process editor({"sh", "-c", std::string("read go && ") + save, copy}, {.input = signal[0]});
        ::close(signal[0]);
        const Descriptor go(signal[1]);
        return moveWhileHeld(copy, [&] {
            EXPECT_EQ(::write(go.get(), "\n", 1), 1);
            // Waits for the save to finish before the rename is let go, so the new version is
            // certain to be in place when the move continues.
            EXPECT_EQ(editor.wait(), 0);
        });
    }

    QString restore(const Names& answers) {
        // The answers are used in order, one for each dialog. When they run out the next dialog
        // counts as cancelled, so `{}` cancels at the first question and `{inTrash()}` at the
        // question about the folder, if it is asked.
        for (const std::string& answer : answers) {
            dialogs.willChoose({answer});
        }
        model->restoreHistoryItem(item());
        settle();
        return model->restoreStatus().value_or(QString());
    }
};

TEST_F(Cleanup, MovesWhatIsStillProvedAndRecordsTheRest) {
    writeCopies({"a", "b", "c"});
    scanContents();
    // Changed between the scan and the move, so of the two extra copies only b still matches what
    // was scanned. c must stay and be recorded with a reason.
    files.write("c", "edited since");
    moveExtraCopies();

    const QString reason = u"The file or its location changed since the scan."_s;
    EXPECT_EQ(model->receipt(), u"Moved 1 of 2 files to Trash."_s);
    EXPECT_TRUE(exists("a") && !exists("b") && exists("c"));
    EXPECT_EQ(testing::readFile(inTrash()), "the same");
    EXPECT_FALSE(item(1).moved);
    EXPECT_EQ(item(1).reason, reason);
    EXPECT_EQ(model->issues().at(0).reason, reason);
    EXPECT_EQ(model->movedFilesTotal(), 1);
    // Only the moved file counts: "the same" is 8 bytes long, and the edited c adds nothing.
    EXPECT_EQ(model->movedBytesTotal(), 8);
    EXPECT_THAT(model->groups(), IsEmpty());

    model->revealTrash(item(0));
    // The second item never moved and has no place in the Trash to show, so this call must add
    // nothing to `revealed`.
    model->revealTrash(item(1));
    EXPECT_THAT(workspace.revealed, ElementsAre(item().trashPath));
}

TEST_F(Cleanup, KeepsTheOnlyCopyThatAnOverlayShowsAgain) {
    REQUIRE_ROOT_MOUNTS();
    writeCopies({"disk1/photo.jpg"});
    // The same photo is now reachable as disk1/photo.jpg and through the view. Were both offered
    // as copies, moving one would take away the file behind the other.
    const auto view = testing::Mount::overlay(files.makeFolder("lower"), files / "disk1",
                                              files.makeFolder("work"), files.makeFolder("a view"));
    ASSERT_EQ(testing::runProgram({"cp", "-a", files / "disk1/photo.jpg", files.makeFolder("copy")}).status,
              0);
    scanContents();
    // The view is no extra copy of what it shows: only the first path of the two is offered.
    ASSERT_EQ(names(), (Names{"a view/photo.jpg", "copy/photo.jpg"}));
    moveExtraCopies();

    EXPECT_EQ(model->receipt(), u"Moved 1 of 1 file to Trash."_s);
    EXPECT_TRUE(exists("disk1/photo.jpg") && !exists("copy/photo.jpg"));
}

TEST_F(Cleanup, AShareThatStoppedAnsweringElsewhereHoldsNoScanMoveOrRestore) {
    REQUIRE_ROOT_MOUNTS();
    const testing::TempFolder elsewhere;
    std::optional<testing::StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(elsewhere.makeFolder("server"), elsewhere.makeFolder("share")));
    share->stop();
    // Each step waits for as long as any step may; one that looked at the share would wait until it ends.
    moveCopy();
    EXPECT_EQ(model->receipt(), u"Moved 1 of 1 file to Trash."_s);
    EXPECT_EQ(restore({inTrash()}), u"Restored to %1."_s.arg(url("b/copy.txt").text()));
    EXPECT_TRUE(exists("b/copy.txt"));
}

TEST_F(Cleanup, QuittingDuringAMoveHeldOnAShareRecordsWhatHasMoved) {
    REQUIRE_ROOT_MOUNTS();
    const testing::TempFolder server;
    std::optional<testing::StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(server.path(), files.makeFolder("z share")));
    writeCopies({"a/keeper.txt", "b/copy.txt", "z share/copy.txt"});
    scanContents();
    ASSERT_EQ(names(), (Names{"a/keeper.txt", "b/copy.txt", "z share/copy.txt"}));
    share->stop();
    model->selectAllButOne();
    model->trash(review());
    // Names are taken in order, so b/copy.txt is already in the Trash when the worker gets stuck
    // on the share. Waiting for that makes the outcome certain: the first item has moved and the
    // second has not.
    ASSERT_TRUE(testing::waitUntil([] { return testing::StoppedShare::holds("korvane.worker"); }));

    const auto quitting = std::chrono::steady_clock::now();
    // Destroying the model stands for quitting. It must not wait for the stuck worker, and the
    // history it leaves must already name what moved.
    model.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - quitting, std::chrono::seconds(5));
    EXPECT_FALSE(exists("b/copy.txt"));
    const auto saved = loadHistory(FilePath(home / historyFile));
    ASSERT_TRUE(saved && saved->size() == 1);
    ASSERT_EQ(saved->front().items.size(), 2);
    const CleanupItem& moved = saved->front().items[0];
    EXPECT_EQ(moved.originalPath, url("b/copy.txt"));
    ASSERT_TRUE(moved.moved && moved.trashPath);
    EXPECT_EQ(testing::readFile(moved.trashPath->bytes()), "the same");
    EXPECT_FALSE(saved->front().items[1].moved);

    // The share answers again, and the move left behind goes on: the next launch knows where each file went.
    share->resume();
    // The worker left behind runs on in this process. Restarting before it ends could read the
    // history ahead of its last record.
    ASSERT_TRUE(testing::waitUntil([] { return !threadNamed("korvane.worker"); }));
    restart();
    const CleanupItem& late = model->cleanupHistory().at(0).items.at(1);
    EXPECT_EQ(late.originalPath, url("z share/copy.txt"));
    // Whether the late file moved is left open; what counts is that the record agrees with the
    // disk. The next check shows that the outcome went into the same batch and not into a second
    // one.
    EXPECT_EQ(late.moved, !exists("z share/copy.txt"));
    EXPECT_EQ(model->cleanupHistory().size(), 1);
}

TEST_F(Cleanup, ARestoreFromTheTrashOfAShareThatStoppedAnsweringIsGivenUp) {
    REQUIRE_ROOT_MOUNTS();
    const testing::TempFolder server;
    std::optional<testing::StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(server.path(), files.makeFolder("share")));
    moveCopy();
    // A save still under way could otherwise overwrite the edited history written below.
    awaitSavedHistory();
    CleanupHistory history = model->cleanupHistory();
    history[0].items[0].trashPath = FilePath(files / "share/.Trash-0/files/copy.txt");
    ASSERT_TRUE(saveHistory(FilePath(home / historyFile), history));
    restart();
    share->stop();
    const std::size_t questions = dialogs.requests.size();

    const auto asked = std::chrono::steady_clock::now();
    model->restoreHistoryItem(item());
    // Measured before `settle`: the call itself must return at once and leave the look at the
    // share to the background. The 3 seconds below bound the whole attempt.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500)) << "the window froze";
    settle();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
    EXPECT_EQ(model->restoreStatus(), u"Couldn’t restore this item: Connection timed out"_s);
    EXPECT_EQ(dialogs.requests.size(), questions);
}

/// How an editor saves a new version of the copy, of the copy's size; saved in place, its times tell nothing.
class SavedDuringTheMove : public Cleanup, public ::testing::WithParamInterface<const char*> {
protected:
    // Eight bytes, as long as "the same", so a comparison of sizes alone cannot tell the versions
    // apart.
    const std::string saved = "new save";
};

TEST_P(SavedDuringTheMove, ANewVersionStaysAndIsNotRecordedAsMoved) {
    writeCopies({"a/keeper.txt", "b/copy.txt"});
    scanContents();
    const std::string copy = files / "b/copy.txt";
    // Written after the scan, so it is no part of the results, and placed beside the copy, where
    // the editor's script expects it.
    files.write("b/copy.txt.new", saved);
    bool caught = false;
    SKIP_IF_UNAVAILABLE(caught = moveWhileAnEditorSaves(copy, GetParam()));
    ASSERT_TRUE(caught);

    EXPECT_EQ(model->receipt(), u"Moved 0 of 1 file to Trash."_s);
    EXPECT_FALSE(item().moved);
    EXPECT_EQ(item().reason, u"The file or its location changed since the scan."_s);
    EXPECT_EQ(testing::readFile(copy), saved);
    // Taking the move back has to clear both halves of a Trash entry, the file and its info, or
    // the Trash would list an item that is not there.
    for (const char* folder : {"files", "info"}) {
        EXPECT_TRUE(std::filesystem::is_empty(home / ".local/share/Trash/" + folder)) << folder;
    }
}

TEST_P(SavedDuringTheMove, ANewVersionThatCannotGoBackStaysRecordedAndRestorable) {
    REQUIRE_ROOT_MOUNTS();
    std::optional<testing::Mount> drive;
    // It can refuse neither a rename nor a link that would replace a file, and keeps whole seconds.
    SKIP_IF_UNAVAILABLE(drive.emplace(
        testing::Mount::drive({"mkfs.exfat"}, {"mount.exfat-fuse"}, files.makeFolder("drive"))));
    writeCopies({"drive/a/keeper.txt", "drive/b/copy.txt"});
    scanContents({files / "drive"});
    const std::string copy = files / "drive/b/copy.txt";
    files.write("drive/b/copy.txt.new", saved);
    bool caught = false;
    SKIP_IF_UNAVAILABLE(caught = moveWhileAnEditorSaves(copy, GetParam()));
    ASSERT_TRUE(caught);

    const QString changed = u"The file or its location changed since the scan."_s;
    EXPECT_EQ(model->receipt(), u"Moved 1 of 1 file to Trash."_s);
    // The new version did end up in the Trash, so it is recorded as moved to stay restorable, and
    // the issue below tells that it is not what was scanned.
    ASSERT_TRUE(item().moved);
    EXPECT_EQ(testing::readFile(inTrash()), saved);
    ASSERT_THAT(model->issues(), ::testing::SizeIs(1));
    EXPECT_EQ(model->issues().at(0).path, url("drive/b/copy.txt"));
    EXPECT_EQ(model->issues().at(0).reason, changed);
    EXPECT_FALSE(exists("drive/b/copy.txt"));

    // Not onto that drive, for the same reason; elsewhere it can.
    scan({files.makeFolder("elsewhere")});
    // After the scan above, the old folder is no longer a scan folder, so the restore asks for one
    // and takes the second answer. The refused attempt leaves the item where it was, which lets
    // the next one use the same path.
    EXPECT_EQ(restore({inTrash(), files / "drive/b"}),
              u"Couldn’t restore this item: Operation not supported"_s);
    EXPECT_EQ(restore({inTrash(), files / "elsewhere"}),
              u"Restored to %1."_s.arg(url("elsewhere/copy.txt").text()));
    EXPECT_EQ(testing::readFile(files / "elsewhere/copy.txt"), saved);
    EXPECT_TRUE(std::filesystem::is_empty(files / "drive/b"));
}

// The test names go by index and must follow the order of the values: index 0, `savedAnew`,
// becomes "Anew".
INSTANTIATE_TEST_SUITE_P(, SavedDuringTheMove, ::testing::Values(testing::savedAnew, testing::savedInPlace),
                         [](const auto& each) { return each.index == 0 ? "Anew" : "InPlace"; });

TEST_F(Cleanup, AFileWhoseTrashLeadsElsewhereDuringTheMoveStaysAndIsNotRecordedAsMoved) {
    writeCopies({"a/keeper.txt", "b/copy.txt"});
    scanContents();
    const std::string copy = files / "b/copy.txt";
    const std::string trashFiles = home / ".local/share/Trash/files";
    const std::string thief = files.makeFolder("thief");
    bool caught = false;
    SKIP_IF_UNAVAILABLE(caught = moveWhileHeld(copy, [&] {
                            // The folder is moved aside first, as a link cannot be made where it
                            // still stands. From then on the path of the Trash leads into `thief`,
                            // where nothing may arrive.
                            std::filesystem::rename(trashFiles, trashFiles + ".old");
                            std::filesystem::create_directory_symlink(thief, trashFiles);
                        }));
    ASSERT_TRUE(caught);

    EXPECT_EQ(model->receipt(), u"Moved 0 of 1 file to Trash."_s);
    EXPECT_FALSE(item().moved);
    EXPECT_EQ(item().reason, u"The Trash changed while the file was moved into it."_s);
    EXPECT_EQ(testing::readFile(copy), "the same");
    EXPECT_TRUE(std::filesystem::is_empty(thief));
    EXPECT_TRUE(std::filesystem::is_empty(home / ".local/share/Trash/info"));
}

TEST_F(Cleanup, AFileStaysWhenThereIsNoTrashForIt) {
    // A plain file where the Trash folder belongs, so no folder can be made there.
    home.write(".local/share/Trash", "a file in the way");
    moveCopy();
    EXPECT_EQ(model->receipt(), u"Moved 0 of 1 file to Trash."_s);
    EXPECT_TRUE(exists("b/copy.txt"));
    EXPECT_EQ(item().reason, model->issues().at(0).reason);
}

TEST_F(Cleanup, RefusesUnacknowledgedStaleAndOutdatedBatches) {
    writeCopies({"a/x", "b/x"});
    scan();
    model->setSelection({1});
    const auto outdated = review();
    scan();
    model->setSelection({1});
    const auto batch = review();

    // Three refusals in a row: a review from the scan before last, a current one without leave for
    // files whose contents were not compared, and one whose scan settings have changed since. The
    // phase stays ready because none of them starts a move.
    model->trash(outdated, /*allowUnverified=*/true);
    model->trash(batch);
    model->setIncludePackages(true);
    model->trash(batch, /*allowUnverified=*/true);
    EXPECT_EQ(model->phase(), Phase::ready);

    // With the old setting back, the same batch is valid again. Cancelling then does not stop the
    // move, as the receipt shows.
    model->setIncludePackages(false);
    model->trash(batch, /*allowUnverified=*/true);
    model->cancelCurrentOperation();
    model->reviewSelection();
    EXPECT_FALSE(model->panel()) << "no review of files on their way to the Trash";
    settle();
    EXPECT_EQ(model->receipt(), u"Moved 1 of 1 file to Trash."_s);

    dialogs.willChoose({files.path()});
    model->chooseFolder();
    model->setSelection({0});
    model->reviewSelection();
    EXPECT_FALSE(model->panel()) << "nor of results that a scan replaces";
}

TEST_F(Cleanup, RestoresIntoAScanFolderUnderTheOldName) {
    moveCopy();
    moveCopy();
    // The name in the Trash had to differ because the first copy still holds "copy.txt" there. The
    // restore must therefore take the name from the recorded path.
    ASSERT_NE(item().trashPath->name(), "copy.txt");

    EXPECT_EQ(restore({inTrash()}), u"Restored to %1."_s.arg(url("b/copy.txt").text()));
    EXPECT_EQ(testing::readFile(files / "b/copy.txt"), "the same");
    EXPECT_EQ(item().restoredPath, url("b/copy.txt"));

    const std::size_t questions = dialogs.requests.size();
    restore({});
    EXPECT_EQ(dialogs.requests.size(), questions) << "an item is restored once";
}

TEST_F(Cleanup, ANameThatIsNotUtf8SurvivesARestartAndARestore) {
    moveCopy("b\xfe/caf\xe9.txt");
    const CleanupHistory recorded = model->cleanupHistory();
    restart();
    EXPECT_EQ(model->cleanupHistory(), recorded);

    ASSERT_TRUE(item().trashStamp) << "kept across the restart";
    // No scan has run since the restart, so the folder is asked for. The message can only show a
    // replacement character for the byte 0xE9, while the file on disk must get its exact bytes
    // back.
    restore({inTrash(), files / "b\xfe"});
    EXPECT_EQ(dialogs.requests.back().message,
              u"Choose where to restore “caf\ufffd.txt”. Existing files will never be overwritten."_s);
    EXPECT_TRUE(exists("b\xfe/caf\xe9.txt"));
    restart();
    EXPECT_EQ(item().restoredPath, url("b\xfe/caf\xe9.txt"));
}

TEST_F(Cleanup, EachOfTwoEntriesWithOneIDActsAlone) {
    moveCopy("b/one.txt");
    moveCopy("b/two.txt");
    awaitSavedHistory();
    // As in a copied or edited file.
    CleanupHistory edited = model->cleanupHistory();
    // The newer entry, two.txt, takes the ID of the older one. Restoring or removing one.txt by ID
    // alone could then hit two.txt, which has to stay as it was.
    edited[0].items[0].id = edited[1].items[0].id;
    ASSERT_TRUE(saveHistory(FilePath(home / historyFile), edited));
    restart();
    const CleanupItem two = item();
    const CleanupItem one = model->cleanupHistory().at(1).items.at(0);

    dialogs.willChoose({one.trashPath->bytes()});
    dialogs.willChoose({files / "b"});
    model->restoreHistoryItem(one);
    settle();
    ASSERT_TRUE(exists("b/one.txt"));
    EXPECT_FALSE(item().restoredAt) << "two.txt is still in the Trash";
    removeEntry(one.id);
    EXPECT_EQ(item(), two);
    restart();
    EXPECT_EQ(item(), two);
}

TEST_F(Cleanup, ARestoreThatCannotBeDoneSaysWhyAndChangesNothing) {
    moveCopy();
    restart();
    files.write("taken/copy.txt", "precious");
    // A link to nothing also takes the name. A check that follows links would report the name as
    // free.
    std::filesystem::create_symlink("nowhere", files.makeFolder("linked") + "/copy.txt");

    const QString cancelled = u"Restore cancelled. The item remains in Trash."_s;
    const QString taken =
        u"A file already exists at the restore destination. Choose another folder; Korvane never overwrites files."_s;
    const std::pair<Names, QString> cases[] = {
        {{}, cancelled},
        {{files / "a/keeper.txt"}, u"Select the recorded item from Trash to restore it."_s},
        {{inTrash()}, cancelled},
        {{inTrash(), files / "taken"}, taken},
        {{inTrash(), files / "linked"}, taken},
        {{inTrash(), files / "missing"}, u"Couldn’t restore this item: No such file or directory"_s},
    };
    for (const auto& [answers, status] : cases) {
        EXPECT_EQ(restore(answers), status);
        EXPECT_FALSE(item().restoredAt);
    }
    EXPECT_EQ(testing::readFile(files / "taken/copy.txt"), "precious");

    ASSERT_TRUE(std::filesystem::remove(inTrash()));
    // No answer is queued, yet the status is not that of a cancelled dialog: the missing item is
    // noticed before anything is asked.
    EXPECT_EQ(restore({}), u"This item is no longer in the Trash at its recorded location."_s);
}

TEST_F(Cleanup, AnEntryRestoresOnlyWhatATrashHoldsForIt) {
    moveCopy();
    const std::string notes = files.write("Documents/notes.txt", "only copy");
    files.makeFolder("Pictures");
    files.write("Look-alike/files/notes.txt", "only copy");
    files.write("Look-alike/info/notes.txt.trashinfo",
                "[Trash Info]\nPath=" + url("Pictures/notes.txt").percentEncoded() +
                    "\nDeletionDate=2026-01-01T00:00:00\n");
    const std::string trashFiles = home / ".local/share/Trash/files";
    std::string climbing = trashFiles;
    // At the root, ".." stays at the root, so 32 steps are more than this path needs. The result
    // begins like a path in the Trash but comes down to `notes` once it is resolved.
    for (int up = 0; up < 32; ++up) {
        climbing += "/..";
    }
    // Leaves the moved file in the real Trash without its info, so nothing there says where it
    // came from.
    std::filesystem::remove(home / ".local/share/Trash/info/copy.txt.trashinfo");
    // A drive's Trash whose files folder is a link into the drive's own documents.
    const std::string driveTrash = "Stick/.Trash-" + std::to_string(::geteuid());
    files.makeFolder("Stick/Pictures");
    files.makeFolder(driveTrash);
    std::filesystem::create_symlink(files / "Documents", files / (driveTrash + "/files"));
    // The path in a drive's Trash is relative to the top of the drive, so this one means
    // Stick/Pictures/notes.txt, as the matching case below says.
    files.write(driveTrash + "/info/notes.txt.trashinfo",
                "[Trash Info]\nPath=Pictures/notes.txt\nDeletionDate=2026-01-01T00:00:00\n");
    // A copy of a drive's Trash, which is no longer at the top of a volume.
    const std::string copiedTrash = "Backup/.Trash-" + std::to_string(::geteuid());
    files.write(copiedTrash + "/files/x", "only copy");
    files.write(copiedTrash + "/info/x.trashinfo",
                "[Trash Info]\nPath=" + url("Pictures/x").percentEncoded() +
                    "\nDeletionDate=2026-01-01T00:00:00\n");

    // Entries of an older history, or edited by hand, have no stamp.
    const std::pair<std::string, std::string> cases[] = {
        {notes, "Pictures/notes.txt"},
        {climbing + notes, "Pictures/notes.txt"},
        {files / "Look-alike/files/notes.txt", "Pictures/notes.txt"},
        {inTrash(), "b/copy.txt"},
        {files / (driveTrash + "/files/notes.txt"), "Stick/Pictures/notes.txt"},
        {files / (copiedTrash + "/files/x"), "Pictures/x"},
    };
    for (const auto& [trashPath, originalPath] : cases) {
        CleanupItem entry = item();
        entry.trashPath = FilePath(trashPath);
        entry.originalPath = url(originalPath);
        // Without a stamp, the place and the info file alone have to decide.
        entry.trashStamp = std::nullopt;
        const std::size_t questions = dialogs.requests.size();

        model->restoreHistoryItem(entry);
        settle();
        EXPECT_EQ(model->restoreStatus(), u"This item is no longer in the Trash at its recorded location."_s)
            << trashPath;
        EXPECT_EQ(dialogs.requests.size(), questions) << "nothing is offered for " << trashPath;
        // The file is there in each case, so the refusal comes from where it lies and not from its
        // absence.
        EXPECT_TRUE(std::filesystem::exists(FilePath(trashPath).standardized().bytes()));
        EXPECT_FALSE(exists(originalPath)) << trashPath;
    }
}

TEST_F(Cleanup, ATrashThatLeadsElsewhereWhileARestoreIsAskedAboutGivesNothingAway) {
    REQUIRE_PRIVATE_MOUNTS();
    const std::string trashFiles = home / ".local/share/Trash/files";
    std::optional<testing::Mount> mounted;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"files replaced by a link",
         [&] {
             std::filesystem::rename(trashFiles, trashFiles + ".old");
             std::filesystem::create_directory_symlink(files / "Documents", trashFiles);
         }},
        {"a folder mounted onto files",
         [&] { mounted.emplace(testing::Mount::bind(files / "Documents", trashFiles)); }},
    };
    for (const auto& [change, lead] : cases) {
        moveCopy();
        const std::string live = files.write("Documents/copy.txt", "only copy");
        // Runs while the dialog is open, after the item has been found in order.
        // Documents/copy.txt bears the same name, so a restore that trusted the path again would
        // take the live file.
        dialogs.whileAsked = lead;

        EXPECT_EQ(
            restore({inTrash()}),
            u"Couldn’t restore this item: This item is no longer in the Trash at its recorded location."_s)
            << change;
        EXPECT_EQ(testing::readFile(live), "only copy") << change;
        EXPECT_FALSE(exists("b/copy.txt")) << change;
        EXPECT_FALSE(item().restoredAt) << change;
        // The mount has to go before the Trash is deleted, or the deletion would reach into
        // Documents through it. A link, as in the first case, is removed without being followed.
        mounted.reset();
        std::filesystem::remove_all(home / ".local/share/Trash");
    }
}

TEST_F(Cleanup, ARestoreIntoAScanFolderThatIsGoneOrTakenAsksWhereTo) {
    const QString taken =
        u"A file already exists at the restore destination. Choose another folder; Korvane never overwrites files."_s;
    const struct {
        const char* change;
        std::function<void()> prepare;
        Names folders;
        QString status;
    } cases[] = {
        {"folder removed",
         [&] { std::filesystem::remove_all(files / "b"); },
         {"elsewhere"},
         u"Restored to %1."_s.arg(url("elsewhere/copy.txt").text())},
        {"name taken",
         [&] { files.write("b/copy.txt", "precious"); },
         {"elsewhere"},
         u"Restored to %1."_s.arg(url("elsewhere/copy.txt").text())},
        {"taken there too", [&] { files.write("b/copy.txt", "precious"); }, {"b"}, taken},
        {"chooser cancelled",
         [&] { files.write("b/copy.txt", "precious"); },
         {},
         u"Restore cancelled. The item remains in Trash."_s},
    };
    for (const auto& [change, prepare, folders, status] : cases) {
        // The last round may have restored a file here; left in place, it would be scanned as a
        // third copy.
        std::filesystem::remove_all(files / "elsewhere");
        moveCopy();
        prepare();
        files.makeFolder("elsewhere");
        Names answers{inTrash()};
        for (const std::string& folder : folders) {
            answers.push_back(files / folder);
        }
        EXPECT_EQ(restore(answers), status) << change;
        EXPECT_EQ(dialogs.requests.back().prompt, u"Choose Restore Folder"_s) << change;
        EXPECT_EQ(dialogs.requests.back().startFolder, url("b")) << change;
        if (exists("b/copy.txt")) {
            EXPECT_EQ(testing::readFile(files / "b/copy.txt"), "precious") << change;
        }
        // "Restore cancelled…" does not begin with "Restored", so only a completed restore expects
        // a time.
        EXPECT_EQ(item().restoredAt.has_value(), status.startsWith(u"Restored")) << change;
        std::filesystem::remove_all(files / "b");
    }
}

TEST_F(Cleanup, AnOldEntryDoesNotRestoreALaterFileOfTheSameName) {
    REQUIRE_PRIVATE_MOUNTS();
    const auto moveTwice = [&] {
        // From elsewhere, or from the very same place with the same size.
        for (const std::string later : {"c/copy.txt", "b/copy.txt"}) {
            moveCopy("b/copy.txt");
            const CleanupItem earlier = item();
            ASSERT_TRUE(earlier.trashStamp);
            // Two levels above the file is the whole Trash. Removing it frees the name, so the
            // later file gets the same path and, with the same text, the same size. Only the stamp
            // is then left to tell them apart when the original path is the same too.
            std::filesystem::remove_all(earlier.trashPath->parent().parent().bytes());
            moveCopy(later);
            ASSERT_EQ(item().trashPath, earlier.trashPath);
            ASSERT_EQ(item().bytes, earlier.bytes);

            model->restoreHistoryItem(earlier);
            settle();
            EXPECT_EQ(model->restoreStatus(),
                      u"This item is no longer in the Trash at its recorded location."_s)
                << later;
            EXPECT_EQ(restore({inTrash()}), u"Restored to %1."_s.arg(url(later).text()));
            std::filesystem::remove_all(files / "b");
            std::filesystem::remove_all(files / "c");
        }
    };
    moveTwice();
    // The Trash of another volume records relative paths.
    const auto volume = testing::Mount::volume(files.path());
    moveTwice();
}

TEST_F(Cleanup, AFullDiskLosesNeitherTheHistoryNorTheItem) {
    REQUIRE_PRIVATE_MOUNTS();
    const std::string data = home.makeFolder(".local/share/Korvane");
    // Only the folder of the history is on the small volume, so files and Trash keep their space.
    // The filler below asks for 128 KiB of its 64 and so uses up what is left.
    const auto small = testing::Mount::volume(data, 64 << 10);
    moveCopy();
    awaitSavedHistory();
    const std::string saved = testing::readFile(home / historyFile);
    std::ofstream(data + "/filler") << std::string(128 << 10, 'x');

    EXPECT_EQ(restore({inTrash()}), u"Restored to %1."_s.arg(url("b/copy.txt").text()));
    ASSERT_TRUE(testing::waitUntil([this] { return model->historyWarning().has_value(); }));
    EXPECT_EQ(model->historyWarning(), u"Couldn’t save cleanup history: No space left on device"_s);
    EXPECT_EQ(testing::readFile(home / historyFile), saved);

    moveCopy();
    // Leaves b out of the scan folders, so the restore asks where to and can be sent onto the full
    // volume. It must leave the item in the Trash and no partial file behind.
    scan({files / "a"});
    EXPECT_EQ(restore({inTrash(), data}), u"Couldn’t restore this item: No space left on device"_s);
    EXPECT_EQ(testing::readFile(inTrash()), "the same");
    EXPECT_FALSE(std::filesystem::exists(data + "/copy.txt"));
}

TEST_F(Cleanup, QuittingFinishesAMoveOrARestoreAndRecordsIt) {
    // From 0 to 300 makes 301 files: one is kept and 300 move.
    for (int number = 0; number <= 300; ++number) {
        files.write(std::to_string(number), "the same");
    }
    scanContents();
    model->selectAllButOne();
    model->trash(review());
    // Follows at once, without `settle`, so the quit falls into the move.
    restart();
    EXPECT_EQ(model->movedFilesTotal(), 300);

    dialogs.willChoose({inTrash()});
    dialogs.willChoose({files.path()});
    model->restoreHistoryItem(item());
    ASSERT_TRUE(
        testing::waitUntil([&] { return model->restoreStatus().value_or(u""_s).startsWith(u"Restor"); }));
    restart();
    EXPECT_EQ(item().restoredPath, item().originalPath);
}

} // namespace
} // namespace korvane::model
