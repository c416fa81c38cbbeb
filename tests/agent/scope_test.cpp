/*
 * Builds small folder trees in a temporary home and checks which folders an agent scan accepts,
 * what it passes over and how it reports this. Scope::create either refuses a request with one
 * error text or yields a scope, whose scan returns a report of groups, issues and a count of
 * policy skips. Refusals are compared as exact text, so a change of wording breaks them. The trash
 * and drive tests lay mounts over the tree, and the tests of locked files need a user whom
 * permission bits really stop.
 */
#include "agent/scope.h"

#include "support/privileges.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace korvane::agent {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Folders = std::vector<std::string>;

class AgentScope : public ::testing::Test {
protected:
    // Unwraps both results with value(), so it suits folders that are meant to be accepted. Tests
    // that expect a refusal call Scope::create themselves and read the error.
    static Report scan(const Folders& roots, const Folders& preferred = {}) {
        return Scope::create(roots, preferred).value().scan().value();
    }

    testing::TempHome home;
};

TEST_F(AgentScope, RefusesFoldersWithTheFirstReasonThatApplies) {
    const std::string good = home.makeFolder("good");
    // The dots stay in the string, and the expected error is built from the same string, so the
    // message has to quote the path as it was given.
    const std::string missing = home / "good/../missing";
    const std::string file = home.write("file", "");
    // The link lies in the home but leads to a system folder. Its row below expects the system
    // text, so the target decides and not the place of the link.
    fs::create_symlink("/etc", home / "settings");
    // Library is a link here, and the row for "moved library/Mail" names the real folder behind
    // it. Protection has to follow the link, or the real path would slip past it.
    fs::create_symlink(home.makeFolder("moved library"), home / "Library");
    const std::string rootCount = "Provide between 1 and 32 --root folders";
    const std::string system =
        "System locations and the filesystem root are not supported; choose a specific personal folder";
    const std::string package = "App bundles and library packages are not supported as agent scan roots";
    const std::string trash =
        "Trash folders and the folders inside them are not supported as agent scan roots";
    // A .trashinfo file in "info" beside a "files" folder gives "old bin" the shape of a trash,
    // though neither its name nor its place says so.
    home.write("old bin/info/a.trashinfo", "[Trash Info]\n");
    home.write("old bin/files/a/b", "");
    // Several rows break more than one rule, to fix the order of the checks. No roots with 33
    // preferred folders gives the root count error, and a missing root with 33 preferred folders
    // gives the preferred count error, so both counts come before any folder is accessed. Of a
    // missing folder and a file, the one given first is named. "goods" beside the root "good"
    // shows that sharing the first letters does not make a folder lie inside.
    const struct {
        Folders roots;
        Folders preferred;
        std::string error;
    } cases[] = {
        {{}, Folders(33, good), rootCount},
        {Folders(33, good), {}, rootCount},
        {{missing}, Folders(33, good), "At most 32 preferred folders are allowed"},
        {{good, missing, file},
         {},
         "Cannot access folder " + missing + ": No such file or directory (os error 2)"},
        {{good}, {file}, "Not a folder: " + file},
        {{home.makeFolder("\xFF/inner")}, {}, "Folder path is not valid UTF-8"},
        {{"/"}, {}, system},
        {{"/usr/share"}, {}, system},
        {{"/proc/self"}, {}, system},
        {{"/var/lib"}, {}, system},
        {{home / "settings"}, {}, system},
        {{home.makeFolder("moved library/Mail")}, {}, system},
        {{home.makeFolder("Notes.RTFD")}, {}, package},
        {{home.path()}, {home.makeFolder("Tool.app/Contents")}, package},
        {{good}, {home.makeFolder("goods")}, "Preferred folders must be inside an allowed root"},
        {{good, home.makeFolder(".local/share/Trash")}, {}, trash},
        {{home.makeFolder(".local/share/Trash/files/album")}, {}, trash},
        {{home.makeFolder("#recycle/Photos")}, {}, trash},
        {{home / "old bin/files/a"}, {}, trash},
        {{home.path()}, {home.makeFolder("drive/.Trash-1000")}, trash},
    };
    for (const auto& each : cases) {
        const auto scope = Scope::create(each.roots, each.preferred);
        // An accepted scope is turned into the word "accepted", so a row that wrongly passes shows
        // up as a plain text mismatch beside its roots.
        EXPECT_EQ(scope ? "accepted" : scope.error(), each.error) << ::testing::PrintToString(each.roots);
    }
}

