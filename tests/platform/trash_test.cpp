/*
 * Moves files into the Trash and back within a temporary home, then checks where the contents lie
 * and what the record beside them says. The fixture's trashNew() is the short way in, and infoOf()
 * and recordedPath() read the record of an item. Some tests mount volumes of their own; others
 * hold a chosen system call of the move, so that another program's save or swap lands exactly
 * there. A recurring demand is that a refused file stays readable at its path and leaves neither
 * an item nor a record.
 */
#include "platform/trash/trash.h"

#include "checks.h"
#include "platform/text/text.h"
#include "support/held_call.h"
#include "support/privileges.h"
#include "support/process.h"
#include "support/wait_until.h"

#include <korvane/places.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// An item at T/files/a has its record at T/info/a.trashinfo, hence the two steps up.
std::string infoOf(const FilePath& item) {
    return readFile((item.parent().parent() / "info" / item.name()).bytes() + ".trashinfo");
}

// The second line of a record is Path= and the percent-encoded path, and mid(5) cuts off the key:
// Path=/h/a%20b gives /h/a b. Without a second line the result is empty. On a volume of its own
// the path is relative to the volume's top.
std::string recordedPath(const FilePath& item) {
    return QByteArray::fromPercentEncoding(
               QByteArray::fromStdString(infoOf(item)).split('\n').value(1).mid(5))
        .toStdString();
}

class TrashTest : public ::testing::Test {
protected:
    /// Makes a file in the home and puts it into the Trash.
    FilePath trashNew(const std::string& relative, std::string_view contents = "contents") {
        const auto item = trash.put(FilePath(home.write(relative, contents)));
        EXPECT_THAT(item, Succeeds());
        EXPECT_FALSE(fs::exists(home / relative));
        EXPECT_FALSE(item && item->notProved);
        return item ? item->item : FilePath();
    }

    const TempHome home;
    // Built from home, which therefore has to be declared first.
    const std::string homeTrash = home / ".local/share/Trash";
    Trash trash;
};

TEST_F(TrashTest, CreatesAPrivateTrashAndRestoresFromIt) {
    const auto put = trash.put(FilePath(home.write("a b/100%.txt", "contents")));
    ASSERT_THAT(put, Succeeds());
    ASSERT_TRUE(put->stamp);
    const FilePath& item = put->item;

    EXPECT_EQ(item.bytes(), homeTrash + "/files/100%.txt");
    EXPECT_EQ(fs::status(homeTrash).permissions(), fs::perms::owner_all);
    // The space has to be recorded as %20 and the percent sign as %25, while slashes stay. Each
    // dot in the date stands for one character.
    EXPECT_THAT(infoOf(item), MatchesRegex("\\[Trash Info]\nPath=/.*/a%20b/100%25.txt\n"
                                           "DeletionDate=....-..-..T..:..:..\n"));

    const FilePath origin(home / "a b/100%.txt");
    // A taken target is refused and not replaced. Item and record have to survive that, since the
    // next restore uses them.
    EXPECT_THAT(restoreFromTrash(item, origin, put->stamp, FilePath(home.write("taken", "stays"))),
                FailsWith(EEXIST));
    EXPECT_EQ(recordedPath(item), origin.bytes());
    EXPECT_THAT(restoreFromTrash(item, origin, put->stamp, FilePath(home / "back")), Succeeds());
    EXPECT_EQ(readFile(home / "back"), "contents");
    EXPECT_THAT(namesIn(homeTrash + "/files"), IsEmpty());
    EXPECT_THAT(namesIn(homeTrash + "/info"), IsEmpty());
}

