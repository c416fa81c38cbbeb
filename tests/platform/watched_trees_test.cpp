/*
 * Runs WatchedTrees against real folders and checks when takeChanges reports a change under a root
 * and when it stays silent. A watcher is given its roots and an EventFence, and whatever happened
 * before the fence must not count. Many tests pair an early watcher, which lives through the
 * change, with a late one built afterwards from the same fence, so both live notice and comparison
 * with the file system are covered. takeChanges also consumes what it reports, so a second call
 * without a new change must give false; the order of calls in each test matters.
 */
#include "platform/watching/watched_trees.h"

#include "support/privileges.h"
#include "support/qt_testing.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <fstream>
#include <functional>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;
using namespace std::chrono_literals;

// The members are initialised from top to bottom, after the TempFolder base that makeFolder and
// write rely on. The outside folder is a sibling of root below "above", so a test can touch the
// root's surroundings without touching the root.
struct Tree : TempFolder {
    const std::string root = makeFolder("above/root");
    const std::string file = write("above/root/a/b/file", "contents");
    const std::string outside = write("above/outside/file", "contents");

    // The default fence is taken anew at each call, so a plain watch() ignores all that was done
    // to the tree before it.
    [[nodiscard]] WatchedTrees watch(EventFence since = EventFence::now()) const {
        return {{FilePath(root)}, since, {}};
    }
};

// Changes one byte without calling write, which inotify does not report as a modification. The
// file must not be empty, since touching a mapped page wholly past the end of a file raises
// SIGBUS. A shared writable mapping also needs the descriptor open for reading and writing, hence
// O_RDWR.
void writeThroughMemory(const std::string& path) {
    const Descriptor file(open(path.c_str(), O_RDWR));
    void* memory = mmap(nullptr, 1, PROT_WRITE, MAP_SHARED, file.get(), 0);
    *static_cast<char*>(memory) = 'x';
    munmap(memory, 1);
}

// The late watcher is built after the change, so no event can tell it anything; it has to find the
// change by comparing what is on disk with the fence. Both must also stay complete, even when the
// root itself has been moved or deleted.
TEST(WatchedTrees, EveryKindOfChangeCountsBeforeAndAfterWatchingStarts) {
    // Backdating moves the modification time 24 hours into the past, so a check of that time alone
    // would miss it. "Move ancestor" leaves everything inside the root untouched and changes only
    // the path that leads to it.
    const std::vector<std::pair<const char*, std::function<void(const Tree&)>>> changes{
        {"write", [](const Tree& tree) { std::ofstream(tree.file) << "CONTENTS"; }},
        {"mapped write", [](const Tree& tree) { writeThroughMemory(tree.file); }},
        {"backdate",
         [](const Tree& tree) { fs::last_write_time(tree.file, fs::last_write_time(tree.file) - 24h); }},
        {"mode", [](const Tree& tree) { fs::permissions(tree.file, fs::perms::owner_read); }},
        {"create", [](const Tree& tree) { tree.makeFolder("above/root/new"); }},
        {"delete", [](const Tree& tree) { fs::remove(tree.file); }},
        {"move in", [](const Tree& tree) { fs::rename(tree.outside, tree.root + "/a/new"); }},
        {"move out", [](const Tree& tree) { fs::rename(tree.file, tree.outside); }},
        {"move root", [](const Tree& tree) { fs::rename(tree.root, tree / "moved"); }},
        {"delete root", [](const Tree& tree) { fs::remove_all(tree.root); }},
        {"move ancestor", [](const Tree& tree) { fs::rename(tree / "above", tree / "moved"); }},
    };
    for (const auto& [name, change] : changes) {
        // Several changes destroy or move the tree, so each case gets its own. The fence comes
        // after it, which keeps the making of the tree from counting.
        const Tree tree;
        const EventFence fence = EventFence::now();
        WatchedTrees early = tree.watch(fence);
        EXPECT_FALSE(early.takeChanges()) << name;
        change(tree);
        WatchedTrees late = tree.watch(fence);
        EXPECT_TRUE(early.takeChanges()) << name;
        EXPECT_TRUE(late.takeChanges()) << name;
        EXPECT_TRUE(early.isComplete() && late.isComplete()) << name;
    }
}

