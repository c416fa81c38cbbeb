/*
 * Runs the functions for reading, writing and identity against real entries in a temporary folder:
 * regular files, links, a pipe and a small mounted volume. Many failures are checked by their
 * errno value, so that a refusal for another reason does not pass. The tests of atomic writing
 * also list the folder afterwards, because a leftover temporary file would otherwise go unnoticed.
 */
#include "platform/files/files.h"

#include "checks.h"
#include "platform/files/user_folders.h"
#include "support/privileges.h"

#include <sys/stat.h>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;
using namespace std::string_literals;
using ::testing::ElementsAre;

TEST(Files, ReadingStopsAtTheLimit) {
    const TempFolder folder;
    const std::string contents = std::string(200'000, 'a') + "end";
    const FilePath file(folder.write("file", contents));

    EXPECT_EQ(readWhole(file, contents.size()).value(), contents);
    // The limit is inclusive: 200,003 bytes pass with a limit of 200,003 and fail with 200,002,
    // with no shortened result.
    EXPECT_THAT(readWhole(file, contents.size() - 1), FailsWith(EFBIG));
    EXPECT_THAT(readWhole(FilePath("/proc/self/status"), 10), FailsWith(EFBIG)) << "It reports no size";
    EXPECT_EQ(readBeginning(file, 70'000).value(), contents.substr(0, 70'000));
    EXPECT_EQ(readBeginning(file, 1'000'000).value(), contents);
}

TEST(Files, OnlyRegularFilesAreRead) {
    const TempFolder folder;
    const FilePath link(folder / "link");
    fs::create_symlink(folder.write("file", "text"), link.bytes());
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);

    EXPECT_THAT(readWhole(FilePath(folder / "missing"), 10), FailsWith(ENOENT));
    EXPECT_THAT(readWhole(FilePath(folder.path()), 10), FailsWith(EISDIR));
    // Nothing ever writes to the pipe, so an opening that waited for a writer would hang the test
    // here.
    EXPECT_FALSE(readWhole(FilePath(folder / "pipe"), 10));
    EXPECT_FALSE(readWhole(FilePath("/dev/zero"), 10));
    // Cut at its null byte, this path would name the readable file above, so the whole string has
    // to be looked at.
    EXPECT_FALSE(readWhole(FilePath(folder / "file\0.json"s), 10));
    EXPECT_EQ(readBeginning(link, 10).value(), "text");
    EXPECT_THAT(readBeginning(link, 10, Links::refuse), FailsWith(ELOOP));
}

TEST(Files, IdentityIsThatOfTheEntryItself) {
    const TempFolder folder;
    const FilePath file(folder.write("file", ""));
    fs::create_hard_link(file.bytes(), folder / "hard");
    fs::create_symlink("file", folder / "soft");
    fs::create_symlink("nowhere", folder / "broken");

    // A hard link is another name for the same inode, while a symbolic link has an inode of its
    // own.
    EXPECT_EQ(identityOf(file), identityOf(FilePath(folder / "hard")));
    EXPECT_NE(identityOf(file), identityOf(FilePath(folder / "soft")));
    EXPECT_TRUE(exists(FilePath(folder / "broken")));
    EXPECT_FALSE(exists(FilePath(folder / "file\0more"s)));
}

TEST(Files, AtomicWriteCreatesFoldersAndKeepsALink) {
    const TempFolder folder;
    ASSERT_THAT(writeAtomically(FilePath(folder / "a/b/file"), "first"), Succeeds());
    fs::create_symlink("a/b/file", folder / "link");
    ASSERT_THAT(writeAtomically(FilePath(folder / "link"), "second"), Succeeds());

    // Had the link itself been replaced by a file, this one would still hold the first text.
    EXPECT_EQ(readFile(folder / "a/b/file"), "second");
    EXPECT_THAT(writeAtomically(FilePath(folder / "a/b"), ""), FailsWith(EISDIR));
    EXPECT_THAT(writeAtomically(FilePath(folder / "a/b/file/below"), ""), FailsWith(ENOTDIR));
    EXPECT_THAT(namesIn(folder / "a"), ElementsAre("b"));
    EXPECT_THAT(namesIn(folder / "a/b"), ElementsAre("file"));
}

TEST(Files, AtomicWriteOnAFullDiskKeepsTheOldFile) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder folder;
    // Mounted before the file is written, so that the file lies on the volume. The new contents of
    // 1 MiB are four times its 256 KiB.
    const auto volume = Mount::volume(folder.path(), 256 << 10);
    const FilePath file(folder.write("file", "old"));

    EXPECT_THAT(writeAtomically(file, std::string(1 << 20, 'n')), FailsWith(ENOSPC));
    EXPECT_EQ(readFile(file.bytes()), "old");
    EXPECT_THAT(namesIn(folder.path()), ElementsAre("file"));
}

TEST(UserFolders, OnlyAnAbsoluteDataHomeCounts) {
    const TempHome home;
    const std::string standard = home / ".local/share";
    for (const auto& [value, expected] :
         {std::pair{"/data", "/data"s}, std::pair{"", standard}, std::pair{"data", standard}}) {
        const ScopedVariable variable("XDG_DATA_HOME", value);
        EXPECT_EQ(dataHome().bytes(), expected);
    }
    EXPECT_NE(accountHome(), FilePath(home.path()));
}

} // namespace
} // namespace korvane::platform
