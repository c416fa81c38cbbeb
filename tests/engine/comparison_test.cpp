/*
 * Drives the engine's content comparison through EngineClient and checks its sets, its issues and
 * the exact sequence of progress questions. A test usually scans first and then alters files,
 * either before the comparison or from inside a progress callback, to see whether the engine
 * notices. The last two tests deal with the kernel: one makes openat2 unavailable, the other races
 * a second thread against the opening of a file.
 */
#include "engine_client.h"
#include "support/privileges.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <chrono>
#include <functional>
#include <thread>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::IsEmpty;

// The expected questions depend on this being the size of one read and of the prefix stage. If the
// engine's size changes, the counts below change with it.
constexpr std::size_t prefixSize = 65'536;

class Comparison : public ::testing::Test, public EngineClient {};

// Two files fill exactly one prefix and three are a byte longer. "longer 3" differs in its first
// byte and must be dropped after the prefix stage. The other two differ in their last byte, which
// shows only when they are read to the end.
TEST_F(Comparison, AsksBeforeEveryReadAndReadsNoFurtherThanAPrefixThatDiffers) {
    const std::string prefix(prefixSize, 'p');
    folder.write("exact 1", prefix);
    folder.write("exact 2", prefix);
    folder.write("longer 1", prefix + 'a');
    folder.write("longer 2", prefix + 'b');
    folder.write("longer 3", 'x' + prefix);
    ASSERT_TRUE(scan());
    ASSERT_TRUE(compare());
    EXPECT_EQ(sets, (Sets{{"exact 1", "exact 2"}}));

    Questions expected;
    const auto add = [&](std::size_t count, std::size_t done) {
        expected.insert(expected.end(), count, {done, 5});
    };
    add(1 + 2, 0); // The opening question; then a file that one read takes, and the read that finds its end.
    add(2, 1);
    add(3 * 2, 2); // Three prefixes, after which the odd one is done.
    // The odd file has raised the count to 3. Each remaining file now takes three questions: for
    // its first 65,536 bytes, for its last byte, and for the read that finds the end.
    add(3, 3);
    add(3, 4);
    add(1, 5);
    EXPECT_EQ(questions, expected);
}

TEST_F(Comparison, NeverJoinsFilesOfDifferentGroups) {
    folder.write("a", "same");
    folder.write("b", "same");
    ASSERT_TRUE(scan(Mode::EveryFile));
    ASSERT_TRUE(compare());
    EXPECT_THAT(sets, IsEmpty());
    // Here the two files do not share a group, so there is nothing to compare and the total is 0.
    // Just the opening and the closing question remain.
    EXPECT_EQ(questions, (Questions{{0, 0}, {0, 0}}));
}

TEST_F(Comparison, CountsTheResourceForkAndTakesAnEmptyOneForNone) {
    folder.write("none", "data");
    for (const auto& [name, fork] : {std::pair{"empty", ""}, {"x 1", "x"}, {"x 2", "x"}, {"y", "y"}}) {
        if (!setResourceFork(folder.write(name, "data"), fork)) {
            GTEST_SKIP() << "The temporary folder has no extended attributes.";
        }
    }
    ASSERT_TRUE(scan());
    ASSERT_TRUE(compare());
    // "none" has no fork and "empty" has one of length zero, and they count as equal. "y" has the
    // same data as the rest but a fork of its own, so it stays alone.
    EXPECT_EQ(sets, (Sets{{"empty", "none"}, {"x 1", "x 2"}}));
}

TEST_F(Comparison, ReportsFilesThatItCannotTrustAndComparesTheRest) {
    REQUIRE_PERMISSION_CHECKS();
    // A small size and a large one, which goes through the prefix stage.
    for (const std::size_t size : {std::size_t{1}, prefixSize + 1}) {
        for (const char* name : {"a", "gone", "locked", "touched", "z\xFF"}) {
            // The second round meets a "locked" file without permissions, which could not be
            // opened for writing. Removing it first gives a fresh file.
            fs::remove(folder / name);
            folder.write(name, std::string(size, 'x'));
        }
        ASSERT_TRUE(scan());
        fs::remove(folder / "gone");
        fs::permissions(folder / "locked", fs::perms::none);
        // The contents stay the same, so the changed time alone has to make the engine distrust
        // the file.
        fs::last_write_time(folder / "touched", fs::last_write_time(folder / "touched") - 2s);

        ASSERT_TRUE(compare());
        EXPECT_EQ(sets, (Sets{{"a", "z\xFF"}}));
        EXPECT_EQ(
            issues,
            (Issues{{"gone", noSuchFile}, {"locked", permissionDenied}, {"touched", changedSinceScan}}));
        // Files that fail count as done too, so the progress still reaches 5 of 5.
        EXPECT_EQ(questions.back(), (Questions::value_type{5, 5}));
    }
}