TEST_F(TrashTest, AnyNameCanBeTrashedAgainAndAgain) {
    std::string accents = "x";
    // One byte and 127 letters of two bytes make exactly 255, which is NAME_MAX. The single x
    // shifts the letters, so a cut at an even length would fall inside one.
    while (accents.size() < NAME_MAX) {
        accents += "é";
    }
    // Among these are bytes that are not UTF-8, a line break that would forge a second Path line
    // if it were recorded as it is, and names of full length, which have no room left for
    // .trashinfo or for a distinguishing number. In one of them nearly the whole name is the
    // extension.
    for (const std::string& name : std::vector<std::string>{
             "photo.jpg", ".hidden", "caf\xE9\xFF.txt", "line\nPath=evil",
             std::string(NAME_MAX - 4, 'n') + ".jpg", "a." + std::string(NAME_MAX - 2, 'e'),
             std::string(NAME_MAX, '\x80'), accents}) {
        const std::vector items{trashNew(name, "0"), trashNew(name, "1"), trashNew(name, "2")};
        for (const FilePath& item : items) {
            // The distance from the start of the vector is the item's index, which is also what
            // was written into the file.
            EXPECT_EQ(readFile(item.bytes()), std::to_string(&item - items.data()));
            EXPECT_EQ(recordedPath(item), home / name);
            EXPECT_EQ(item.extension() == "jpg", name.ends_with(".jpg"));
            // A name that was valid UTF-8 has to stay so, that is, it may not be cut inside a
            // letter. For other names nothing is asked.
            EXPECT_TRUE(isUtf8(item.name()) || !isUtf8(name));
        }
    }
}

TEST_F(TrashTest, LeftoversOfOtherProgramsAreNotTouched) {
    // An item without a record, and a record without an item. Either one makes its name taken, so
    // the new a and b have to get other names in both folders.
    const std::string orphan = home.write(".local/share/Trash/files/a", "orphan");
    const std::string claim = home.write(".local/share/Trash/info/b.trashinfo", "claim");
    trashNew("a");
    trashNew("b");

    EXPECT_EQ(readFile(orphan), "orphan");
    EXPECT_EQ(readFile(claim), "claim");
    EXPECT_FALSE(fs::exists(homeTrash + "/info/a.trashinfo") || fs::exists(homeTrash + "/files/b"));
}

TEST_F(TrashTest, AFileThatCannotMoveLeavesNoRecord) {
    REQUIRE_PERMISSION_CHECKS();
    const FilePath locked(home.write("locked/file", "contents"));
    // Moving a file out of a folder needs write permission on the folder, not on the file. Root
    // would pass regardless, hence the requirement above.
    fs::permissions(home / "locked", fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_THAT(trash.put(locked), FailsWith(EACCES));
    EXPECT_THAT(trash.put(FilePath(home / "missing")), FailsWith(ENOENT));
    EXPECT_EQ(readFile(locked.bytes()), "contents");
    EXPECT_THAT(namesIn(homeTrash + "/info"), IsEmpty());
}

ProvedFile provedOf(const FilePath& file) {
    // lstat describes a link itself and not its target. A file saved anew under the same path has
    // another inode, so it no longer matches this proof.
    struct stat status{};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0);
    return {.identity = {.device = status.st_dev, .inode = status.st_ino},
            .size = static_cast<std::uint64_t>(status.st_size),
            .modifiedSeconds = status.st_mtim.tv_sec,
            .modifiedNanoseconds = status.st_mtim.tv_nsec};
}

const QString changedSinceProof = u"The file or its location changed since the scan."_s;

/// As editors save: a new file renamed over the old one.
void saveAnew(const std::string& path, const std::string& contents) {
    // The temporary stream is closed at the end of this statement, so the contents are written out
    // before the rename.
    std::ofstream(path + ".new", std::ios::binary) << contents;
    fs::rename(path + ".new", path);
}

TEST_F(TrashTest, TakesOnlyTheProvedFile) {
    const FilePath file(home.write("Documents/report.txt", "as compared"));
    const ProvedFile proved = provedOf(file);
    saveAnew(file.bytes(), "saved since");

    const auto refused = trash.put(file, proved);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text, changedSinceProof);
    EXPECT_EQ(readFile(file.bytes()), "saved since");
    EXPECT_THAT(namesIn(homeTrash + "/files"), IsEmpty());
    EXPECT_THAT(namesIn(homeTrash + "/info"), IsEmpty());

    // The same path with a proof of its present state is accepted, so the refusal above was due to
    // the old proof alone.
    EXPECT_THAT(trash.put(file, provedOf(file)), Succeeds());
}

