/*
 * Scans folders built for each test and checks which files are listed, how they are grouped and
 * what is reported as an issue. Tests steer a scan through callbacks set beforehand: skip is asked
 * about entries by path, with a slash after folders, and goOn is asked as the scan advances. Some
 * callbacks also change the file system in the middle of a scan, so that the engine meets entries
 * that are no longer what it listed.
 */
#include "engine_client.h"
#include "support/privileges.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

class Walk : public ::testing::Test, public EngineClient {};

TEST(CInterface, IsExportedByTheProgramThatLinksIt) {
    for (const char* name :
         {"df_scan", "df_scan_roots", "df_check_contents", "df_trash_selected", "df_free"}) {
        // Looks the name up among the dynamic symbols of the running program, so a function that
        // is linked in but not exported is not found.
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    }
}

TEST_F(Walk, GroupsByModeInKeyOrderAndThenPathOrder) {
    folder.write("a-b/x", "1");
    folder.write("a/b/x", "22");
    folder.write("a b/x", "1");
    folder.write("a/X", "22");
    folder.write("a/\xFF", "");
    folder.write("\xFF", "333");

    ASSERT_TRUE(scan(Mode::SameName));
    // Paths are ordered folder by folder: as plain bytes "a b/x" would precede "a/b/x", since a
    // space sorts before a slash. A group's number is the index of its first file, here 0 and 3,
    // and a/X is left out because no other file has its name.
    EXPECT_THAT(files, ElementsAre("a/b/x", "a b/x", "a-b/x", "a/\xFF", "\xFF"));
    EXPECT_THAT(groups, ElementsAre(0, 0, 0, 3, 3));

    ASSERT_TRUE(scan(Mode::SameSize));
    EXPECT_THAT(files, ElementsAre("a b/x", "a-b/x", "a/X", "a/b/x"));
    EXPECT_THAT(groups, ElementsAre(0, 0, 2, 2));

    ASSERT_TRUE(scan(Mode::EveryFile));
    EXPECT_THAT(files, ElementsAre("a/X", "a/b/x", "a/\xFF", "a b/x", "a-b/x", "\xFF"));
    EXPECT_THAT(groups, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(issues, IsEmpty());
}

TEST_F(Walk, TakesEachFolderOnceAndTheDeepestRootFirst) {
    for (const char* path : {"a/1", "a/in/2", "ab/3", "0/deep/4"}) {
        folder.write(path, "");
    }
    fs::create_symlink("ab", folder / "link");
    skip = [](const std::string& path) { return path == "a/1"; };

    ASSERT_TRUE(
        scan({folder / "a/in", folder / "0/deep", folder / "link", folder / "a/", folder / "ab/../a"}));
    EXPECT_THAT(files, ElementsAre("0/deep/4", "a/in/2", "ab/3"));
    EXPECT_THAT(issues, IsEmpty());
    // Three of the roots lead to a/in/2, yet it is asked about once. The root that is a link is
    // followed, and its file appears under the real folder ab.
    ASSERT_THAT(filtered, UnorderedElementsAre("0/deep/4", "ab/3", "a/1", "a/in/", "a/in/2"));
    EXPECT_EQ(filtered[0], "0/deep/4");
    EXPECT_EQ(filtered[1], "ab/3");
}

TEST_F(Walk, SpellsPathsBelowTheFileSystemRootWithOneSlash) {
    folder.write("a", "");
    // Lets the scan from "/" enter just the folders on the way to the temporary one. A path
    // spelled with two slashes would be no prefix of it and be skipped, and the file would not be
    // found.
    skip = [&](const std::string& path) { return path != "a" && !(folder / "").starts_with(path); };
    ASSERT_TRUE(scan({folder.path(), "/"}, Mode::EveryFile));
    EXPECT_THAT(files, ElementsAre("a"));
}

TEST_F(Walk, ReportsRootsThatCannotBeUsed) {
    const std::string file = folder.write("good/file", "");
    const std::string notAFolder = "Not a directory (os error 20)";
    const struct {
        Paths roots;
        bool scanned;
        Issues issues;
    } cases[] = {
        {{}, false, {{".", "Choose at least one folder to scan."}}},
        {{"relative/missing"}, false, {{"relative/missing", noSuchFile}}},
        {{folder / "good/./file"}, false, {{"good/./file", notAFolder}}},
        {{folder / "missing", folder / "good"}, true, {{"missing", noSuchFile}}},
        {{folder / "good/./file", folder / "missing"},
         false,
         {{"missing", noSuchFile},
          {"good/file", notAFolder},
          {"good/./file", "None of the selected folders could be scanned."}}},
    };
    // One usable root is enough for a scan. If several are given and all fail, a closing issue
    // under the first root as it was spelled follows their own; a single failing root gets no such
    // addition.
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.roots));
        EXPECT_EQ(scan(each.roots), each.scanned);
        EXPECT_EQ(issues, each.issues);
    }
}

