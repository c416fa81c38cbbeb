/*
 * Moves files to names that must be free: by rename, with system calls refused, and across mounts,
 * where the file has to be copied and its source removed. One shared routine runs the same
 * refusals and one successful move in the first three tests. The others look at the copy: what it
 * must keep, what it may leave behind, and what becomes of both files when the source cannot be
 * removed or is replaced midway.
 */
#include "platform/files/file_move.h"

#include "checks.h"
#include "support/held_call.h"
#include "support/privileges.h"
#include "support/process.h"
#include "support/wait_until.h"

#include <korvane/descriptor.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>

#include <array>
#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Makes a system call fail on this thread from now on, as it does on a file system that lacks it.
bool refuse(unsigned call, unsigned error) {
    // The filter loads the number of the call. On a match it goes on to the next step, which makes
    // the call fail with `error` as its errno; otherwise it jumps over that step to the one that
    // allows the call.
    auto steps = std::to_array<sock_filter>({BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                                             BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1),
                                             BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error),
                                             BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)});
    const sock_fprog program{steps.size(), steps.data()};
    // The kernel takes a filter from an unprivileged thread only once no_new_privs is set. A
    // filter cannot be removed, and a later one adds to it, so a second refusal leaves the first
    // in force.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

void expectMovesWithoutReplacing(const TempFolder& from, const TempFolder& to) {
    const FilePath source(from.write("in/source", "moved"));
    const FilePath taken(to.write("out/taken", "stays"));
    // The link leads nowhere, so a check that follows links would take the name for free although
    // it is in use.
    fs::create_symlink("nowhere", to / "out/link");

    EXPECT_THAT(moveWithoutReplacing(source, taken), FailsWith(EEXIST));
    EXPECT_THAT(moveWithoutReplacing(source, FilePath(to / "out/link")), FailsWith(EEXIST));
    EXPECT_THAT(moveWithoutReplacing(source, FilePath(to / "missing/free")), FailsWith(ENOENT));
    EXPECT_THAT(moveWithoutReplacing(FilePath(from / "in/gone"), FilePath(to / "out/gone")),
                FailsWith(ENOENT));
    // This comes last because it uses up the source, which each refusal above must have left in
    // place.
    EXPECT_THAT(moveWithoutReplacing(source, FilePath(to / "out/free")), Succeeds());

    EXPECT_EQ(readFile(taken.bytes()), "stays");
    EXPECT_EQ(readFile(to / "out/free"), "moved");
    EXPECT_THAT(namesIn(from / "in"), IsEmpty());
    EXPECT_THAT(namesIn(to / "out"), ElementsAre("free", "link", "taken"));
}

TEST(FileMove, NeverReplaces) {
    expectMovesWithoutReplacing(TempFolder(), TempFolder());
}

TEST(FileMove, NeverReplacesOnSimplerFileSystems) {
    // The filters last as long as the thread that sets them, so this test uses a thread of its own
    // and leaves the other tests their system calls.
    const std::jthread restricted([] {
        if (!refuse(SYS_renameat2, EINVAL)) {
            GTEST_SKIP() << "System calls cannot be filtered here";
        }
        expectMovesWithoutReplacing(TempFolder(), TempFolder());
        // Without hard links either, only a rename over the name would do, which replaces what another
        // program saves there meanwhile: nothing moves.
        ASSERT_TRUE(refuse(SYS_linkat, EPERM));
        const TempFolder folder;
        const FilePath source(folder.write("source", "stays"));
        EXPECT_THAT(moveWithoutReplacing(source, FilePath(folder / "free")), FailsWith(ENOTSUP));
        EXPECT_THAT(namesIn(folder.path()), ElementsAre("source"));
    });
}

TEST(FileMove, NeverReplacesAcrossVolumes) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder from;
    const TempFolder to;
    const auto volume = Mount::volume(to.path());
    expectMovesWithoutReplacing(from, to);
    // The plain rename does not fall back to copying: the caller gets EXDEV, where the move above
    // succeeded between the same two volumes.
    EXPECT_THAT(renameWithoutReplacing(FilePath(to / "out/free"), FilePath(from / "back")), FailsWith(EXDEV));
}