TEST_F(TrashTest, ANewVersionSavedDuringTheMoveGoesBack) {
    const FilePath file(home.write("Documents/report.txt", "as compared"));
    const ProvedFile proved = provedOf(file);
    // Lies ready beside the file, to take its name while the first renameat2 on that path is held.
    // The move then takes in the new version, which has to come back.
    home.write("Documents/report.txt.new", "saved during the move");
    Result<Trashed> item;
    SKIP_IF_UNAVAILABLE(ASSERT_TRUE(saveWhileHeld(file.bytes(), "renameat2", SYS_renameat2, file.bytes(), 1,
                                                  [&] { item = trash.put(file, proved); })));

    ASSERT_FALSE(item);
    EXPECT_EQ(item.error().text, changedSinceProof);
    EXPECT_EQ(readFile(file.bytes()), "saved during the move");
    EXPECT_THAT(namesIn(homeTrash + "/files"), IsEmpty());
    EXPECT_THAT(namesIn(homeTrash + "/info"), IsEmpty());
}

// One case of TwoSaves: the file system to use and the system call during which the second save
// lands.
struct SecondSave {
    const char* name;
    Command format; ///< Of a drive for the file; none for the home.
    Command mounter;
    /// Where the second save lands: in a step of the put-back, as far as there is one, on the file's path or
    /// on the item's, which strace looks for only in the first path of a rename.
    const char* heldCall;
    long number;
    bool onItem;
    // Counted from 1, so 2 lets the first matching call pass and holds the next one.
    int occurrence;
    bool staysInTrash; ///< Whether the first save cannot go back.
};

// GoogleTest finds this by its argument's type and prints the name instead of the bytes of the
// struct.
void PrintTo(const SecondSave& each, std::ostream* stream) {
    *stream << each.name;
}

class TwoSaves : public TrashTest, public ::testing::WithParamInterface<SecondSave> {};

// A first save lands after the proof and is moved in place of the proved file; a second takes the name while
// the first is on its way back.
TEST_P(TwoSaves, LoseNeitherAndLeaveNothingUnrecorded) {
    const SecondSave& each = GetParam();
    if (!each.format.empty()) {
        REQUIRE_ROOT_MOUNTS();
    }
    std::optional<Mount> drive;
    if (!each.format.empty()) {
        SKIP_IF_UNAVAILABLE(drive.emplace(Mount::drive(each.format, each.mounter, home.makeFolder("drive"))));
    }
    const std::string folder = home.makeFolder(drive ? "drive/Documents" : "Documents");
    const FilePath file(folder + "/report.txt");
    std::ofstream(file.bytes()) << "as compared";
    const ProvedFile proved = provedOf(file);
    saveAnew(file.bytes(), "first save");
    // Only put ready here; it takes the file's name during the held call, or below if that call
    // was not caught.
    std::ofstream(file.bytes() + ".new") << "second save";
    // The Trash of a drive is named after the user's number, which is 0 for root, and these mounts
    // need root.
    const std::string bin = drive ? home / "drive/.Trash-0" : homeTrash;
    Result<Trashed> put;
    const std::string held = each.onItem ? bin + "/files/report.txt" : file.bytes();
    bool caught = false;
    SKIP_IF_UNAVAILABLE(caught = saveWhileHeld(file.bytes(), each.heldCall, each.number, held,
                                               each.occurrence, [&] { put = trash.put(file, proved); }));
    // The put-back may do without the call that was to be held. The second save then comes after
    // it, and the checks below apply unchanged.
    if (!caught) {
        saveAnew(file.bytes(), "second save");
    }

    // Whichever way the first save went, the name belongs to the newest version, and no .new file
    // remains beside it.
    EXPECT_EQ(readFile(file.bytes()), "second save");
    EXPECT_THAT(namesIn(folder), ElementsAre("report.txt"));
    const auto items = fs::exists(bin) ? namesIn(bin + "/files") : std::set<std::string>();
    if (each.staysInTrash) {
        ASSERT_THAT(put, Succeeds());
        // The put counts as a success because the item really is in the Trash, but it carries the
        // text that says it was not the proved file.
        EXPECT_EQ(put->notProved, changedSinceProof);
        EXPECT_THAT(items, ElementsAre(std::string(put->item.name())));
        EXPECT_EQ(readFile(put->item.bytes()), "first save");
        EXPECT_TRUE(isInTrash(put->item, file, put->stamp));
    } else {
        ASSERT_FALSE(put);
        EXPECT_EQ(put.error().text, changedSinceProof);
        EXPECT_THAT(items, IsEmpty());
    }
    if (fs::exists(bin)) {
        // With the names above this means one record per item: none is missing, and none is left
        // from a file that went back.
        EXPECT_EQ(namesIn(bin + "/info").size(), items.size());
    }
}