TEST_F(Comparison, ReportsAFileThatChangesWhileItIsRead) {
    // The first change puts another file of the same length under the name, the second makes the
    // same file longer, and the third removes it. In each case b is left without a partner.
    const std::pair<std::function<void()>, std::string> changes[] = {
        {[&] { fs::rename(folder.write("new", "else"), folder / "a"); }, changedSinceScan},
        {[&] { folder.write("a", "same, and more"); }, changedSinceScan},
        {[&] { fs::remove(folder / "a"); }, noSuchFile},
    };
    for (const auto& [change, message] : changes) {
        folder.write("a", "same");
        folder.write("b", "same");
        ASSERT_TRUE(scan());
        // The second question comes before the first read of a.
        goOn = [&] {
            if (questions.size() == 2) {
                change();
            }
            return true;
        };
        ASSERT_TRUE(compare());
        EXPECT_THAT(sets, IsEmpty());
        EXPECT_EQ(issues, (Issues{{"a", message}}));
        // Without this, the change would run again during the next scan, as soon as that scan
        // asked its second question.
        goOn = [] { return true; };
    }
}

TEST_F(Comparison, GivesTheSameAnswersWhereTheKernelLacksOpenat2) {
    for (const char* path : {"a", "b", "moved/c"}) {
        folder.write(path, "same");
    }
    ASSERT_TRUE(scan());
    // The link leads to the very same file, so its identity and times still match. Only the
    // changed path can give it away.
    fs::rename(folder / "moved", folder / "elsewhere");
    fs::create_symlink("elsewhere", folder / "moved");

    // A filter binds the thread that installs it for good.
    std::jthread([&] {
        // Loads the number of the system call. If it is openat2, the next step returns ENOSYS, as
        // a kernel without the call does; otherwise the jump passes over that step and allows the
        // call.
        sock_filter steps[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                               BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
                               BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
                               BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
        const sock_fprog program{std::size(steps), steps};
        // An unprivileged thread may install a filter only after it has given up gaining
        // privileges, so this call has to come first.
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
            GTEST_SKIP() << "System calls cannot be filtered here.";
        }
        ASSERT_TRUE(compare());
        EXPECT_EQ(sets, (Sets{{"a", "b"}}));
        EXPECT_EQ(issues, (Issues{{"moved/c", changedSinceScan}}));
    });
}

// No callback comes between the check and the open, so another thread keeps swapping until it hits the gap.
TEST_F(Comparison, NeitherBlocksOnAPipeNorFollowsALinkSwappedInRightAfterTheCheck) {
    const std::string file = folder.write("a", "same");
    folder.write("b", "same");
    ASSERT_TRUE(scan());
    // Nobody writes to the pipe, so an open that waits for a writer would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("b", folder / "link");

    for (const auto& [intruder, message] :
         {std::pair{folder / "pipe", "The file changed while opening it."},
          {folder / "link", "Too many levels of symbolic links (os error 40)"}}) {
        const std::jthread swapper([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                // The exchange is atomic, so the name "a" exists at every moment. Each pass swaps
                // twice, and a stop is noticed between passes, so the files end up where they
                // began.
                renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, intruder.c_str(), RENAME_EXCHANGE);
                renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, intruder.c_str(), RENAME_EXCHANGE);
            }
        });
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        // A comparison may also miss the gap and succeed, or notice the swap earlier and give
        // another message. The loop repeats until the message of the late check appears.
        do {
            ASSERT_TRUE(compare());
            if (std::chrono::steady_clock::now() > deadline) {
                GTEST_SKIP() << "The swap never fell between the check and the open.";
            }
        } while (issues != Issues{{"a", message}});
        EXPECT_THAT(sets, IsEmpty());
    }
}

} // namespace
} // namespace korvane::testing
