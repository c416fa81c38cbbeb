/*
 * Asks the engine to move files to the trash after a scan and checks which files it hands over,
 * how many it counts as moved and which reasons it reports. The fixture writes two equal files; a
 * test then scans, disturbs the file system and calls trash with pairs of a file and its keeper.
 * The scan has to come first, because a pair refers to scanned records by index. Further tests
 * edit a file while another thread compares it, or offer keepers that are no second copy, such as
 * mounts of the same entry and files lying in a trash.
 */
#include "engine_client.h"
#include "support/held_call.h"
#include "support/privileges.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <tuple>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string notRetained = "The batch does not retain the chosen matching copy.";
const std::string contentsDiffer = "The contents differ from the retained copy.";

// Longer than two chunks of the byte comparison.
const std::string original(70'000, 'o');
// As long as the original: 69,999 equal bytes, then '!'. The difference lies in the third chunk of
// 32,768 bytes, which starts at 65,536, so a comparison that stops early misses it.
const std::string lastByteChanged = original.substr(1) + '!';

// The link points at the moved original, so the old path still leads to the same bytes and a check
// that follows links would notice nothing. Works for folders as well as files.
void replaceByLink(const std::string& path) {
    fs::rename(path, path + " moved");
    fs::create_symlink(path + " moved", path);
}

/// What happens to a file or to its keeper between the scan and the move.
struct Mishap {
    const char* name;
    void (*happen)(const std::string& path);
    std::string reason;
};

const Mishap mishaps[] = {
    {"EditedWithTheTimePutBack", [](const std::string& path) { editUnnoticed(path, lastByteChanged); },
     contentsDiffer},
    {"Shortened", [](const std::string& path) { editUnnoticed(path, "o"); }, changedSinceScan},
    {"Touched",
     [](const std::string& path) {
         fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
     },
     changedSinceScan},
    {"Gone", [](const std::string& path) { fs::remove(path); }, noSuchFile},
    {"FolderGone", [](const std::string& path) { fs::remove_all(fs::path(path).parent_path()); }, noSuchFile},
    {"ReplacedByAnEqualFile",
     [](const std::string& path) {
         // The copy exists beside the old file before it takes its place, so the two cannot share
         // an inode number. Bytes, size and modification time are alike, which leaves identity to
         // reveal the swap.
         fs::copy_file(path, path + " new");
         fs::last_write_time(path + " new", fs::last_write_time(path));
         fs::rename(path + " new", path);
     },
     changedSinceScan},
    {"ReplacedByALink", replaceByLink, changedSinceScan},
    {"FolderReplacedByALink", [](const std::string& path) { replaceByLink(fs::path(path).parent_path()); },
     changedSinceScan},
    {"ReplacedByAPipe",
     [](const std::string& path) {
         // Opening a pipe for reading normally blocks until a writer comes, and none does here, so
         // a comparison that simply opened the path would hang the test.
         fs::remove(path);
         mkfifo(path.c_str(), 0600);
     },
     changedSinceScan},
    {"GivenAResourceFork",
     [](const std::string& path) {
         if (!setResourceFork(path, "fork")) {
             // This returns from the lambda alone, so both tests that call it ask IsSkipped()
             // before they go on.
             GTEST_SKIP() << "The temporary folder has no extended attributes.";
         }
     },
     contentsDiffer},
};

class Trash : public ::testing::Test, public EngineClient {
protected:
    Trash() {
        // In path order these two become records 0 and 1. The byte 0xFF never occurs in valid
        // UTF-8, so the keeper's path has to reach the engine as raw bytes.
        folder.write("extra/file", original);
        folder.write("kept\xFF/file", original);
    }

    // Expects a batch of this one choice to move nothing, hand nothing over and report exactly one
    // issue, under the file's path and not the keeper's. As nothing moves, it can be repeated
    // after one scan.
    void expectRefusal(const std::string& file, const std::string& keeper, const std::string& reason) {
        EXPECT_EQ(trash({choice(file, keeper)}), 0);
        EXPECT_THAT(handedToTrash, IsEmpty());
        EXPECT_EQ(issues, (Issues{{file, reason}}));
    }
};

class TrashAfterMishap : public Trash, public ::testing::WithParamInterface<Mishap> {};

TEST_P(TrashAfterMishap, OfTheFileIsRefused) {
    ASSERT_TRUE(scan());
    GetParam().happen(folder / "extra/file");
    if (IsSkipped()) {
        return;
    }
    expectRefusal("extra/file", "kept\xFF/file", GetParam().reason);
    // A file chosen as its own keeper is compared with nothing, so a mishap that shows only in the
    // contents is not refused there; the others still have to be.
    if (GetParam().reason != contentsDiffer) {
        expectRefusal("extra/file", "extra/file", GetParam().reason);
    }
}

TEST_P(TrashAfterMishap, OfTheKeeperIsRefused) {
    ASSERT_TRUE(scan());
    GetParam().happen(folder / "kept\xFF/file");
    if (IsSkipped()) {
        return;
    }
    // The slash operator binds tighter than plus, so the path is joined first. The message shows
    // the byte 0xFF as U+FFFD. Differing contents are reported without this prefix.
    const std::string prefix = "Could not check the retained copy at " + folder / "kept\uFFFD/file: ";
    expectRefusal("extra/file", "kept\xFF/file",
                  GetParam().reason == contentsDiffer ? contentsDiffer : prefix + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(, TrashAfterMishap, ::testing::ValuesIn(mishaps),
                         [](const auto& each) { return each.param.name; });

/// Whether the condition came to hold within a minute, which only a failed test needs.
bool eventually(const std::function<bool()>& condition) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1); !condition();) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        ::usleep(1'000);
    }
    return true;
}