TEST_F(Walk, IgnoresLinksAndPipesAndStaysOutOfSkippedFolders) {
    const TempFolder outside;
    fs::create_symlink(outside.write("file", ""), folder / "file link");
    fs::create_symlink(outside.path(), folder / "folder link");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    folder.write("skipped/file", "");
    folder.write("kept", "");
    skip = [](const std::string& path) { return path == "skipped/"; };

    ASSERT_TRUE(scan(Mode::EveryFile));
    EXPECT_THAT(filtered, UnorderedElementsAre("skipped/", "kept"));
    EXPECT_THAT(files, ElementsAre("kept"));
    // One question for each entry, then one for each candidate.
    EXPECT_EQ(questions, (Questions{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 0}}));
}

TEST_F(Walk, DoesNotFollowAFolderThatBecomesALinkWhileItWaits) {
    const TempFolder outside;
    outside.write("secret", "");
    folder.makeFolder("inner");
    // Runs after inner has been listed and before it is opened, so the link takes its place in
    // between.
    skip = [&](const std::string&) {
        fs::remove(folder / "inner");
        fs::create_symlink(outside.path(), folder / "inner");
        return false;
    };
    ASSERT_TRUE(scan(Mode::EveryFile));
    EXPECT_THAT(files, IsEmpty());
    EXPECT_THAT(issues, ElementsAre(Pair("inner", ::testing::_)));
}

TEST_F(Walk, LeavesOutWhatChangesBeforeItIsRecorded) {
    for (const char* name : {"gone", "link", "stays 1", "stays 2"}) {
        folder.write(name, "1");
    }
    folder.write("grows", "22");
    folder.write("left alone", "22");
    goOn = [&] {
        // Six entries take six questions, so the seventh comes with the first candidate, when
        // sizes are known but nothing is recorded. The file left alone then drops out as well,
        // because grows no longer shares its size.
        if (questions.size() == 7) {
            fs::remove(folder / "gone");
            fs::remove(folder / "link");
            fs::create_symlink("x", folder / "link");
            folder.write("grows", "333");
        }
        return true;
    };
    ASSERT_TRUE(scan());
    EXPECT_THAT(files, ElementsAre("stays 1", "stays 2"));
    EXPECT_EQ(issues, (Issues{{"gone", noSuchFile}, {"grows", "The file changed during the scan."}}));
}

TEST_F(Walk, ReportsWhatItMayNotReadAndGoesOn) {
    REQUIRE_PERMISSION_CHECKS();
    for (const char* path : {"a", "b", "locked/c", "names only/d"}) {
        folder.write(path, "");
    }
    fs::permissions(folder / "locked", fs::perms::none);
    // Read permission without search permission lets the names be listed but not the files
    // examined, so the issue names d and not its folder.
    fs::permissions(folder / "names only", fs::perms::owner_read);

    ASSERT_TRUE(scan());
    EXPECT_THAT(files, ElementsAre("a", "b"));
    EXPECT_THAT(issues, UnorderedElementsAre(Pair("locked", permissionDenied),
                                             Pair("names only/d", permissionDenied)));
}

TEST_F(Walk, ReportsAFileWhosePathIsTooLongToUse) {
    const std::string name(NAME_MAX, 'n');
    std::string deep = "d";
    // Each round adds 101 characters. The last starts from at most 3,840, so the folder's path
    // ends at 3,941 or less and stays usable below 4,096, while a slash and the 255 characters of
    // the name take the file's path beyond it.
    while ((folder / deep).size() + name.size() < PATH_MAX) {
        deep += '/' + std::string(100, 'd');
    }
    // No call takes the file's whole path, so its folder is filled elsewhere and moved into place.
    folder.write("filled/" + name, "");
    fs::rename(folder / "filled", folder.makeFolder(deep));

    ASSERT_TRUE(scan());
    EXPECT_EQ(issues, (Issues{{deep + '/' + name, "File name too long (os error 36)"}}));
    fs::rename(folder / deep, folder / "filled");
}

} // namespace
} // namespace korvane::testing
