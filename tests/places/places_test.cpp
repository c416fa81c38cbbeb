/*
 * Exercises the rules about places on disk: which copy to keep, and what counts as a package, a
 * hidden name, the mount of a path, a Trash or a lost+found. The early tests need little more than
 * text or a small temporary folder. The Trash tests then go through the kinds of evidence in turn:
 * the name, the shape of files beside info, the identity of a known Trash, the table of mounts,
 * disk images and overlay layers. Mounts are held in variables, because they must still be in
 * place when TrashFolders is built and asked. Tests that need special rights ask for them on their
 * first line.
 */
#include "support/privileges.h"
#include "support/temp_folder.h"

#include <korvane/descriptor.h>
#include <korvane/keeper.h>
#include <korvane/places.h>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace korvane::places {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(Keeper, IsTheFirstMemberInTheFirstPreferredFolderThatHoldsOneElseTheFirst) {
    struct Case {
        std::vector<std::string> members;
        std::vector<std::string> preferred;
        KeptCopy kept;
    };
    // The priority counts the preferred folders from 1, and 0 means that none holds a member. With
    // d, b and c preferred, d holds nothing and b holds the second member, which gives member 1
    // and priority 2. In the last case b holds two members, and the earlier one is kept.
    const std::vector<Case> cases{
        {{"a/1", "b/1"}, {}, {0, 0}},
        {{"a/1", "b/1"}, {"c"}, {0, 0}},
        {{"a/1", "b/1", "b/2"}, {"b"}, {1, 1}},
        {{"a/1", "b/1", "c/1"}, {"c", "b"}, {2, 1}},
        {{"a/1", "b/1", "c/1"}, {"d", "b", "c"}, {1, 2}},
        {{"b/2", "a/1", "b/1"}, {"b", "a"}, {0, 1}},
    };
    const auto inside = [](const std::string& member, const std::string& folder) {
        // The slash keeps a folder "a" from claiming a member such as "ab/1".
        return member.starts_with(folder + '/');
    };
    for (const Case& each : cases) {
        const KeptCopy kept = choose_keeper(each.members, each.preferred, inside);
        EXPECT_EQ(kept.member, each.kept.member) << each.members.front() << ", " << each.preferred.size();
        EXPECT_EQ(kept.priority, each.kept.priority) << each.members.front() << ", " << each.preferred.size();
    }
}

TEST(Packages, AreKnownByTheLastExtensionInAnyAsciiCase) {
    for (const char* path :
         {"/a/Tool.app", "/Notes.RTFD", "/a/b.tar.Key", "/a/.hidden.app", "Lib.photoslibrary"}) {
        EXPECT_TRUE(has_package_extension(path)) << path;
    }
    // The last one is spelled with the Kelvin sign, which Unicode would fold to a "k".
    for (const char* path :
         {"/a/app", "/a/.app", "/Key.keynote", "/Tool.app/Contents", "/a.", "/", "/a.\u212Aey"}) {
        // A leading dot starts a hidden name, not an extension, so "/a/.app" is no package, while
        // "/a/.hidden.app" above is one. What lies inside a package, such as "/Tool.app/Contents",
        // is judged by its own name.
        EXPECT_FALSE(has_package_extension(path)) << path;
    }
}

TEST(HiddenNames, AreWholeLinesOfTheOwnFoldersList) {
    const TempFolder folder;
    // The list holds an empty line, a name with a space, a name that is not valid UTF-8, and a
    // last line without a line break. The names are compared as bytes, and none of the listed
    // files has to exist.
    folder.write(".hidden", "one\n\ntwo words\nnot utf-8 \xFF\nlast");
    folder.makeFolder("inner");

    HiddenNames hidden;
    for (const char* name : {"one", "two words", "not utf-8 \xFF", "last"}) {
        EXPECT_EQ(hidden.lists(folder / name), true) << name;
    }
    // "on" and "two" are only parts of lines, and "One" differs in case. "inner/one" belongs to
    // the list of the inner folder, and a folder without a list is a plain no, not an error.
    for (const char* name : {"on", "two", "One", "inner/one"}) {
        EXPECT_EQ(hidden.lists(folder / name), false) << name;
    }
}

TEST(HiddenNames, AreReadOnceForAFolder) {
    const TempFolder folder;
    folder.write(".hidden", "a\nb\n");
    HiddenNames hidden;
    EXPECT_EQ(hidden.lists(folder / "a"), true);
    fs::remove(folder / ".hidden");
    // The list is gone from the disk by now, so this answer can come only from what the first
    // lookup read.
    EXPECT_EQ(hidden.lists(folder / "b"), true);
}

