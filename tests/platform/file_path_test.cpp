/*
 * Checks how paths are compared, tidied and split. Only the test of normalising touches the disk,
 * because it needs a symbolic link to follow.
 */
#include "support/qt_testing.h"

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

// Composed and decomposed é count as the same name. Bytes that are not UTF-8 must still differ
// from each other, though 0xff and 0xfe would both decode to U+FFFD.
TEST(FilePath, ContainmentComparesWholeComponentsAsUnicode) {
    const struct {
        const char* folder;
        const char* path;
        bool inside;
    } cases[] = {
        {"/a/Photos", "/a/Photos", true},
        {"/a/Photos", "/a/Photos/x/y", true},
        {"/a/Photos", "/a/Photos2", false},
        {"/a/Photos", "/a/photos/x", false},
        {"/a/Photos", "/a", false},
        {"/", "/a", true},
        {"/caf\u00e9", "/cafe\u0301/x", true},
        {"/caf\u00e9", "/cafe/x", false},
        {"/\xff", "/\xff/x", true},
        {"/\xff", "/\xfe/x", false},
    };
    for (const auto& [folder, path, inside] : cases) {
        EXPECT_EQ(FilePath(folder).contains(path), inside) << folder << " and " << path;
    }
}

TEST(FilePath, NormalisesWithAndWithoutTheDisk) {
    const testing::TempFolder root;
    std::filesystem::create_directory_symlink(root.makeFolder("real"), root / "link");
    const FilePath untidy(root / "x/..//link/./missing/");

    // The link is kept here and followed in the next check, which also has to cope with a last
    // component that does not exist.
    EXPECT_EQ(untidy.standardized().bytes(), root / "link/missing");
    EXPECT_EQ(untidy.resolved().bytes(), root / "real/missing");
    EXPECT_EQ(FilePath("/../..").standardized().bytes(), "/");
}

TEST(FilePath, SplitsNamesAndKeepsTheirBytes) {
    const FilePath path("/a/b\xff.tar.GZ");
    EXPECT_EQ(path.nameText(), u"b\ufffd.tar.GZ"_s);
    EXPECT_EQ(path.extension(), "GZ");
    EXPECT_EQ(path.parent() / path.name(), path);
    EXPECT_EQ(path.parent().parent().name(), "/");
    EXPECT_EQ(FilePath("/a.b/.profile").extension(), "");
}

} // namespace
} // namespace korvane::platform