// Writes directly before and directly after a fence must fall on the right sides of it, with no
// pause between them. File times can advance in coarse steps, so simply comparing clock readings
// could see a tie; 25 rounds give such ties a chance to occur.
TEST(WatchedTrees, TheFenceIsExact) {
    const Tree tree;
    for (int round = 0; round < 25; ++round) {
        std::ofstream(tree.file) << round;
        const EventFence afterOurWrite = EventFence::now();
        ASSERT_FALSE(tree.watch(afterOurWrite).takeChanges());

        const EventFence beforeTheirWrite = EventFence::now();
        // This leaves the same text as the write above, so in round 3 the file holds "3" both
        // times. Only the act of writing differs, and it must count.
        std::ofstream(tree.file) << round;
        ASSERT_TRUE(tree.watch(beforeTheirWrite).takeChanges());
    }
}

TEST(WatchedTrees, ReadingFutureTimesAndTheOutsideAreNoChange) {
    const Tree tree;
    // The time lies 1000 hours ahead but was set before the fence, so a later modification time
    // alone must not pass for a change.
    fs::last_write_time(tree.file, fs::file_time_type::clock::now() + 1000h);
    fs::create_directory_symlink("../outside", tree.root + "/link");
    const EventFence fence = EventFence::now();
    WatchedTrees early = tree.watch(fence);

    EXPECT_EQ(readFile(tree.file), "contents");
    // Opening for reading and writing without truncating, then closing, raises a close-after-write
    // event although nothing was written. The watcher may not take that event as proof of a
    // change.
    EXPECT_TRUE(std::fstream(tree.file, std::ios::in | std::ios::out));
    // This file can also be reached through root/link, so the test fails if the watcher follows
    // symbolic links out of the root.
    std::ofstream(tree.outside) << "changed";
    tree.write("above/sibling", "new");

    EXPECT_FALSE(early.takeChanges());
    EXPECT_FALSE(tree.watch(fence).takeChanges());
    EXPECT_FALSE(fence.precedes({.tv_sec = std::time(nullptr) + 3600})) << "Stamped by a wrong clock";
}

TEST(WatchedTrees, ARootGoneBeforeTheFenceIsNoChange) {
    const Tree tree;
    // One root is present, one will be gone by itself and one together with its parent. The last
    // two are removed before the fence, so their absence is the starting state.
    const std::vector<FilePath> roots{FilePath(tree.root), FilePath(tree.makeFolder("above/gone")),
                                      FilePath(tree.makeFolder("above/parent gone/root"))};
    fs::remove(roots[1].bytes());
    fs::remove_all(tree / "above/parent gone");
    const EventFence fence = EventFence::now();
    WatchedTrees watched(roots, fence, {});
    EXPECT_FALSE(watched.takeChanges());
    EXPECT_TRUE(watched.isComplete());

    std::ofstream(tree.file) << "changed";
    EXPECT_TRUE(watched.takeChanges()) << "the root that is there is watched";
    // Making the sibling alters the folder "above" after the fence. A watcher built now cannot
    // tell that from a root being removed there, so it reports a change.
    tree.write("above/sibling", "new");
    EXPECT_TRUE(WatchedTrees(roots, fence, {}).takeChanges())
        << "a change beside a gone root may have been its going";
}