/// Whether the thread is reading the file from the position.
bool isReading(pid_t thread, const std::string& path, std::size_t position) {
    // The thread id is 0 until the comparing thread has stored it. A call is given as its number
    // followed by its arguments, so the entry at 1 is the descriptor passed to read.
    const auto call = thread != 0 ? HeldCall::callOf(thread) : std::nullopt;
    if (!call || call->size() < 2 || call->front() != SYS_read) {
        return false;
    }
    const std::string descriptor = std::to_string(call->at(1));
    std::error_code unknown;
    // Threads share the descriptors of their process, so /proc/self serves for the other thread
    // too. The first line of fdinfo, such as "pos: 32768", splits into the label and the offset.
    std::ifstream information("/proc/self/fdinfo/" + descriptor);
    std::string label;
    std::size_t at = 0;
    return fs::read_symlink("/proc/self/fd/" + descriptor, unknown) == path && information >> label >> at &&
           at == position;
}

/// Leaves the user this many inotify watches, which the tests that need `REQUIRE_OWN_LIMITS()` may do.
bool limitWatches(int count) {
    // The flush makes the kernel take or reject the number before the stream is tested; without it
    // a refused write would surface in the destructor, where nobody looks.
    return static_cast<bool>(std::ofstream("/proc/sys/user/max_inotify_watches") << count << std::flush);
}

/// The file that is edited, and whether both it and its keeper can be watched.
using EditWhileCompared = std::tuple<const char*, bool>;

class TrashWhileCompared : public Trash, public ::testing::WithParamInterface<EditWhileCompared> {};