// The first command formats the drive and the second mounts it.
const Command ntfs[] = {{"mkntfs", "--quick", "--force"}, {"ntfs-3g"}};
const Command exfatFuse[] = {{"mkfs.exfat"}, {"mount.exfat-fuse"}};

// The last argument turns the case's name into part of the test's name, where GoogleTest allows
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Volumes, TwoSaves,
    ::testing::Values(
        // The name is taken when the put-back comes.
        SecondSave{"Home", {}, {}, "renameat2", SYS_renameat2, false, 2, true},
        SecondSave{"Ntfs3g", ntfs[0], ntfs[1], "renameat2", SYS_renameat2, false, 2, true},
        // Without a rename that refuses, the name was once linked and then looked at.
        SecondSave{"Ntfs3gAfterTheLink", ntfs[0], ntfs[1], "newfstatat", SYS_newfstatat, false, 1, false},
        // Without links either, nothing can go back; the name is taken while it is tried.
        SecondSave{"ExfatFuse", exfatFuse[0], exfatFuse[1], "renameat2", SYS_renameat2, false, 2, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TrashTest, EmptyingTheTrashDuringABatchFailsNoFile) {
    trashNew("first");
    // The same Trash object has already used these folders, so it has to notice that they are gone
    // and make them again.
    fs::remove_all(homeTrash);
    EXPECT_EQ(recordedPath(trashNew("second")), home / "second");
}

TEST_F(TrashTest, TheHomeTrashMayBeALink) {
    const ScopedVariable data("XDG_DATA_HOME", home.makeFolder("data"));
    fs::create_directory_symlink(home.makeFolder("bin"), home / "data/Trash");

    // The item's path is given with the link resolved: bin/files/file, not data/Trash/files/file.
    EXPECT_EQ(trashNew("file").bytes(), home / "bin/files/file");
    EXPECT_TRUE(places::TrashFolders(std::vector<std::string>{home.path()}).includes(home / "bin"));
}

TEST_F(TrashTest, OtherProgramsListAndRestoreWhatWeMoved) {
    const std::string name = "Übung 100% & more.txt";
    trashNew("one/" + name, "one");
    trashNew("two/" + name, "two");

    // The UTF-8 locale lets the program print the Ü of the name whatever the locale of the test
    // run.
    const Outcome listed = runProgram({"env", "LC_ALL=C.UTF-8", "trash-list"});
    EXPECT_THAT(listed.output, HasSubstr(home / ("one/" + name)));
    EXPECT_THAT(listed.output, HasSubstr(home / ("two/" + name)));
    // trash-restore lists what came from the given folder and reads a number from its input; 0
    // picks the only entry.
    EXPECT_EQ(runProgram({"env", "LC_ALL=C.UTF-8", "trash-restore", home / "two"}, "0\n").status, 0);
    EXPECT_EQ(readFile(home / ("two/" + name)), "two");
    // The file from one came first and got the plain name, so that is the one left.
    EXPECT_THAT(namesIn(homeTrash + "/files"), ElementsAre(name));
}

TEST_F(TrashTest, AKilledProcessLosesNothing) {
    constexpr int count = 300;
    const auto original = [&](int number) { return home / (std::to_string(number) + "/copy"); };
    for (int number = 0; number < count; ++number) {
        // Each file contains its own original path, which lets the end of the test match every
        // item with its record.
        home.write(std::to_string(number) + "/copy", original(number));
    }
    // Each child goes on where the last was killed, and is killed once it has moved a file.
    for (int next = 0; next < count;) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            while (next < count && trash.put(FilePath(original(next)))) {
                ++next;
            }
            // Leaves without running destructors, which in the child would remove the temporary
            // home that the parent still uses.
            _exit(0);
        }
        for (siginfo_t ended{}; ended.si_pid == 0 && fs::exists(original(next));) {
            // WNOHANG returns at once and leaves si_pid at 0 while the child runs. WNOWAIT leaves
            // an ended child uncollected, so its number cannot pass to another process before the
            // kill below.
            waitid(P_PID, child, &ended, WEXITED | WNOHANG | WNOWAIT);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Each round has to move at least one file. If a child ended without doing so, the test
        // stops here instead of looping forever.
        ASSERT_FALSE(fs::exists(original(next)));
        // The child may have moved further files before the signal reached it, so the next one
        // starts at the first file still in place.
        while (next < count && !fs::exists(original(next))) {
            ++next;
        }
    }
    const auto names = namesIn(homeTrash + "/files");
    // One item for each file: none was lost in a kill, and none was moved twice.
    EXPECT_EQ(names.size(), count);
    for (const std::string& name : names) {
        const FilePath item = FilePath(homeTrash) / "files" / name;
        EXPECT_EQ(recordedPath(item), readFile(item.bytes()));
    }
}