TEST(HiddenNames, ComeFromARegularFileOnly) {
    const TempFolder folder;
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that opened it carelessly would hang the test.
    ASSERT_EQ(mkfifo((folder.makeFolder("pipe") + "/.hidden").c_str(), 0600), 0);
    fs::create_symlink(folder.write("list", "a\n"), folder.makeFolder("link") + "/.hidden");
    folder.makeFolder("folder/.hidden");

    for (const char* path : {"pipe/a", "link/a", "folder/a"}) {
        // A new object for each path, so no answer can come from a folder read before. The refusal
        // must be a no, not an error.
        EXPECT_EQ(HiddenNames().lists(folder / path), false) << path;
    }
}

TEST(HiddenNames, EndWithTheLastWholeLineWithinTheSizeLimit) {
    const TempFolder folder;
    // The limit of 1 MiB falls right after "cut".
    const std::string list =
        folder.write(".hidden", "first" + std::string((1 << 20) - 8, '\n') + "cut short\n");
    // "first", 1,048,568 line breaks and "cut" make 5 + 1,048,568 + 3 = 1,048,576 bytes, which is
    // 1 MiB. The file then grows to 64 GiB, mostly a hole that reads as zeros, so reading it whole
    // would be noticed.
    fs::resize_file(list, 1ULL << 36);

    HiddenNames hidden;
    EXPECT_EQ(hidden.lists(folder / "first"), true);
    // The limit cuts "cut short" in two, and the piece before it must not pass for a name. A last
    // line without a break counts only where the file itself ends, as "last" does in the test
    // above.
    EXPECT_EQ(hidden.lists(folder / "cut"), false);
}

TEST(HiddenNames, ThatCannotBeReadAreAnErrorToldOnceForTheirFolder) {
    // The permission bits set below do not stop root from reading.
    REQUIRE_PERMISSION_CHECKS();
    const TempFolder folder;
    fs::permissions(folder.write("locked/.hidden", "a\n"), fs::perms::none);
    folder.write("open/.hidden", "a\n");
    folder.write("names only/.hidden", "a\n");
    // Reading without the right to search lets the names in the folder be listed, but nothing
    // below it can be opened or examined.
    fs::permissions(folder / "names only", fs::perms::owner_read);

    HiddenNames hidden;
    std::vector<std::string> told;
    for (const char* path : {"locked/a", "locked/b", "open/a", "locked/c", "names only/a", "names only/b"}) {
        // There are three outcomes: an error, listed and not listed. The first test asks whether
        // the list could be read, and only then is the answer itself looked at.
        const auto listed = hidden.lists(folder / path);
        if (listed) {
            told.push_back(std::string(path) + (*listed ? ": listed" : ": not listed"));
        } else {
            EXPECT_EQ(listed.error().error, std::errc::permission_denied) << path;
            // The error carries the path that could not be read. In "locked" that is the list, so
            // the second item there is told "again". In "names only" it is the item itself, so
            // each item is news.
            told.push_back(std::string(path) + ": " + listed.error().path.substr(folder.path().size() + 1) +
                           (listed.error().first ? " first" : " again"));
        }
    }
    // Coming back to a folder reads its list again, so it is news again.
    EXPECT_THAT(
        told, ::testing::ElementsAre("locked/a: locked/.hidden first", "locked/b: locked/.hidden again",
                                     "open/a: listed", "locked/c: locked/.hidden first",
                                     "names only/a: names only/a first", "names only/b: names only/b first"));
}

