/*
 * Drives the watcher with real changes to folders, mounts and watch limits, and counts the signals
 * that arrive. The watcher works on a thread of its own, so little can be checked right after a
 * change. The tests wait for a signal instead, or read the thread's state from /proc to learn that
 * none is still due.
 */
#include "platform/watching/folder_watcher.h"

#include "support/privileges.h"
#include "support/qt_testing.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <fstream>
#include <optional>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;

struct Observed {
    explicit Observed(const TempFolder& folder, EventFence since = EventFence::now())
        : watcher({FilePath(folder.path())}, since) {}

    // Declared before the spies, which are built from its address and are destroyed before it.
    FolderWatcher watcher;
    QSignalSpy changes{&watcher, &FolderWatcher::changed};
    QSignalSpy failures{&watcher, &FolderWatcher::failed};

    [[nodiscard]] bool signalled() const {
        return waitUntil([this] { return !changes.empty() || !failures.empty(); });
    }
};

/// The states of the watchers' threads, with how often each has been given the processor.
std::string threadActivity() {
    std::string activity;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        if (std::string line; std::getline(status, line) && line.ends_with("folder-watcher")) {
            while (std::getline(status, line)) {
                // The counts of context switches give away even a thread that woke and slept again
                // between two readings.
                activity += line.starts_with("State") || line.contains("ctxt_switches") ? line : "";
            }
        }
    }
    return activity;
}

/// Whether the watchers have told all they had to and sleep, with nothing more to come.
bool settled() {
    return waitUntil([] {
        const std::string before = threadActivity();
        // Longer than the 700 ms that the burst test expects between signals, so a signal held
        // back makes the thread run within the pause and changes its counts. With no watcher
        // thread the text is empty and does not count as sleeping.
        QTest::qWait(800);
        return before.contains("sleeping") && threadActivity() == before;
    });
}

void makeFolders(const TempFolder& folder, std::string_view parent, int count) {
    for (int number = 0; number < count; ++number) {
        folder.makeFolder(std::string(parent) + '/' + std::to_string(number));
    }
}

/// Only inside the test's own user namespace.
bool limitWatches(int count) {
    // The flush makes the kernel accept or refuse the number before the stream is asked whether it
    // failed.
    return static_cast<bool>(std::ofstream("/proc/sys/user/max_inotify_watches") << count << std::flush);
}

TEST(FolderWatcher, ABurstIsCoalescedAndThenTheThreadSleeps) {
    const TempFolder folder;
    const Observed observed(folder);
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(waitUntil([&] {
        folder.write("file", "again");
        return observed.changes.size() >= 3;
    }));
    // Three signals have two gaps between them, each of at least 700 ms; the first may come at
    // once.
    EXPECT_GE(elapsed.elapsed(), 2 * 700);
    EXPECT_TRUE(observed.failures.empty());

    EXPECT_TRUE(settled());
}

TEST(FolderWatcher, CanBeDestroyedAtAnyMoment) {
    const TempFolder folder;
    const EventFence fence = EventFence::now();
    makeFolders(folder, "tree", 200);
    bool alive = false;
    for (int turns = 0; turns < 40; ++turns) {
        const FolderWatcher watcher({FilePath(folder.path())}, fence);
        QObject::connect(&watcher, &FolderWatcher::changed, [&] { EXPECT_TRUE(alive); });
        // True only from here to the end of the turn. The watcher is destroyed after the flag is
        // cleared, so a signal sent from its destructor fails the check.
        alive = true;
        for (int turn = 0; turn < turns * turns; ++turn) {
            QCoreApplication::processEvents();
        }
        alive = false;
    }
    EXPECT_TRUE(waitUntil([] { return threadActivity().empty(); }));
}

TEST(FolderWatcher, FollowsADriveTakenOutAndPutBack) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder folder;
    const std::string drive = folder.makeFolder("drive");
    const TempFolder elsewhere;
    // The drive is the chosen folder, or is mounted inside it.
    for (const std::string& chosen : {drive, folder.path()}) {
        std::optional<Mount> mounted = Mount::volume(drive);
        const FolderWatcher watcher({FilePath(chosen)}, EventFence::now());
        const QSignalSpy changes(&watcher, &FolderWatcher::changed);
        const auto noticed = [&](const std::function<void()>& change) {
            // A signal still to come for the last change must not be taken for one of this.
            EXPECT_TRUE(settled());
            const qsizetype before = changes.size();
            change();
            return waitUntil([&] { return changes.size() > before; });
        };
        EXPECT_TRUE(settled());
        const qsizetype quiet = changes.size();
        const Mount unrelated = Mount::volume(elsewhere.path());
        EXPECT_TRUE(settled());
        EXPECT_EQ(changes.size(), quiet) << "A mount elsewhere changes nothing here: " << chosen;

        ASSERT_TRUE(noticed([&] { folder.write("drive/before", ""); })) << chosen;
        // Put back at once, it can have the same number in the table of mounts.
        ASSERT_TRUE(noticed([&] {
            // The old volume has to go first: emplace alone would mount the new one over it before
            // destroying the old Mount.
            mounted.reset();
            mounted.emplace(Mount::volume(drive));
        })) << chosen;
        ASSERT_TRUE(noticed([&] { folder.write("drive/after", ""); })) << chosen;
        ASSERT_TRUE(noticed([&] { mounted.reset(); })) << chosen;
        ASSERT_TRUE(noticed([&] { mounted.emplace(Mount::volume(drive)); })) << chosen;
        ASSERT_TRUE(noticed([&] { folder.write("drive/again", ""); })) << chosen;
    }
}

TEST(FolderWatcher, RunningOutOfWatchesFailsAtTheStartOrLater) {
    REQUIRE_OWN_LIMITS();
    if (!limitWatches(50)) {
        GTEST_SKIP() << "The number of watches cannot be limited here";
    }
    const TempFolder folder;
    const Observed growing(folder);
    makeFolders(folder, "few", 5);
    ASSERT_TRUE(growing.signalled());
    EXPECT_TRUE(growing.failures.empty());
    // The folder itself, "few" and its five children make 7 folders. These add 61, so one watch
    // for each exceeds the 50 allowed.
    makeFolders(folder, "many", 60);
    ASSERT_TRUE(waitUntil([&] { return growing.failures.size() == 1; }));

    const Observed tooLarge(folder);
    ASSERT_TRUE(tooLarge.signalled());
    EXPECT_EQ(tooLarge.failures.size(), 1);
    EXPECT_TRUE(tooLarge.changes.empty());
}

TEST(FolderWatcher, AReplacementCanUseTheWatchesOfItsPredecessor) {
    REQUIRE_OWN_LIMITS();
    if (!limitWatches(1050)) {
        GTEST_SKIP() << "The number of watches cannot be limited here";
    }
    const TempFolder folder;
    // Taken before the folders are made, so that each new watcher has changes to report though
    // nothing happens after it starts.
    const EventFence fence = EventFence::now();
    makeFolders(folder, "tree", 1000);
    std::unique_ptr<Observed> observed;
    for (int rescan = 0; rescan < 10; ++rescan) {
        // The new watcher is built before the assignment destroys the old one. Each needs about
        // 1,000 of the 1,050 watches, so the new one has to get through a shortage that ends only
        // with its predecessor.
        observed = std::make_unique<Observed>(folder, fence);
        ASSERT_TRUE(observed->signalled());
        QTest::qWait(10);
        ASSERT_TRUE(observed->failures.empty());
    }
}

} // namespace
} // namespace korvane::platform