TEST_F(TrashTest, EachVolumeHasItsOwnTrash) {
    REQUIRE_PRIVATE_MOUNTS();
    const auto volume = Mount::volume(home.makeFolder("volume"));
    // Linux refuses a rename across a bind mount even within one file system, so the alias needs a
    // Trash of its own like any other volume.
    const auto alias = Mount::bind(home.makeFolder("disk"), home.makeFolder("alias"));

    const FilePath item = trashNew("volume/deep/file");
    EXPECT_EQ(item.bytes(), home / "volume/.Trash-0/files/file");
    // Relative to the volume's top, so that it still holds when the volume is mounted elsewhere.
    // trash-list below joins it to the present mount point.
    EXPECT_EQ(recordedPath(item), "deep/file");
    EXPECT_EQ(fs::status(home / "volume/.Trash-0").permissions(), fs::perms::owner_all);
    EXPECT_EQ(trashNew("alias/file").bytes(), home / "alias/.Trash-0/files/file");
    EXPECT_FALSE(fs::exists(homeTrash));
    EXPECT_EQ(trashNew("file").bytes(), homeTrash + "/files/file");

    EXPECT_THAT(runProgram({"trash-list"}).output, HasSubstr(home / "volume/deep/file\n"));
}

TEST_F(TrashTest, ASharedTrashMustBeStickyAndNoLink) {
    REQUIRE_PRIVATE_MOUNTS();
    const auto volume = Mount::volume(home.makeFolder("volume"));
    const auto trashUsed = [&] {
        // A new object, so that no choice made for the previous state of the volume can carry
        // over.
        trash = Trash();
        return trashNew("volume/file").parent().parent().bytes();
    };
    const std::string shared = home.makeFolder("volume/.Trash");
    EXPECT_EQ(trashUsed(), home / "volume/.Trash-0");
    // The shared folder is used only once it has the sticky bit, and then through a folder named
    // after the user's number: volume/.Trash/0.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    EXPECT_EQ(trashUsed(), shared + "/0");
    fs::rename(shared, home / "volume/elsewhere");
    // The link leads to the same folder with the same permissions, so only its being a link can
    // make the difference.
    fs::create_directory_symlink("elsewhere", shared);
    EXPECT_EQ(trashUsed(), home / "volume/.Trash-0");
}

TEST_F(TrashTest, WithoutATrustworthyTrashTheFileStays) {
    REQUIRE_PRIVATE_MOUNTS();
    for (const fs::path trap : {".Trash-0", ".Trash-0/files", ".Trash-0/info"}) {
        // Mounted anew in each round, so no round sees the folders and links of the one before.
        const auto volume = Mount::volume(home.makeFolder("volume"));
        const FilePath file(home.write("volume/file", "contents"));
        home.makeFolder(("volume" / trap.parent_path()).native());
        // The target lies on the same volume, where a rename into it would work. The file stays
        // only because the link is noticed.
        fs::create_directory_symlink(home.makeFolder("volume/thief"), home / "volume" / trap);

        EXPECT_FALSE(trash.put(file)) << trap;
        EXPECT_EQ(readFile(file.bytes()), "contents");
        EXPECT_THAT(namesIn(home / "volume/thief"), IsEmpty());
    }
}