TEST_F(AgentScope, KeepsEachFolderOnceInTheOrderGiven) {
    const std::string b = home.makeFolder("LibraryX");
    // Both names come close to a rule without meeting it: "LibraryX" merely begins like Library,
    // and ".app" has nothing before its extension. Both have to be accepted as roots.
    const std::string a = home.makeFolder(".app");
    fs::create_symlink(b, home / "link");
    Folders roots(30, a + '/');
    // Makes 2 + 30 = 32 roots, exactly the limit. They come down to two folders: the link and b
    // are the same one, and the trailing slash on a makes no difference. The link comes first, so
    // b leads the result, under its real path.
    roots.insert(roots.begin(), {home / "link", b});

    const Report report = scan(roots, Folders(32, home / "link"));
    EXPECT_THAT(report.roots, ElementsAre(b, a));
    EXPECT_THAT(report.preferred_folders, ElementsAre(b));
}

// A skipped folder adds one to the count whatever it holds, so the two files in .git do not count
// separately.
TEST_F(AgentScope, SkipsAndCountsWhatIsProtectedHiddenOrAPackage) {
    for (const char* path : {"Library/Mail/a", ".DS_Store", ".git/a", ".git/b", "Photos.Photoslibrary/a",
                             "listed", "listed folder/a", "Report.pages", "inner/listed"}) {
        home.write(path, "same");
    }
    // The list applies to names in its own folder. "listed" at the top is left out, while
    // "inner/listed" is still compared and ends up as the candidate below.
    home.write(".hidden", "listed\nlisted folder\n");
    // The link leads to a file with the same contents as the others, yet the group below has just
    // a keeper and one candidate, so the link is not taken for a copy.
    fs::create_symlink("Report.pages", home / ".link");

    const Report report = scan({home.path()});
    EXPECT_EQ(report.skipped_by_policy, 7);
    EXPECT_TRUE(report.complete());
    ASSERT_THAT(report.groups, SizeIs(1));
    // Report.pages is a plain file here, so its extension does not make it a package to skip.
    EXPECT_EQ(report.groups[0].keeper.path, home / "Report.pages");
    ASSERT_THAT(report.groups[0].candidates, SizeIs(1));
    EXPECT_EQ(report.groups[0].candidates[0].path, home / "inner/listed");

    // Without HOME there is no home folder whose Library could be recognised, so that skip drops
    // out and the count falls from 7 to 6.
    const testing::ScopedVariable noHome("HOME", std::nullopt);
    EXPECT_EQ(scan({home.path()}).skipped_by_policy, 6);
}

TEST_F(AgentScope, AWholeDriveIsCompleteWithoutItsLostAndFound) {
    REQUIRE_PRIVATE_MOUNTS();
    REQUIRE_PERMISSION_CHECKS();
    const std::string drive = home.makeFolder("drive");
    // The volume has to be mounted before the files are written. Files written earlier would lie
    // hidden beneath it.
    const auto volume = testing::Mount::volume(drive);
    home.write("drive/a", "same");
    // A folder of this name deeper in the drive is ordinary. Its file must pair with drive/a, so
    // the skip applies just to the one at the top of the volume.
    home.write("drive/photos/lost+found/b", "same");
    const std::string recovered = home.makeFolder("drive/lost+found");
    // With execute permission alone the folder cannot be listed. An attempt to walk it would leave
    // an issue, so a complete report shows that it was skipped before that.
    fs::permissions(recovered, fs::perms::owner_exec);

    const Report report = scan({drive});
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.skipped_by_policy, 1);
    ASSERT_THAT(report.groups, SizeIs(1));
    EXPECT_EQ(report.groups[0].keeper.path, home / "drive/a");
    const auto refused = Scope::create(Folders{recovered}, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(
        refused.error(),
        "System locations and the filesystem root are not supported; choose a specific personal folder");
}

TEST_F(AgentScope, SkipsATrashUnderAnyNameAndCountsIt) {
    REQUIRE_PRIVATE_MOUNTS();
    home.write(".local/share/Trash/files/report.txt", "same");
    home.write("Pictures/report.txt", "same");
    home.write("Pictures/#recycle/Photos/report.txt", "same");
    home.write("Pictures/old bin/files/report.txt", "same");
    home.write("Pictures/old bin/info/report.txt.trashinfo", "[Trash Info]\n");
    // The three bind mounts show the same trash at three depths: the whole trash, its "files"
    // folder, and one folder that was thrown away. The new names and places no longer look like a
    // trash, so the mount table has to reveal where they come from.
    const auto archive =
        testing::Mount::bind(home / ".local/share/Trash", home.makeFolder("Pictures/Archive"));
    const auto old = testing::Mount::bind(home / ".local/share/Trash/files", home.makeFolder("Pictures/Old"));
    home.write(".local/share/Trash/files/Photos/IMG_1.jpg", "photo");
    home.write(".local/share/Trash/info/Photos.trashinfo", "[Trash Info]\n");
    home.write("Pictures/IMG_1.jpg", "photo");
    const auto photos =
        testing::Mount::bind(home / ".local/share/Trash/files/Photos", home.makeFolder("Pictures/Photos"));

    const Report report = scan({home / "Pictures"});
    // The five are "#recycle", "old bin", Archive, Old and Photos. What remains is one report.txt
    // and one IMG_1.jpg with different contents, so no group forms.
    EXPECT_EQ(report.skipped_by_policy, 5);
    EXPECT_TRUE(report.complete());
    EXPECT_THAT(report.groups, IsEmpty());
}