TEST(WatchedTrees, AGoneRootThatComesBackIsAChange) {
    const Tree tree;
    const std::vector<std::pair<const char*, std::function<void()>>> returns{
        {"made again", [&] { tree.makeFolder("above/gone"); }},
        {"moved back", [&] { fs::rename(tree / "above/outside", tree / "above/gone"); }},
        {"made below a new parent", [&] { tree.makeFolder("above/gone/root"); }},
    };
    for (const auto& [name, comeBack] : returns) {
        // This compares pointers, not text; it works because name refers to the very element of
        // returns that it is compared with.
        const std::string gone = name == returns[2].first ? "above/gone/root" : "above/gone";
        // Clears away what the previous round brought back, before the new fence is taken.
        fs::remove_all(tree / "above/gone");
        WatchedTrees watched({FilePath(tree.root), FilePath(tree / gone)}, EventFence::now(), {});
        tree.write("above/sibling", "new");
        tree.makeFolder("above/other");
        EXPECT_FALSE(watched.takeChanges()) << name << ": what is made beside it is no change";
        if (gone != "above/gone") {
            // The watcher has to move its attention down to the new parent here, or it would miss
            // the root made inside it next.
            tree.makeFolder("above/gone");
            EXPECT_FALSE(watched.takeChanges()) << name << ": its parent alone is no change";
        }
        comeBack();
        EXPECT_TRUE(watched.takeChanges()) << name;
        EXPECT_TRUE(watched.isComplete()) << name;
        fs::remove(tree / "above/sibling");
        fs::remove(tree / "above/other");
    }
}

TEST(WatchedTrees, NewAndRenamedFoldersAreWatched) {
    const Tree tree;
    WatchedTrees watched = tree.watch();
    fs::rename(tree.root + "/a", tree.root + "/renamed");
    fs::rename(tree / "above/outside", tree.root + "/arrived");
    EXPECT_TRUE(watched.takeChanges());
    // Folder b came along with the rename, while c and d are new and made in one go, so d may
    // exist before c is watched. The loop below then proves that the deepest folder is watched
    // too.
    tree.makeFolder("above/root/renamed/b/c/d");
    EXPECT_TRUE(watched.takeChanges());

    for (const char* file : {"above/root/renamed/b/c/d/file", "above/root/arrived/file"}) {
        EXPECT_FALSE(watched.takeChanges());
        tree.write(file, "new");
        EXPECT_TRUE(watched.takeChanges()) << file;
    }
}

TEST(WatchedTrees, AFolderMadeDuringAnOverflowIsWatched) {
    const int capacity = std::stoi(readFile("/proc/sys/fs/inotify/max_queued_events"));
    if (capacity > 100'000) {
        GTEST_SKIP() << "The event queue is too long to fill";
    }
    const Tree tree;
    const std::string other = tree.write("above/root/other", "");
    WatchedTrees watched = tree.watch();
    // Runs capacity + 1 times, so with a limit of 16384 there are 16385 changes and the queue
    // overflows before the next folder is made.
    for (int event = 0; event <= capacity; ++event) {
        fs::permissions(event % 2 == 0 ? tree.file : other, fs::perms::owner_all); // Repeats would be merged.
    }
    // The full queue has no room for this folder's event, so the watcher can find it only by
    // looking through the tree again after the overflow.
    tree.makeFolder("above/root/unannounced");
    EXPECT_TRUE(watched.takeChanges());
    EXPECT_FALSE(watched.takeChanges());

    tree.write("above/root/unannounced/file", "");
    EXPECT_TRUE(watched.takeChanges());
}

TEST(WatchedTrees, AnUnreadableSubfolderIsWatchedOnceItOpens) {
    // Root is not bound by permission bits, so for root the folder below would stay readable.
    REQUIRE_PERMISSION_CHECKS();
    const Tree tree;
    fs::permissions(tree.root + "/a", fs::perms::none);
    WatchedTrees watched = tree.watch();
    EXPECT_TRUE(watched.isComplete());
    EXPECT_FALSE(watched.takeChanges());

    fs::permissions(tree.root + "/a", fs::perms::owner_all);
    EXPECT_TRUE(watched.takeChanges());
    // Seen only if the previous takeChanges began watching below the reopened folder.
    fs::remove(tree.file);
    EXPECT_TRUE(watched.takeChanges());

    // A closed subfolder leaves the watch complete, but a closed root does not.
    fs::permissions(tree.root, fs::perms::none);
    EXPECT_FALSE(tree.watch().isComplete());
}

} // namespace
} // namespace korvane::platform