TEST(FileMove, CopyKeepsHolesModeTimesAndAttributes) {
    REQUIRE_PRIVATE_MOUNTS();
    REQUIRE_PERMISSION_CHECKS();
    const TempFolder folder;
    // Both folders lie on one file system, but Linux refuses to rename between two mounts. The
    // move therefore has to copy, while both ends support the same attributes and holes.
    const auto otherMount = Mount::bind(folder.makeFolder("disk"), folder.makeFolder("mount"));
    const FilePath source(folder.write("source", "start"));
    const FilePath destination(folder / "mount/destination");
    (std::fstream(source.bytes(), std::ios::in | std::ios::out).seekp(4 << 20) << "middle").flush();
    // With "start" at 0 and "middle" at 4 MiB there is a hole between them. Growing the file to 8
    // MiB adds one at the end, which a copy that stops at the last data would cut off.
    fs::resize_file(source.bytes(), 8 << 20);
    const std::string contents = readFile(source.bytes());
    if (setxattr(source.c_str(), "user.note", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "The temporary folder has no extended attributes";
    }
    // The access time is older than the modification time, so under relatime a read can update it.
    // That is why the contents are read before the times are set, and why the copy is checked with
    // stat before it is read.
    const std::array<timespec, 2> times{{{1'000'000'000, 0}, {1'200'000'000, 123'456'789}}};
    ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times.data(), 0), 0);
    // Setting a user attribute needs write permission, which this mode takes from the owner, so it
    // comes after setxattr.
    ASSERT_EQ(chmod(source.c_str(), 0454), 0);

    ASSERT_THAT(moveWithoutReplacing(source, destination), Succeeds());

    struct stat status{};
    ASSERT_EQ(stat(destination.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & ALLPERMS, 0454);
    EXPECT_EQ(status.st_atim.tv_sec, times[0].tv_sec);
    EXPECT_EQ(status.st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(status.st_mtim.tv_nsec, times[1].tv_nsec);
    // Blocks are counted in units of 512 bytes. Written out in full, 8 MiB would take 16384 of
    // them and this would fail; it holds only if the copy has holes too.
    EXPECT_LT(status.st_blocks * 512, status.st_size);
    std::string note(4, ' ');
    getxattr(destination.c_str(), "user.note", note.data(), note.size());
    EXPECT_EQ(note, "kept");
    EXPECT_TRUE(readFile(destination.bytes()) == contents);
    EXPECT_FALSE(fs::exists(source.bytes()));
}

TEST(FileMove, AttributesThatAreNotContentsStayBehindOnAVolumeWithoutThem) {
    REQUIRE_ROOT_MOUNTS();
    const TempFolder folder;
    std::optional<Mount> drive;
    SKIP_IF_UNAVAILABLE(
        drive.emplace(Mount::drive({"mkntfs", "--quick", "--force"},
                                   {"ntfs-3g", "-o", "streams_interface=none"}, folder.makeFolder("drive"))));
    const FilePath download(folder.write("download", "page"));
    const FilePath forked(folder.write("forked", "data"));
    if (setxattr(download.c_str(), "user.xdg.origin.url", "https://example.org/", 20, 0) != 0 ||
        setxattr(forked.c_str(), "user.com.apple.ResourceFork", "fork", 4, 0) != 0) {
        GTEST_SKIP() << "The temporary folder has no extended attributes";
    }

    EXPECT_THAT(moveWithoutReplacing(download, FilePath(folder / "drive/download")), Succeeds());
    EXPECT_EQ(readFile(folder / "drive/download"), "page");
    // The origin address could be dropped, but a resource fork counts as contents. The move must
    // fail with the source intact and no partial copy on the drive.
    const auto moved = moveWithoutReplacing(forked, FilePath(folder / "drive/forked"));
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error().text, u"The destination can’t hold the file’s resource fork"_s);
    EXPECT_EQ(readFile(forked.bytes()), "data");
    EXPECT_THAT(namesIn(folder / "drive"), ElementsAre("download"));
}

TEST(FileMove, CopyIsTakenBackWhenTheSourceCannotGo) {
    REQUIRE_PRIVATE_MOUNTS();
    REQUIRE_PERMISSION_CHECKS();
    const TempFolder folder;
    const auto volume = Mount::volume(folder.makeFolder("volume"));
    const FilePath source(folder.write("locked/source", "contents"));
    // Removing a file needs write permission on its folder, while reading it does not. The copy
    // can thus be made, but the source cannot be unlinked, and the copy has to be deleted again so
    // that the file does not end up in both places.
    fs::permissions(folder / "locked", fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_THAT(moveWithoutReplacing(source, FilePath(folder / "volume/copy")), FailsWith(EACCES));
    EXPECT_EQ(readFile(source.bytes()), "contents");
    EXPECT_THAT(namesIn(folder / "volume"), IsEmpty());
}

TEST(FileMove, LeavesANewVersionThatIsSavedOverTheSourceDuringTheMove) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder from;
    const TempFolder to;
    const auto volume = Mount::volume(to.path());
    const FilePath source(from.write("report.txt", "the old version"));
    from.write("report.txt.new", "saved during the move");
    const FilePath destination(to / "report.txt");
    Result<> moved;
    // The first rename fails at once, and the second puts the finished copy in place.
    SKIP_IF_UNAVAILABLE(
        ASSERT_TRUE(saveWhileHeld(source.bytes(), "renameat2", SYS_renameat2, destination.bytes(), 2,
                                  [&] { moved = moveWithoutReplacing(source, destination); })));

    // The name `report.txt` now belongs to another file than the one that was copied. Removing the
    // source by name alone would lose the newly saved version, so the move must succeed and leave
    // it there.
    EXPECT_THAT(moved, Succeeds());
    EXPECT_EQ(readFile(destination.bytes()), "the old version");
    EXPECT_EQ(readFile(source.bytes()), "saved during the move");
    EXPECT_THAT(namesIn(from.path()), ElementsAre("report.txt"));
}

} // namespace
} // namespace korvane::platform