TEST_F(AgentScope, WithoutTheMountOfItsFolderInTheTableSkipsATrashByItsShapeAndSaysSo) {
    REQUIRE_PRIVATE_MOUNTS();
    home.write("Documents/report.txt", "same");
    home.write("Documents/old bin/files/report.txt", "same");
    home.write("Documents/old bin/info/report.txt.trashinfo", "[Trash Info]\n");
    const std::string shape = home / "Documents/old bin";
    // Runs the same expectations against a given mount table. Documents is accepted, a folder
    // inside the trash is refused, and a scan skips "old bin" once. The one issue tells the user
    // that the table was incomplete.
    const auto check = [&](const std::string& name, const Scope::Mounts& mounts) {
        const auto scope = Scope::create(Folders{home / "Documents"}, {}, mounts);
        EXPECT_EQ(scope ? "accepted" : scope.error(), "accepted") << name;
        const auto refused = Scope::create(Folders{home / "Documents/old bin/files"}, {}, mounts);
        EXPECT_FALSE(refused) << name;
        // The scan gets the same table as the creation of the scope, so both steps work with the
        // same gap.
        const Report report = scope.value().scan(mounts).value();
        EXPECT_THAT(report.groups, IsEmpty()) << name;
        EXPECT_EQ(report.skipped_by_policy, 1) << name;
        EXPECT_THAT(
            report.issues,
            ElementsAre(FieldsAre("scan", "Mount table could not be read in full; results are incomplete")))
            << name;
    };
    // In a chroot whose root is no mount point, the table leaves out every mount above it.
    check("in a chroot", std::make_shared<const places::MountTable>(
                             places::MountTable::parse("26 1 0:24 / /proc rw - proc proc rw\n")));
    // A volume mounted over /proc hides the kernel's mount list, so read_shared meets a real
    // failure here, where the first check parsed a prepared line. The variable keeps the mount in
    // place during the check.
    const auto hidden = testing::Mount::volume("/proc");
    check("with /proc hidden", places::MountTable::read_shared());
}

TEST_F(AgentScope, AnUnreadableHiddenListIsOneIssueAndItsFolderIsLeftOut) {
    REQUIRE_PERMISSION_CHECKS();
    for (const char* path : {"a", "b", "locked/c", "locked/d", "locked/inner/e"}) {
        home.write(path, "same");
    }
    // Without this list nobody can tell which names in the folder are meant to be hidden. The
    // whole folder is therefore left out as one skip with one issue, even though it holds two
    // files and a subfolder.
    fs::permissions(home.write("locked/.hidden", "c\n"), fs::perms::none);

    const Report report = scan({home.path()});
    EXPECT_THAT(report.issues,
                ElementsAre(FieldsAre(home / "locked/.hidden", "Permission denied (os error 13)")));
    EXPECT_EQ(report.skipped_by_policy, 1);
    ASSERT_THAT(report.groups, SizeIs(1));
    // Five files are equal, but the three under "locked" are gone, which leaves a as one half of
    // the pair and b as the other.
    EXPECT_THAT(report.groups[0].candidates, SizeIs(1));
}

TEST_F(AgentScope, ListsTheIssuesOfTheWalkThenOfTheFilterThenOfTheComparison) {
    REQUIRE_PERMISSION_CHECKS();
    // The filter meets its first issue before the walk meets the locked folder.
    home.write("a/.\xFF", "");
    home.write("a/b/names only/file", "");
    // Read permission without execute permission lets the walk see the name of the file but not
    // reach the file itself, so its issue comes after those of the walk and the filter.
    fs::permissions(home / "a/b/names only", fs::perms::owner_read);
    fs::permissions(home.makeFolder("a/b/locked"), fs::perms::none);
    home.write("readable", "");
    fs::permissions(home.write("unreadable", ""), fs::perms::none);

    const Report report = scan({home.path()});
    const std::string denied = "Permission denied (os error 13)";
    // The byte that is not valid UTF-8 appears as the replacement character U+FFFD, so the
    // reported path is valid text.
    EXPECT_THAT(report.issues, ElementsAre(FieldsAre(home / "a/b/locked", denied),
                                           FieldsAre(home / "a/.\uFFFD", "Path is not valid UTF-8; skipped"),
                                           FieldsAre(home / "a/b/names only/file", denied),
                                           FieldsAre(home / "unreadable", denied)));
    // A path left out because of an issue is not a policy skip, not even the one whose name starts
    // with a dot.
    EXPECT_EQ(report.skipped_by_policy, 0);
    EXPECT_THAT(report.groups, IsEmpty());
}

} // namespace
} // namespace korvane::agent