// Another program swaps a folder of the Trash for a link to its own: between two files of a batch, or while
// one is on its way in.
TEST_F(TrashTest, AFolderOfTheTrashThatLeadsElsewhereTakesNothing) {
    struct Swap {
        const char* folder;
        bool duringTheMove;
    };
    for (const auto& [folder, duringTheMove] :
         {Swap{"files", false}, Swap{"info", false}, Swap{"files", true}, Swap{"info", true}}) {
        // Creates the folders and lets the Trash object use them once, so that the swap comes
        // between two files of a batch.
        trashNew("first");
        const std::string thief = home.makeFolder("thief");
        const std::string swapped = homeTrash + "/" + folder;
        const auto swap = [&] {
            // The real folder is kept under another name, so that it can be put back and looked
            // into afterwards.
            fs::rename(swapped, swapped + ".old");
            fs::create_directory_symlink(thief, swapped);
        };
        const FilePath file(home.write("Documents/report.txt", "only copy"));
        Result<Trashed> put;
        if (duringTheMove) {
            SKIP_IF_UNAVAILABLE(ASSERT_TRUE(whileHeld(
                "renameat2", SYS_renameat2, file.bytes(), 1, [&] { put = trash.put(file); }, swap)));
        } else {
            swap();
            put = trash.put(file);
        }

        ASSERT_FALSE(put) << folder << duringTheMove;
        // A swap before the put is found when the folders are checked. One during the move shows
        // only afterwards, when the file has to be brought back, hence the other text.
        EXPECT_EQ(put.error().text, duringTheMove
                                        ? u"The Trash changed while the file was moved into it."_s
                                        : u"The Trash isn’t available here: its folders lead out of it"_s);
        EXPECT_TRUE(fs::exists(file.bytes()) && readFile(file.bytes()) == "only copy")
            << folder << duringTheMove;
        EXPECT_THAT(namesIn(thief), IsEmpty()) << folder << duringTheMove;
        // Undoes the swap: the link goes and the real folder returns. It may hold only the first
        // file and its record, with no trace of the refused one.
        fs::remove(swapped);
        fs::rename(swapped + ".old", swapped);
        EXPECT_THAT(namesIn(homeTrash + "/files"), ElementsAre("first")) << folder << duringTheMove;
        EXPECT_THAT(namesIn(homeTrash + "/info"), ElementsAre("first.trashinfo")) << folder << duringTheMove;
        fs::remove_all(homeTrash);
        fs::remove_all(thief);
        fs::remove_all(home / "Documents");
    }
}

// Where a rename cannot refuse to replace, an empty file of our own claims the name first. It and the file go
// into one folder, whatever another program puts in the place of the Trash's between the two.
TEST_F(TrashTest, AFileAndTheNameClaimedForItGoIntoOneFolder) {
    REQUIRE_ROOT_MOUNTS();
    std::optional<Mount> drive;
    SKIP_IF_UNAVAILABLE(drive.emplace(Mount::drive(ntfs[0], ntfs[1], home.makeFolder("drive"))));
    // Makes the drive's Trash, so that its files folder exists to be swapped.
    EXPECT_THAT(trash.put(FilePath(home.write("drive/first", "first"))), Succeeds());
    const std::string files = home / "drive/.Trash-0/files";
    const std::string thief = home.makeFolder("drive/thief");
    const FilePath file(home.write("drive/report.txt", "only copy"));
    Result<Trashed> put;
    // The plain renameat is held here, the one that can replace; by then the empty file has
    // claimed the name in the real folder.
    SKIP_IF_UNAVAILABLE(ASSERT_TRUE(whileHeld(
        "renameat", SYS_renameat, file.bytes(), 1, [&] { put = trash.put(file); },
        [&] {
            fs::rename(files, files + ".old");
            fs::create_directory_symlink(thief, files);
        })));

    ASSERT_FALSE(put);
    EXPECT_EQ(put.error().text, u"The Trash changed while the file was moved into it."_s);
    EXPECT_EQ(readFile(file.bytes()), "only copy");
    EXPECT_THAT(namesIn(thief), IsEmpty());
    // The claim has to be removed from the folder it was made in, although that folder now has
    // another name.
    EXPECT_THAT(namesIn(files + ".old"), ElementsAre("first"));
    EXPECT_THAT(namesIn(home / "drive/.Trash-0/info"), ElementsAre("first.trashinfo"));
}