TEST(MountTable, ShowsTheMountThatALookupReaches) {
    // Each line is "ID PARENT 0:ID / POINT", so a mount is known by its minor number.
    const auto table_of = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            std::string id;
            std::string parent;
            std::string point;
            fields >> id >> parent >> point;
            // "2 1 /data" becomes "2 1 0:2 / /data rw - tmpfs none rw", a line as in
            // /proc/self/mountinfo without the optional fields. The id serves as the minor number
            // too, which is how a case recognises the mount it gets.
            text += id + ' ' + parent + " 0:" + id + " / " + point + " rw - tmpfs none rw\n";
        }
        return text;
    };
    std::vector<std::string> stack{"1 0 /", "2 1 /data"};
    for (int id = 3; id < 12'003; ++id) {
        // Each mount is the child of the one before and lies on the same point, so a lookup has to
        // pass through all of them to reach the last, 12,002.
        stack.push_back(std::to_string(id) + ' ' + std::to_string(id - 1) + " /data");
    }
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string path;
        int shown; ///< The minor number of the mount that holds the path, or 0 for none.
        // The number of mounts that some path still leads to. One that is covered on its own
        // point, or lies below a covered point, does not count.
        std::size_t reachable;
    };
    // In "below a covered mount", mount 3 lies on /data/a inside mount 2, and mount 4 then covers
    // mount 2 at /data. The path /data/a/b therefore ends in mount 4, and only 1 and 4 can be
    // reached. The order of lines matters where two mounts share a parent and a point: the later
    // one is on top.
    const std::vector<Case> cases{
        {"the first mount", {"1 0 /", "2 1 /data"}, "/home", 1, 2},
        {"below a point", {"1 0 /", "2 1 /data"}, "/data/a", 2, 2},
        {"a name that begins as a point", {"1 0 /", "2 1 /data"}, "/data-2", 1, 2},
        {"a mount that covers another", {"1 0 /", "2 1 /data", "3 2 /data"}, "/data/a", 3, 2},
        {"the later of two on one point", {"1 0 /", "2 1 /data", "3 1 /data"}, "/data/a", 3, 2},
        {"below a mount that a shorter one hides", {"1 0 /", "2 1 /data/a", "3 1 /data"}, "/data/a/b", 3, 2},
        {"below a covered mount", {"1 0 /", "2 1 /data", "3 2 /data/a", "4 2 /data"}, "/data/a/b", 4, 2},
        {"12,000 mounts on one point", stack, "/data/a", 12'002, 2},
        // In a chroot whose root is no mount point, the table leaves out every mount above it.
        {"in a chroot", {"5 1 /proc", "6 1 /work", "7 6 /work/disk"}, "/work/disk/a", 7, 3},
        {"outside every mount of a chroot", {"5 1 /proc", "6 1 /work"}, "/home/a", 0, 2},
        {"that cannot be read", {}, "/home", 0, 0},
    };
    for (const Case& each : cases) {
        const MountTable table = MountTable::parse(table_of(each.lines));
        const Mount* shown = table.holding(each.path);
        // A path outside every listed mount gives a null pointer, which the cases write as 0. No
        // mount in them has the id 0.
        EXPECT_EQ(shown != nullptr ? static_cast<int>(minor(shown->device)) : 0, each.shown) << each.name;
        EXPECT_EQ(table.reachable().size(), each.reachable) << each.name;
    }
}

TEST(TrashFolders, AreKnownByTheirNamesAnywhere) {
    // Case counts for some names and not for others: $RECYCLE.BIN is known in any case, .Trashes
    // and RECYCLER only as written. A plain "Trash" needs the folders that lead to a home Trash,
    // or to the data folder of an app below .var/app.
    for (const char* path :
         {"/media/disk/.Trash-1000", "/media/disk/.Trash", "/home/ada/.local/share/Trash",
          "/media/disk/.Trashes", "/media/disk/$RECYCLE.BIN", "/media/disk/$Recycle.Bin",
          "/media/disk/$recycle.bin", "/media/disk/RECYCLER", "/backup/2019/drive C/$RECYCLE.BIN",
          "$RECYCLE.BIN", "/home/ada/old disk/.Trashes", "/volume1/photo/#recycle", "/share/@Recycle",
          "/srv/samba/.recycle", "/media/disk/RECYCLED", "/home/ada/.var/app/org.example.Edit/data/Trash"}) {
        EXPECT_TRUE(is_trash(path)) << path;
    }
    // The path must end at the Trash: a folder inside one, such as ".Trash-1000/files", is not a
    // Trash by name. ".Trash-" needs a number after it, and "/home/ada/.var/app/data/Trash" lacks
    // the folder of the app.
    for (const char* path :
         {"/media/disk/.Trash-", "/media/disk/.Trash-notes", "/media/disk/Trash", "/media/disk/.trashes",
          "/media/disk/RECYCLE.BIN", "/media/disk/$RECYCLE.BIN.old", "/media/disk/RECYCLERS",
          "/media/disk/Recycler", "/media/disk/$RECYCLE.BIN/S-1-5-21-1004", "/media/disk/.Trashes/501",
          "/media/disk/.Trash-1000/files", "/home/ada/share/Trash", "/", "/media/disk/Recycled",
          "/volume1/recycle", "/home/ada/.var/app/data/Trash", "/home/ada/.var/app/org.example.Edit/Trash"}) {
        EXPECT_FALSE(is_trash(path)) << path;
    }
}

