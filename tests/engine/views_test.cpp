// One folder seen twice, through a view or under a second spelling, must not pass for a copy of itself;
// real copies, hard links and snapshots must still move.
#include "engine_client.h"
#include "support/privileges.h"

#include <sys/stat.h>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mounts = std::vector<Mount>;

const std::string notRetained = "The batch does not retain the chosen matching copy.";

/// A volume of its own at disk1, holding disk1/data/file.
Mounts disk(const TempFolder& folder) {
    Mounts mounts;
    mounts.push_back(Mount::volume(folder.makeFolder("disk1")));
    // Written after the volume is mounted, since a mount hides what its folder held before.
    folder.write("disk1/data/file", std::string(70'000, 'v'));
    return mounts;
}

/// disk1/data, seen again at view.
Mounts fuseView(const TempFolder& folder, const std::string& program) {
    Mounts mounts = disk(folder);
    // The view is a file system of its own with another device number, so comparing device and
    // inode does not reveal that both paths lead to one file.
    mounts.push_back(Mount::fuse(program, folder / "disk1/data", folder.makeFolder("view")));
    return mounts;
}

// Makes the shared folder the writable layer, so removing view/file removes disk1/data/file too.
// The work folder is on disk1 because overlayfs wants it on the same file system as the upper
// layer.
Mounts overlayOnUpper(const TempFolder& folder) {
    Mounts mounts = disk(folder);
    mounts.push_back(Mount::overlay(folder.makeFolder("lower"), folder / "disk1/data",
                                    folder.makeFolder("disk1/work"), folder.makeFolder("view")));
    return mounts;
}

// Makes the shared folder the read-only lower layer. Until something is written through the view,
// view/file has no bytes of its own and depends on disk1/data/file staying where it is.
Mounts overlayOnLower(const TempFolder& folder) {
    Mounts mounts = disk(folder);
    mounts.push_back(Mount::overlay(folder / "disk1/data", folder.makeFolder("disk1/upper"),
                                    folder.makeFolder("disk1/work"), folder.makeFolder("view")));
    return mounts;
}

Mounts copiedFromAView(const TempFolder& folder) {
    Mounts mounts = overlayOnUpper(folder);
    // The copy is read through the view and keeps its times, so it resembles the original as
    // closely as the view does, yet it has bytes of its own and lies outside disk1.
    runForMount({"cp", "-a", folder / "view/file", folder.makeFolder("other") + "/file"});
    return mounts;
}

/// disk1/data/file has a hard link beside it, and is also mounted by itself at alone.
Mounts linkMountedAlone(const TempFolder& folder) {
    Mounts mounts = disk(folder);
    fs::create_hard_link(folder / "disk1/data/file", folder / "disk1/data/link");
    // A file can be mounted only onto an existing file, hence the empty one. The cases let
    // disk1/data/file go with the link as its keeper, but refuse to move the link when alone is
    // the keeper.
    mounts.push_back(Mount::bind(folder / "disk1/data/file", folder.write("alone", "")));
    return mounts;
}

Mounts exfatFuse(const TempFolder& folder, const std::string& name) {
    Mounts mounts;
    mounts.push_back(Mount::drive({"mkfs.exfat"}, {"mount.exfat-fuse"}, folder.makeFolder(name)));
    return mounts;
}

// exFAT ignores case in names, so drive/photos/file opens the file that is written here as
// drive/Photos/file.
Mounts twoSpellings(const TempFolder& folder) {
    Mounts mounts = exfatFuse(folder, "drive");
    folder.write("drive/Photos/file", std::string(70'000, 'v'));
    return mounts;
}

Mounts btrfsSnapshot(const TempFolder& folder) {
    Mounts mounts;
    mounts.push_back(Mount::drive({"mkfs.btrfs", "-q"}, {"mount"}, folder.makeFolder("drive"), 128 << 20));
    runForMount({"btrfs", "-q", "subvolume", "create", folder / "drive/original"});
    // Written before the snapshot is taken, as a snapshot holds what existed at that moment. The
    // two files then share their inode number and data blocks, but removing one leaves the other.
    folder.write("drive/original/file", std::string(70'000, 'v'));
    runForMount(
        {"btrfs", "-q", "subvolume", "snapshot", folder / "drive/original", folder / "drive/snapshot"});
    return mounts;
}

/// Two drives of one kind, with a copy that keeps its times on each.
template <typename Drive>
Mounts twoDrives(const TempFolder& folder, Drive drive) {
    Mounts mounts;
    mounts.push_back(drive(folder.makeFolder("drive1")));
    mounts.push_back(drive(folder.makeFolder("drive2")));
    folder.write("drive1/file", std::string(70'000, 'v'));
    // The option -a carries the modification time over. Drives formatted alike may also give out
    // equal inode numbers, so two real copies can look like one file.
    runForMount({"cp", "-a", folder / "drive1/file", folder / "drive2/file"});
    return mounts;
}

struct Case {
    const char* name;
    Mounts (*make)(const TempFolder& folder);
    std::string file;
    std::string keeper;
    // Whether the engine has to move the file; if not, it has to refuse the keeper with
    // notRetained.
    bool moves;
    // The folders to scan, below the temporary one. The exFAT cases name both spellings, because
    // listing the drive shows just the one that is stored and would give a single record.
    Paths roots = {"."};
};

const Case cases[] = {
    {"BindfsKeeper", [](const auto& folder) { return fuseView(folder, "bindfs"); }, "disk1/data/file",
     "view/file", false},
    {"BindfsFile", [](const auto& folder) { return fuseView(folder, "bindfs"); }, "view/file",
     "disk1/data/file", false},
    {"MergerfsKeeper", [](const auto& folder) { return fuseView(folder, "mergerfs"); }, "disk1/data/file",
     "view/file", false},
    {"MergerfsFile", [](const auto& folder) { return fuseView(folder, "mergerfs"); }, "view/file",
     "disk1/data/file", false},
    {"OverlayUpperKeeper", overlayOnUpper, "disk1/data/file", "view/file", false},
    {"OverlayUpperFile", overlayOnUpper, "view/file", "disk1/data/file", false},
    {"OverlayLowerKeeper", overlayOnLower, "disk1/data/file", "view/file", false},
    {"OverlayLowerFile", overlayOnLower, "view/file", "disk1/data/file", false},
    {"ExfatFuseSecondSpellingKeeper",
     twoSpellings,
     "drive/Photos/file",
     "drive/photos/file",
     false,
     {"drive/Photos", "drive/photos"}},
    {"ExfatFuseSecondSpellingFile",
     twoSpellings,
     "drive/photos/file",
     "drive/Photos/file",
     false,
     {"drive/Photos", "drive/photos"}},
    {"HardLinkMountedAloneKeeper", linkMountedAlone, "disk1/data/link", "alone", false},
    {"HardLinkKeeper", linkMountedAlone, "disk1/data/file", "disk1/data/link", true},
    {"CopyOfAViewKeeper", copiedFromAView, "view/file", "other/file", true},
    {"CopyOfAViewFile", copiedFromAView, "other/file", "view/file", true},
    {"BtrfsSnapshotKeeper", btrfsSnapshot, "drive/original/file", "drive/snapshot/file", true},
    {"BtrfsSnapshotFile", btrfsSnapshot, "drive/snapshot/file", "drive/original/file", true},
    {"TwoExfatFuseDrives",
     [](const auto& folder) {
         return twoDrives(folder, [](const std::string& target) {
             return Mount::drive({"mkfs.exfat"}, {"mount.exfat-fuse"}, target);
         });
     },
     "drive1/file", "drive2/file", true},
    {"TwoExfatDrives",
     [](const auto& folder) {
         return twoDrives(folder, [](const std::string& target) {
             return Mount::drive({"mkfs.exfat"}, {"mount", "-t", "exfat"}, target);
         });
     },
     "drive1/file", "drive2/file", true},
    {"TwoNtfs3gDrives",
     [](const auto& folder) {
         return twoDrives(folder, [](const std::string& target) {
             return Mount::drive({"mkntfs", "--quick", "--force"}, {"ntfs-3g"}, target);
         });
     },
     "drive1/file", "drive2/file", true},
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the name of the case
// instead of its raw bytes.
void PrintTo(const Case& each, std::ostream* stream) {
    *stream << each.name;
}

class Views : public ::testing::TestWithParam<Case>, public EngineClient {};

TEST_P(Views, MoveOnlyWhatARealCopyRetains) {
    REQUIRE_ROOT_MOUNTS();
    Mounts mounts;
    SKIP_IF_UNAVAILABLE(mounts = GetParam().make(folder));
    Paths roots;
    for (const std::string& root : GetParam().roots) {
        roots.push_back(folder / root);
    }
    ASSERT_TRUE(scan(roots)) << ::testing::PrintToString(issues);

    // A structured binding has to name all six members, so the roots, already used above, get a
    // name here too.
    const auto& [name, make, file, keeper, moves, unused] = GetParam();
    // Nor is it counted as a copy, which the window would offer to select and a plan would propose.
    ASSERT_TRUE(compare()) << ::testing::PrintToString(issues);
    for (const Paths& set : sets) {
        // A sum of 2 means that the set holds both the file and its keeper, which is wrong just
        // for the cases that must not move.
        EXPECT_FALSE(!moves && std::ranges::count(set, file) + std::ranges::count(set, keeper) == 2)
            << ::testing::PrintToString(set);
    }
    if (moves) {
        EXPECT_EQ(trash({choice(file, keeper)}), 1);
        EXPECT_THAT(handedToTrash, ElementsAre(file));
        EXPECT_THAT(issues, IsEmpty());
    } else {
        EXPECT_EQ(trash({choice(file, keeper)}), 0);
        EXPECT_THAT(handedToTrash, IsEmpty());
        EXPECT_EQ(issues, (Issues{{file, notRetained}}));
    }
}

INSTANTIATE_TEST_SUITE_P(, Views, ::testing::ValuesIn(cases),
                         [](const auto& each) { return each.param.name; });

class KeptViews : public ::testing::Test, public EngineClient {};

TEST_F(KeptViews, OfFilesToMoveAreNotRetained) {
    REQUIRE_ROOT_MOUNTS();
    Mounts mounts = disk(folder);
    folder.write("disk1/data/copy", std::string(70'000, 'v'));
    // Two files written within one tick of the clock share a change time, as a file and its view do.
    const auto changed = [&](const std::string& name) {
        struct stat status{};
        ::stat((folder / name).c_str(), &status);
        return std::pair(status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
    };
    while (changed("disk1/data/copy") == changed("disk1/data/file")) {
        // Even a chmod that alters no bit renews the change time, so the loop ends as soon as the
        // clock has ticked on.
        fs::permissions(folder / "disk1/data/copy", fs::perms::owner_read, fs::perm_options::add);
    }
    // Once disk1/data/file has moved, the overlay may still answer for view/file from its cache.
    mounts.push_back(Mount::overlay(folder / "disk1/data", folder.makeFolder("disk1/upper"),
                                    folder.makeFolder("disk1/work"), folder.makeFolder("view")));
    ASSERT_TRUE(scan()) << ::testing::PrintToString(issues);

    // view/copy shows disk1/data/copy and view/file shows disk1/data/file, so this batch would
    // move both originals and leave nothing but their views. Alone, the first choice leaves
    // disk1/data/copy in place and goes through.
    EXPECT_EQ(trash({choice("disk1/data/file", "view/copy"), choice("disk1/data/copy", "view/file")}), 0);
    EXPECT_THAT(handedToTrash, IsEmpty());
    EXPECT_EQ(issues, (Issues{{"disk1/data/file", notRetained}, {"disk1/data/copy", notRetained}}));
    EXPECT_EQ(trash({choice("disk1/data/file", "view/copy")}), 1);
}

} // namespace
} // namespace korvane::testing