// As if the drive were pulled once the file is in: what its volume holds by then is what stays.
TEST_F(TrashTest, TheRecordIsOnTheDriveBeforeTheFileGoesIn) {
    REQUIRE_ROOT_MOUNTS();
    const std::string images = home.makeFolder("images");
    std::optional<Mount> drive;
    SKIP_IF_UNAVAILABLE(drive.emplace(Mount::drive({"mkfs.exfat"}, {"mount.exfat-fuse"},
                                                   home.makeFolder("drive"), 32 << 20, images + "/drive")));
    // The image is the only file in its folder, so it is found by listing and its name need not be
    // known.
    const std::string image = images + "/" + *namesIn(images).begin();
    const FilePath file(home.write("drive/report.txt", "only copy"));
    const std::string pulled = home / "pulled.img";
    Result<Trashed> put;
    // Copies the image while the file's rename is held. A record that was still only in memory
    // would be missing from the copy.
    SKIP_IF_UNAVAILABLE(ASSERT_TRUE(whileHeld(
        "renameat2", SYS_renameat2, file.bytes(), 1, [&] { put = trash.put(file); },
        [&] { fs::copy_file(image, pulled); })));
    ASSERT_THAT(put, Succeeds());
    const std::string recorded = infoOf(put->item);

    drive.reset();
    // Instead of formatting, the command copies the pulled image over the new drive: $0 is that
    // image, and $1 is the path added after it. Mounted read-only, the copy shows what it held and
    // is not changed by the mount.
    const auto copy = Mount::drive({"sh", "-c", "cat \"$0\" >\"$1\"", pulled},
                                   {"mount.exfat-fuse", "-o", "ro"}, home.makeFolder("copy"));
    EXPECT_EQ(readFile(home / "copy/.Trash-0/info/report.txt.trashinfo"), recorded);
}

TEST_F(TrashTest, AnotherUsersFolderIsNoTrash) {
    home.makeFolder(".local/share/Trash");
    // Any owner other than the user will do. The folder then has to be refused and left empty.
    if (chown(homeTrash.c_str(), geteuid() + 1, -1) != 0) {
        GTEST_SKIP() << "Only root can give a folder away";
    }
    EXPECT_FALSE(trash.put(FilePath(home.write("file", "contents"))));
    EXPECT_THAT(namesIn(homeTrash), IsEmpty());
}

TEST_F(TrashTest, AFullDiskStopsBothDirectionsCleanly) {
    REQUIRE_PRIVATE_MOUNTS();
    constexpr std::size_t size = 256 << 10;
    const auto volume = Mount::volume(home.makeFolder("volume"), size);
    const FilePath item = trashNew("large", std::string(2 * size, 'x'));

    // The item is 512 KiB and the volume holds 256, so the copy runs out of space midway. The
    // partial file has to go, while item and record stay for another try.
    EXPECT_THAT(restoreFromTrash(item, FilePath(home / "large"), {}, FilePath(home / "volume/large")),
                FailsWith(ENOSPC));
    EXPECT_THAT(namesIn(home / "volume"), IsEmpty());
    EXPECT_EQ(fs::file_size(item.bytes()), 2 * size);
    EXPECT_EQ(recordedPath(item), home / "large");

    // The filler takes the whole volume and leaves no room for a record. The put has to fail
    // before the file is moved, and leave no empty record behind.
    EXPECT_THAT(trash.put(FilePath(home.write("volume/filler", std::string(size, 'x')))), FailsWith(ENOSPC));
    EXPECT_EQ(fs::file_size(home / "volume/filler"), size);
    EXPECT_THAT(namesIn(home / "volume/.Trash-0/info"), IsEmpty());
}

} // namespace
} // namespace korvane::platform