TEST(TrashFolders, AreKnownByTheirShapeUnderAnyName) {
    const TempFolder folder;
    // This one has the full shape: a folder files beside a folder info that holds a record ending
    // in .trashinfo.
    folder.write("old bin/files/a", "");
    folder.write("old bin/info/a.trashinfo", "[Trash Info]\n");
    folder.write("old bin/files/inner/b", "");
    // Both folders are there but no record, so nothing tells this from an ordinary folder.
    folder.write("empty/files/.keep", "");
    folder.makeFolder("empty/info");
    // A record of another name will do: one whose entry was emptied, or a Trash that another program made.
    folder.write("other records/files/a", "");
    folder.write("other records/info/b.trashinfo", "");
    folder.write("project/files/a", "");
    // A file named just ".trashinfo" has no name before the ending and is no record, and neither
    // is a.txt.
    folder.write("project/info/.trashinfo", "");
    folder.write("project/info/a.txt", "");
    folder.write("no info/files/a", "");
    // Here info is a file, where the shape asks for a folder.
    folder.write("no info/info", "");
    folder.makeFolder("link/info");
    folder.write("link/real/a", "");
    folder.write("link/info/a.trashinfo", "");
    // The info folder and its record are in order, but files is a link, and a link does not
    // complete the shape.
    fs::create_directory_symlink(folder / "link/real", folder / "link/files");

    const TrashFolders trash(std::vector<std::string>{folder.path()});
    for (const auto& [path, holder] :
         std::map<std::string, std::string>{{"old bin", "old bin"},
                                            {"old bin/files/inner/b", "old bin"},
                                            {"empty", "none"},
                                            {"other records/files/a", "other records"},
                                            {"project/files/a", "none"},
                                            {"link", "none"},
                                            {"no info", "none"},
                                            {"gone/a", "none"}}) {
        // Where no Trash holds the path, the result is empty and is replaced by the made-up folder
        // "none", so that both outcomes can be compared as paths. A path that does not exist,
        // "gone/a", also ends there and raises no error.
        EXPECT_EQ(trash.holding(folder / path).value_or(folder / "none"), folder / holder) << path;
    }
    // holding climbs from "old bin/files/inner/b" up to "old bin", but includes judges the folder
    // it is given, and files has no files and info of its own.
    EXPECT_FALSE(trash.includes(folder / "old bin/files"));
}

TEST(TrashFolders, WhoseMountTheTableLeavesOutAreKnownByTheirShape) {
    const TempFolder folder;
    // Moves the home Trash into the temporary folder, so the real one of the user plays no part.
    const testing::ScopedVariable data("XDG_DATA_HOME", folder / "data");
    folder.write("Documents/report.txt", "");
    folder.write("Documents/old bin/files/report.txt", "");
    folder.write("Documents/old bin/info/report.txt.trashinfo", "");
    folder.write("Documents/.TRASH-1000/files/report.txt", "");
    // The home Trash, by another name, and still empty.
    folder.makeFolder("bin/files");
    // The bin has no info folder and so lacks the shape. Only the link from data/Trash shows that
    // it is the home Trash, and holding still names it by the path that was asked about.
    fs::create_directory_symlink(folder / "bin", folder.makeFolder("data") + "/Trash");

    // Where it is not known whether the volume minds the case of letters, `.TRASH-1000` may be a Trash.
    std::map<std::string, std::string> holders{
        {"Documents/report.txt", "none"},
        {"Documents/old bin/files/report.txt", "Documents/old bin"},
        {"Documents/.TRASH-1000/files/report.txt", "Documents/.TRASH-1000"},
        {"bin/files/report.txt", "bin"},
        {"Documents/Old/report.txt", "none"}};
    // The lambda reads holders by reference, so the change made before the second call counts
    // there.
    const auto check = [&](const std::string& name, const std::string& table) {
        const TrashFolders trash(std::vector<std::string>{folder / "Documents"},
                                 std::make_shared<const MountTable>(MountTable::parse(table)));
        // Neither table lists a mount on "/", so the object has to admit that mounts may be
        // missing from its view.
        EXPECT_FALSE(trash.sees_every_mount()) << name;
        for (const auto& [path, holder] : holders) {
            EXPECT_EQ(trash.holding(folder / path).value_or(folder / "none"), folder / holder)
                << name << ": " << path;
        }
    };
    check("that cannot be read", "");
    // A chroot's table leaves out every mount above its root, and gives the folder of its volume that a bind
    // mount shows as it is on the volume, not in the chroot.
    holders["Documents/Old/report.txt"] = "Documents/Old";
    // The second line says that Documents/Old shows /srv/root/…/bin/files of the volume. Inside
    // the chroot the same folder is …/bin/files, without /srv/root, so comparing whole paths would
    // miss it. The expected holder is the mount point itself.
    check("in a chroot", "26 1 0:24 / /proc rw - proc proc rw\n27 1 0:30 /srv/root" + folder / "bin/files " +
                             folder / "Documents/Old rw - ext4 /dev/vda rw\n");
    const auto whole =
        std::make_shared<const MountTable>(MountTable::parse("1 0 8:1 / / rw - ext4 /dev/sda rw\n"));
    // A table with a mount on "/" is complete, even if that is its only line.
    EXPECT_TRUE(TrashFolders(std::vector<std::string>{folder / "Documents"}, whole).sees_every_mount());
}

