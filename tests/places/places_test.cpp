#include "support/privileges.h"
#include "support/temp_folder.h"

#include <korvane/places.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korvane::places {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(Packages, AreKnownByTheLastExtensionInAnyAsciiCase) {
    for (const char* path :
         {"/a/Tool.app", "/Notes.RTFD", "/a/b.tar.Key", "/a/.hidden.app", "Lib.photoslibrary"}) {
        EXPECT_TRUE(has_package_extension(path)) << path;
    }
    // The last one is spelled with the Kelvin sign, which Unicode would fold to a "k".
    for (const char* path :
         {"/a/app", "/a/.app", "/Key.keynote", "/Tool.app/Contents", "/a.", "/", "/a.\u212Aey"}) {
        EXPECT_FALSE(has_package_extension(path)) << path;
    }
}

TEST(HiddenNames, AreWholeLinesOfTheOwnFoldersList) {
    const TempFolder folder;
    folder.write(".hidden", "one\n\ntwo words\nnot utf-8 \xFF\nlast");
    folder.makeFolder("inner");

    HiddenNames hidden;
    for (const char* name : {"one", "two words", "not utf-8 \xFF", "last"}) {
        EXPECT_EQ(hidden.lists(folder / name), true) << name;
    }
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
    EXPECT_EQ(hidden.lists(folder / "b"), true);
}

TEST(HiddenNames, ComeFromARegularFileOnly) {
    const TempFolder folder;
    ASSERT_EQ(mkfifo((folder.makeFolder("pipe") + "/.hidden").c_str(), 0600), 0);
    fs::create_symlink(folder.write("list", "a\n"), folder.makeFolder("link") + "/.hidden");
    folder.makeFolder("folder/.hidden");

    for (const char* path : {"pipe/a", "link/a", "folder/a"}) {
        EXPECT_EQ(HiddenNames().lists(folder / path), false) << path;
    }
}

TEST(HiddenNames, EndWithTheLastWholeLineWithinTheSizeLimit) {
    const TempFolder folder;
    // The limit of 1 MiB falls right after "cut".
    const std::string list =
        folder.write(".hidden", "first" + std::string((1 << 20) - 8, '\n') + "cut short\n");
    fs::resize_file(list, 1ULL << 36);

    HiddenNames hidden;
    EXPECT_EQ(hidden.lists(folder / "first"), true);
    EXPECT_EQ(hidden.lists(folder / "cut"), false);
}

TEST(HiddenNames, ThatCannotBeReadAreAnError) {
    REQUIRE_PERMISSION_CHECKS();
    const TempFolder folder;
    fs::permissions(folder.write(".hidden", "a\n"), fs::perms::none);
    EXPECT_EQ(HiddenNames().lists(folder / "b"),
              std::unexpected(make_error_code(std::errc::permission_denied)));
}

} // namespace
} // namespace korvane::places