TEST_P(TrashWhileCompared, AnEditBehindTheComparedPartIsRefused) {
    const auto [file, watched] = GetParam();
    if (!watched) {
        REQUIRE_OWN_LIMITS();
        if (!limitWatches(1)) {
            GTEST_SKIP() << "The number of watches cannot be limited here";
        }
    }
    ASSERT_TRUE(scan());
    const std::string edited = folder / file;
    std::optional<HeldCall> held;
    SKIP_IF_UNAVAILABLE(held.emplace("read", edited, 2));
    std::atomic<pid_t> comparer = 0;
    std::size_t moved = 0;
    countsDescriptors = false;
    std::thread comparison([&] {
        comparer = ::gettid();
        moved = trash({choice("extra/file", "kept\xFF/file")});
    });
    // Its first chunk has been compared, and its time is put back after the edit.
    const bool caught = eventually([&] { return isReading(comparer, edited, 32'768); });
    if (caught) {
        // The first byte lies in the chunk that has already been compared, so the rest of the
        // comparison finds equal bytes and cannot reveal the edit.
        editUnnoticed(edited, '!' + original.substr(1));
    }
    // Releasing and joining come before the assertion: a failed ASSERT_TRUE returns from the test,
    // and destroying a thread that is still joinable ends the whole program.
    held->release();
    comparison.join();
    ASSERT_TRUE(caught);

    EXPECT_EQ(moved, 0);
    EXPECT_EQ(issues, (Issues{{"extra/file", changedSinceScan}}));
}

INSTANTIATE_TEST_SUITE_P(, TrashWhileCompared,
                         ::testing::Combine(::testing::Values("extra/file", "kept\xFF/file"),
                                            ::testing::Bool()),
                         [](const auto& each) {
                             // Combine varies its last value fastest, so index 2 is the keeper
                             // with false and becomes UnwatchedKeeper. The paths cannot serve as
                             // names, because test names allow no slash.
                             return std::string(each.index % 2 == 0 ? "Unwatched" : "Watched") +
                                    (each.index < 2 ? "File" : "Keeper");
                         });

TEST_F(Trash, MovesAProvedCopyWhenTheUserHasNoWatchesLeft) {
    REQUIRE_OWN_LIMITS();
    if (!limitWatches(1)) {
        GTEST_SKIP() << "The number of watches cannot be limited here";
    }
    ASSERT_TRUE(scan());
    EXPECT_EQ(trash({choice("extra/file", "kept\xFF/file")}), 1);
    EXPECT_THAT(handedToTrash, ElementsAre("extra/file"));
    EXPECT_THAT(issues, IsEmpty());
}

// As an editor that saves in place and puts the time back does, between the proof and the move.
TEST_F(Trash, WatchesEachFileFromBeforeItsProofUntilItHasMoved) {
    fs::create_hard_link(folder / "kept\xFF/file", folder.makeFolder("hard link") + "/file");
    ASSERT_TRUE(scan());
    struct Case {
        const char* file;
        const char* keeper;
        bool edited;
    };
    for (const auto& [file, keeper, edited] : {
             Case{"extra/file", "kept\xFF/file", false},
             Case{"extra/file", "kept\xFF/file", true},
             Case{"extra/file", "extra/file", false},
             Case{"extra/file", "extra/file", true},
             Case{"hard link/file", "kept\xFF/file", false},
         }) {
        // Reports success without moving anything, so all five cases can use the same files and
        // the same scan. An edit made here comes after the proof, when only watching the file can
        // still reveal it.
        move = [&](const std::string& path) {
            if (edited) {
                editUnnoticed(folder / path, lastByteChanged);
            }
            return true;
        };
        EXPECT_EQ(trash({choice(file, keeper)}), 1);
        EXPECT_THAT(changedWhenMoved, ElementsAre(edited)) << file << " kept by " << keeper << edited;
        EXPECT_THAT(issues, IsEmpty());
        editUnnoticed(folder / file, original);
    }
}

TEST_F(Trash, ProvesEachFileRightBeforeItsMoveAndCountsWhatMoved) {
    folder.write("stuck", original);
    fs::create_hard_link(folder / "kept\xFF/file", folder.makeFolder("hard link") + "/file");
    setResourceFork(folder / "extra/file", "");
    ASSERT_TRUE(scan());
    move = [&](const std::string& path) { return path != "stuck" && fs::remove(folder / path); };

    const std::string keeper = "kept\xFF/file";
    // By its second turn extra/file is gone, which gives the one issue; proofs made up front would
    // have handed it over twice. The file stuck is handed over but does not move, and the index
    // past the last record is passed over silently, so two moves count.
    EXPECT_EQ(trash({choice("extra/file", keeper),
                     choice("stuck", keeper),
                     {files.size(), 0},
                     choice("extra/file", keeper),
                     choice("hard link/file", keeper)}),
              2);
    EXPECT_THAT(handedToTrash, ElementsAre("extra/file", "stuck", "hard link/file"));
    EXPECT_EQ(issues, (Issues{{"extra/file", noSuchFile}}));
}

TEST_F(Trash, ReadsAFileOnlyToCompareItWithAKeeper) {
    REQUIRE_PERMISSION_CHECKS();
    ASSERT_TRUE(scan());
    fs::permissions(folder / "extra/file", fs::perms::none);
    expectRefusal("extra/file", "kept\xFF/file", permissionDenied);
    EXPECT_EQ(trash({choice("extra/file", "extra/file")}), 1);
}

TEST_F(Trash, RefusesAKeeperThatIsInTheBatchOrNoRecord) {
    ASSERT_TRUE(scan());
    // Records 0 and 1 name each other as keepers, so moving both would leave no copy. Index 2 is
    // one past the last record.
    EXPECT_EQ(trash({{0, 1}, {1, 0}, {0, 2}}), 0);
    EXPECT_THAT(handedToTrash, IsEmpty());
    EXPECT_EQ(issues, (Issues{{files[0], notRetained}, {files[1], notRetained}, {files[0], notRetained}}));
}

TEST_F(Trash, RefusesAKeeperOfAnotherGroupOrSize) {
    folder.write("longer/file", original + 'o');
    folder.write("extra/other", original);
    // A name found once forms no group in this mode, so extra/other needs this partner to be
    // recorded at all.
    folder.write("longer/other", original);
    ASSERT_TRUE(scan(Mode::SameName));
    expectRefusal("extra/file", "longer/file", "The retained file is not a matching copy.");
    expectRefusal("extra/file", "extra/other", "The retained file is not a matching copy.");
}

TEST_F(Trash, RefusesAKeeperThatIsTheFileItselfThroughAMount) {
    REQUIRE_PRIVATE_MOUNTS();
    // The hard link must not pass for a copy that makes the mirrored entry safe to move.
    fs::create_hard_link(folder / "extra/file", folder / "extra/link");
    // mirror/file and extra/file are one directory entry seen twice and would vanish together.
    // mirror/link is a second name of the same inode and outlasts extra/file, so that move goes
    // through.
    const Mount mirror = Mount::bind(folder / "extra", folder.makeFolder("mirror"));
    const Mount alias = Mount::bind(folder / "kept\xFF/file", folder.write("alias", ""));
    ASSERT_TRUE(scan());

    expectRefusal("extra/file", "mirror/file", notRetained);
    expectRefusal("mirror/file", "extra/file", notRetained);
    expectRefusal("kept\xFF/file", "alias", notRetained);
    EXPECT_EQ(trash({choice("extra/file", "mirror/link")}), 1);
}

TEST_F(Trash, RefusesAKeeperThatLiesInATrashByNameOrShape) {
    const Paths inTrash = {"#recycle/Photos/file", "@Recycle/file",          ".recycle/file",
                           "RECYCLED/file",        ".Trash-1000/files/file", "$Recycle.Bin/S-1-5-21/file",
                           "old bin/files/file"};
    for (const std::string& keeper : inTrash) {
        folder.write(keeper, original);
    }
    // No name gives this folder away, but its shape does: a files folder beside an info folder
    // that holds file.trashinfo. The project below has both folders and no such record, so its
    // file may be a keeper.
    folder.write("old bin/info/file.trashinfo", "[Trash Info]\n");
    folder.write("project/files/file", original);
    folder.makeFolder("project/info");
    ASSERT_TRUE(scan());

    for (const std::string& keeper : inTrash) {
        expectRefusal("extra/file", keeper, notRetained);
    }
    EXPECT_EQ(trash({choice("extra/file", "project/files/file")}), 1);
}

TEST_F(Trash, RefusesAKeeperThatLiesInATrashShownUnderAnotherName) {
    REQUIRE_PRIVATE_MOUNTS();
    const ScopedVariable data("XDG_DATA_HOME", folder / "data");
    folder.write("data/Trash/files/file", original);
    const std::string user = std::to_string(geteuid());
    const Mount drive = Mount::volume(folder.makeFolder("drive"));
    // Written after the volume is mounted, because the mount would hide a file put there earlier.
    folder.write("drive/.Trash-" + user + "/files/file", original);
    const Mount archive = Mount::bind(folder / "data/Trash", folder.makeFolder("Pictures/Archive"));
    const Mount old = Mount::bind(folder / "data/Trash/files", folder.makeFolder("Pictures/Old"));
    const Mount backup = Mount::bind(folder / ("drive/.Trash-" + user), folder.makeFolder("Pictures/Backup"));
    folder.write("data/Trash/files/Photos/file", original);
    folder.write("data/Trash/files/Photos/2024/file", original);
    // The record belongs to the folder that was thrown away. The folder 2024 within it has none of
    // its own, so a check has to look further up.
    folder.write("data/Trash/info/Photos.trashinfo", "");
    const Mount photos =
        Mount::bind(folder / "data/Trash/files/Photos", folder.makeFolder("Pictures/Photos"));
    const Mount year =
        Mount::bind(folder / "data/Trash/files/Photos/2024", folder.makeFolder("Pictures/2024"));
    const Mount single =
        Mount::bind(folder / ("drive/.Trash-" + user + "/files/file"), folder.write("Pictures/single", ""));
    ASSERT_TRUE(scan({folder / "extra", folder / "Pictures"}));

    for (const char* keeper :
         {"Pictures/Archive/files/file", "Pictures/Old/file", "Pictures/Backup/files/file",
          "Pictures/Photos/file", "Pictures/2024/file", "Pictures/single"}) {
        expectRefusal("extra/file", keeper, notRetained);
    }
}

TEST_F(Trash, RefusesAKeeperThatAnOverlayShowsFromATrash) {
    REQUIRE_ROOT_MOUNTS();
    const ScopedVariable data("XDG_DATA_HOME", folder / "data");
    folder.write("data/Trash/files/Photos/file", original);
    folder.write("data/Trash/info/Photos.trashinfo", "");
    // The keeper's path names no trash; the lower layer of the overlay is what leads back to one.
    const Mount layered = Mount::overlay(folder / "data/Trash/files/Photos", folder.makeFolder("upper"),
                                         folder.makeFolder("work"), folder.makeFolder("Pictures/Layered"));
    ASSERT_TRUE(scan({folder / "extra", folder / "Pictures"}));

    expectRefusal("extra/file", "Pictures/Layered/file", notRetained);
}

} // namespace
} // namespace korvane::testing