TEST(TrashFolders, AreKnownByTheirShapeAndTheirListsReadWherePathsAreTooLongToLookUpWhole) {
    const TempFolder folder;
    // The folder's path is 4,090 bytes long, so its `files` folder and its list of hidden names are too long
    // to look up whole, and the items of its own are not.
    std::string deep = folder.path();
    // Linux takes paths of at most 4,095 bytes. Names of up to 200 bytes, below the usual limit of
    // 255, fill the path to 4,086, and "/bin" makes 4,090. Adding "/files" gives 4,096 and
    // "/.hidden" 4,098, both too long, while "/a" gives 4,092 and fits.
    while (deep.size() < 4'090 - 4) {
        deep += '/' + std::string(std::min<std::size_t>(200, 4'090 - 4 - deep.size() - 1), 'd');
    }
    deep += "/bin";
    ASSERT_EQ(deep.size(), 4'090U);
    fs::create_directories(deep);
    // What lies inside has to be made relative to this descriptor, since the whole paths would be
    // refused as too long.
    const Descriptor bin(::open(deep.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(bin);
    ASSERT_EQ(::mkdirat(bin.get(), "files", 0700), 0);
    ASSERT_EQ(::mkdirat(bin.get(), "info", 0700), 0);
    for (const auto& [name, text] : {std::pair{"info/a.trashinfo", ""}, std::pair{".hidden", "a\n"}}) {
        // The descriptor closes at the end of each turn, before the list and the record are read.
        const Descriptor file(::openat(bin.get(), name, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_TRUE(file &&
                    ::write(file.get(), text, std::strlen(text)) == std::ssize(std::string_view(text)));
    }

    EXPECT_TRUE(has_trash_shape(deep));
    HiddenNames hidden;
    EXPECT_EQ(hidden.lists(deep + "/a"), true);
    // A name that is not listed must give no, which shows that the list was read and that its
    // length caused no error.
    EXPECT_EQ(hidden.lists(deep + "/b"), false);
}

TEST(TrashFolders, AreKnownByTheirIdentityUnderAnyName) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder folder;
    const testing::ScopedVariable data("XDG_DATA_HOME", folder / "data");
    folder.write("data/Trash/files/Photos/2024/IMG_1.jpg", "");
    folder.write("data/Trash/info/Photos.trashinfo", "");
    // The table of mounts writes the space of its path as an escape.
    const auto drive = testing::Mount::volume(folder.makeFolder("my drive"));
    // A drive's Trash carries the number of its user, either as .Trash-1000 at the top of the
    // volume or as a folder 1000 inside a shared .Trash. The tests make folders for the user they
    // run as.
    const std::string user = std::to_string(geteuid());
    folder.makeFolder("my drive/.Trash-" + user + "/files");
    folder.makeFolder("my drive/.Trash/" + user + "/files");
    const auto views = {
        testing::Mount::bind(folder / "data", folder.makeFolder("Pictures/share")),
        testing::Mount::bind(folder / "data/Trash", folder.makeFolder("Pictures/Archive")),
        testing::Mount::bind(folder / "data/Trash/files", folder.makeFolder("Pictures/Old")),
        testing::Mount::bind(folder / ("my drive/.Trash-" + user), folder.makeFolder("Pictures/Drive bin")),
        testing::Mount::bind(folder / "my drive/.Trash", folder.makeFolder("Pictures/Shared bin")),
        testing::Mount::bind(folder / ("my drive/.Trash/" + user + "/files"),
                             folder.makeFolder("Pictures/Mine")),
        // A folder below a Trash's `files`, known by the path that the mount shows.
        testing::Mount::bind(folder / "data/Trash/files/Photos", folder.makeFolder("Pictures/Photos")),
        testing::Mount::bind(folder / "data/Trash/files/Photos/2024", folder.makeFolder("Pictures/2024")),
    };

    const TrashFolders trash(std::vector<std::string>{folder.path()});
    // Each true entry shows a Trash, its files folder or something below that under an unrelated
    // name. Pictures/share shows the data folder, which merely contains a Trash, so it is false
    // while Pictures/share/Trash is true.
    for (const auto& [path, expected] : std::map<std::string, bool>{{"Pictures/share/Trash", true},
                                                                    {"Pictures/Archive", true},
                                                                    {"Pictures/Old", true},
                                                                    {"Pictures/Drive bin", true},
                                                                    {"Pictures/Shared bin", true},
                                                                    {"Pictures/Mine", true},
                                                                    {"Pictures/Photos", true},
                                                                    {"Pictures/2024", true},
                                                                    {"Pictures/share", false},
                                                                    {"Pictures", false},
                                                                    {"my drive", false}}) {
        EXPECT_EQ(trash.includes(folder / path), expected) << path;
    }
    // The answer is the path by which the item was reached, not the place where the Trash really
    // lies under data.
    EXPECT_EQ(trash.holding(folder.makeFolder("Pictures/Archive/files/album")), folder / "Pictures/Archive");
    EXPECT_EQ(trash.holding(folder / "Pictures/Old"), folder / "Pictures/Old");
    EXPECT_EQ(trash.holding(folder / "Pictures/share"), std::nullopt);
    // The folder 2024 lies two levels below the Trash's files folder, but this view shows nothing
    // above it. The mount point is therefore the highest folder that can be named as the holder.
    EXPECT_EQ(trash.holding(folder / "Pictures/2024/IMG_1.jpg"), folder / "Pictures/2024");
}

TEST(TrashFolders, AreKnownByWhatTheTableOfMountsSaysThatAMountShows) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder folder;
    const std::string user = std::to_string(geteuid());
    // Held in an optional so that it can be unmounted before the others. The bind mounts made from
    // it below keep the volume itself alive.
    std::optional<testing::Mount> drive(testing::Mount::volume(folder.makeFolder("drive")));
    folder.write("drive/.Trash-" + user + "/files/Photos/IMG_1.jpg", "");
    folder.write("drive/.Trash/" + user + "/files/Notes/a.txt", "");
    folder.write("drive/Photos/IMG_1.jpg", "");
    // This volume minds the case of letters.
    folder.write("Pictures/.TRASH-" + user + "/files/IMG_1.jpg", "");
    const auto views = {
        testing::Mount::bind(folder / ("drive/.Trash-" + user + "/files/Photos"),
                             folder.makeFolder("Pictures/Photos")),
        testing::Mount::bind(folder / ("drive/.Trash/" + user + "/files/Notes"),
                             folder.makeFolder("Pictures/Notes")),
        testing::Mount::bind(folder / "drive/Photos", folder.makeFolder("Pictures/Plain")),
    };
    // No mount shows the top of the volume any more, where its Trash lies.
    drive.reset();

    // Built after the top of the volume is gone, so there is no Trash folder left to compare with.
    // What remains is the table, which gives for each mount the folder of its volume that it
    // shows, such as /.Trash-1000/files/Photos.
    const TrashFolders trash(std::vector<std::string>{folder / "Pictures"});
    for (const auto& [path, expected] : std::map<std::string, bool>{{"Pictures/Photos", true},
                                                                    {"Pictures/Notes", true},
                                                                    {"Pictures/Plain", false},
                                                                    {"Pictures/.TRASH-" + user, false},
                                                                    {"Pictures", false}}) {
        // .TRASH- with the user's number is no Trash here, since the volume tells capitals from
        // small letters. In the test with incomplete tables the same kind of name counts as one,
        // because nothing is known of the volume.
        EXPECT_EQ(trash.includes(folder / path), expected) << path;
    }
    EXPECT_EQ(trash.holding(folder / "Pictures/Photos/IMG_1.jpg"), folder / "Pictures/Photos");
}

TEST(TrashFolders, AreKnownOnEveryKindOfVolume) {
    REQUIRE_ROOT_MOUNTS();
    using testing::Mount;
    const std::string user = std::to_string(geteuid());
    struct Case {
        const char* name;
        // Returns the mounts that it makes, and the caller must keep them until the check is done.
        std::function<std::vector<Mount>(const TempFolder&)> make;
        std::string path;
        std::string holder; ///< The Trash that holds `path`.
    };
    // A disk image in the home Trash, attached through a view of the Trash's `files` that is gone since: the
    // kernel then gives the image's path within the view, which may lead nowhere, or to another file.
    const auto imageThroughAGoneView = [](const TempFolder& folder, const std::string& within) {
        folder.makeFolder("data/Trash/info");
        std::optional<Mount> view(
            Mount::bind(folder.makeFolder("data/Trash/files"), folder.makeFolder("view")));
        // The path is joined as text, so a `within` that is itself a full path ends up nested
        // below the view. Its parent folders have to be made first.
        fs::create_directories(fs::path(folder / "view" + within).parent_path());
        std::vector<Mount> mounts;
        mounts.push_back(Mount::drive({"mkfs.ext4", "-q"}, {"mount"}, folder.makeFolder("Pictures/Disk"),
                                      32 << 20, folder / "view" + within));
        // The image stays attached through its open file, but the kernel can now give its path
        // only as seen from the top of the view, for example "/disk.img".
        view.reset();
        std::string backing;
        // For a source such as /dev/loop0 this reads /sys/class/block/loop0/loop/backing_file,
        // where the kernel gives the path of the image. The check after it makes sure that the
        // situation wanted here has really come about.
        std::getline(std::ifstream("/sys/class/block/" + fs::path(mounts[0].source()).filename().string() +
                                   "/loop/backing_file"),
                     backing);
        EXPECT_TRUE(backing.starts_with(within)) << backing;
        folder.write("Pictures/Disk/photos/IMG_1.jpg", "");
        // The mounts are moved out along with the path, so they outlive this function. Otherwise
        // the disk would be gone before the check.
        return std::pair{std::move(mounts), backing};
    };
    const std::vector<Case> cases{
        {"a btrfs subvolume in a drive's Trash, mounted alone",
         [&](const TempFolder& folder) {
             std::vector<Mount> mounts;
             mounts.push_back(
                 Mount::drive({"mkfs.btrfs", "-q"}, {"mount"}, folder.makeFolder("drive"), 128 << 20));
             folder.makeFolder("drive/.Trash-" + user);
             testing::runForMount(
                 {"btrfs", "-q", "subvolume", "create", folder / ("drive/.Trash-" + user + "/files")});
             folder.write("drive/.Trash-" + user + "/files/IMG_1.jpg", "");
             // Mounted by its subvolume, the files folder becomes the top of a mount, and no
             // parent folder is left in view to give the Trash away.
             mounts.push_back(
                 Mount::made({"mount", "-o", "subvol=.Trash-" + user + "/files", mounts[0].source()},
                             folder.makeFolder("Pictures/Bin")));
             return mounts;
         },
         "Pictures/Bin/IMG_1.jpg", "Pictures/Bin"},
        {"a disk image in the Trash, still mounted",
         [&](const TempFolder& folder) {
             folder.makeFolder("data/Trash/info");
             std::vector<Mount> mounts;
             // The image file lies in the Trash while its contents show up in Pictures/Disk, so
             // the link between the two is the file behind the loop device.
             mounts.push_back(Mount::drive({"mkfs.ext4", "-q"}, {"mount"}, folder.makeFolder("Pictures/Disk"),
                                           32 << 20, folder.makeFolder("data/Trash/files") + "/disk.img"));
             folder.write("Pictures/Disk/photos/IMG_1.jpg", "");
             return mounts;
         },
         "Pictures/Disk/photos/IMG_1.jpg", "Pictures/Disk"},
        {"a disk image in the Trash, attached through a view of it that is gone",
         [&](const TempFolder& folder) { return imageThroughAGoneView(folder, "/disk.img").first; },
         "Pictures/Disk/photos/IMG_1.jpg", "Pictures/Disk"},
        {"a disk image in the Trash, whose path through a view that is gone leads to another file",
         [&](const TempFolder& folder) {
             // The image's path within the view is the full path of decoy.img, so once the view is
             // gone the reported path names a place outside the Trash.
             auto [mounts, backing] = imageThroughAGoneView(folder, folder / "decoy.img");
             // Puts a real file at that place. Looking up the path now succeeds but finds a file
             // other than the image, so finding something is not enough to rule out the Trash.
             std::ofstream(backing) << "another file";
             // A structured binding is not moved on return by itself, so the move has to be
             // written out.
             return std::move(mounts);
         },
         "Pictures/Disk/photos/IMG_1.jpg", "Pictures/Disk"},
        {"a drive's Trash in other letters, where the volume ignores case",
         [&](const TempFolder& folder) {
             std::vector<Mount> mounts;
             // On exFAT, names that differ only in case are the same, so .TRASH- with the user's
             // number is the drive's Trash here.
             mounts.push_back(
                 Mount::drive({"mkfs.exfat"}, {"mount.exfat-fuse"}, folder.makeFolder("Pictures/Card")));
             folder.write("Pictures/Card/.TRASH-" + user + "/files/IMG_1.jpg", "");
             return mounts;
         },
         "Pictures/Card/.TRASH-" + user + "/files/IMG_1.jpg", "Pictures/Card/.TRASH-" + user},
    };
    std::string missing;
    for (const Case& each : cases) {
        const TempFolder folder;
        const testing::ScopedVariable data("XDG_DATA_HOME", folder / "data");
        try {
            // Declared inside the try block, after the folder, so the mounts are undone before the
            // folder below them is removed.
            const std::vector<Mount> mounts = each.make(folder);
            const TrashFolders trash(std::vector<std::string>{folder / "Pictures"});
            EXPECT_EQ(trash.holding(folder / each.path), folder / each.holder) << each.name;
        } catch (const testing::Unavailable& unavailable) {
            // A case whose tools or file system are not at hand is noted, and the remaining cases
            // still run.
            missing += std::string(each.name) + ": " + unavailable.what() + '\n';
        }
    }
    if (!missing.empty()) {
        // Skipping comes last, so the other cases have been checked by then, and a check that
        // failed still fails the test.
        GTEST_SKIP() << missing;
    }
}

TEST(TrashFolders, AreKnownThroughTheLayersOfAnOverlay) {
    REQUIRE_ROOT_MOUNTS();
    const TempFolder folder;
    const testing::ScopedVariable data("XDG_DATA_HOME", folder / "data");
    // The space, comma and colon in the name each have a meaning in the table of mounts or in an
    // overlay's options, so the name has to survive the way through both.
    folder.write("data/Trash/files/My Photos, 2024: best/IMG_1.jpg", "");
    folder.write("data/Trash/info/My Photos, 2024: best.trashinfo", "");
    folder.makeFolder("plain");
    // The options of an overlay take ',' and ':' in a path after a backslash.
    const auto views = {
        testing::Mount::overlay(folder / R"(data/Trash/files/My Photos\, 2024\: best)",
                                folder.makeFolder("upper"), folder.makeFolder("work"),
                                folder.makeFolder("Pictures/Layered")),
        testing::Mount::overlay(folder / "plain", folder.makeFolder("plain upper"),
                                folder.makeFolder("plain work"), folder.makeFolder("Pictures/Plain")),
    };

    const TrashFolders trash(std::vector<std::string>{folder.path()});
    // An overlay is a file system of its own and shows the merged folder as its top, so the tie to
    // the Trash is found in the lower layer that its options name.
    EXPECT_TRUE(trash.includes(folder / "Pictures/Layered"));
    EXPECT_EQ(trash.holding(folder / "Pictures/Layered/IMG_1.jpg"), folder / "Pictures/Layered");
    // An overlay alone is no sign of a Trash: this one has the same make-up over a plain folder.
    EXPECT_FALSE(trash.includes(folder / "Pictures/Plain"));
}

TEST(LostAndFound, IsASystemFolderOnlyAtTheTopOfAVolume) {
    REQUIRE_PRIVATE_MOUNTS();
    const TempFolder folder;
    const auto volume = testing::Mount::volume(folder.makeFolder("disk"));
    // Only disk is a volume of its own. A lost+found deeper in it, one in the temporary folder
    // beside it, and one in other letters are ordinary folders.
    for (const auto& [path, expected] : std::map<std::string, bool>{{"disk/lost+found", true},
                                                                    {"disk/photos/lost+found", false},
                                                                    {"lost+found", false},
                                                                    {"disk/Lost+Found", false},
                                                                    {"disk/lost+found/lost+found", false}}) {
        EXPECT_EQ(is_lost_and_found(folder.makeFolder(path)), expected) << path;
    }
    // The folder above does not exist, so it cannot be the top of a volume, and the answer is no
    // instead of an error.
    EXPECT_FALSE(is_lost_and_found(folder / "gone/lost+found"));
    // The test does not make this folder: "/" is the top of a volume, and that and the name must
    // be enough.
    EXPECT_TRUE(is_lost_and_found("/lost+found"));
}

} // namespace
} // namespace korvane::places
