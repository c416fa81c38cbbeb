/*
 * Builds small made-up scans in memory and checks what is worked out from them: the groups a query
 * leaves, their order, and the bytes a set of files adds up to. Every expected result rests on
 * file IDs that count on from one group to the next, so adding or moving a sketch shifts the IDs
 * written out in the tests.
 */
#include "support/qt_testing.h"
#include "window/results/byte_total.h"
#include "window/results/group_index.h"

namespace korvane::window {
namespace {

using ::testing::ElementsAre;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

struct Sketch {
    const char* name;
    std::vector<std::string> paths;
    std::int64_t bytes = 1;
};

/// The files are numbered in the order given.
model::MatchGroups groupsOf(const std::vector<Sketch>& sketches) {
    std::vector<model::MatchGroup> groups;
    // The counter outlives each group, so two groups of two files get 0, 1 and then 2, 3. A group
    // takes the ID of its first file.
    for (model::FileID id = 0; const Sketch& sketch : sketches) {
        groups.push_back({id, sketch.name, {}});
        for (const std::string& path : sketch.paths) {
            groups.back().files.push_back({id++, platform::FilePath(path), sketch.bytes});
        }
    }
    return model::MatchGroups(std::move(groups));
}

QStringList listed(const model::MatchGroups& groups, const GroupQuery& query,
                   const model::ContentMatches* matches = nullptr) {
    QStringList names;
    for (const model::MatchGroup* group : GroupIndex(groups).sortedVisibleGroups(
             query, matches, matches ? matches->extraCopies() : model::FileSet())) {
        names.append(group->name);
    }
    return names;
}

TEST(GroupIndex, FiltersByGroupNameAndFolder) {
    const auto groups = groupsOf({
        {"café", {"/x/cafe\u0301", "/Straße/cafe\u0301"}},
        {"notes", {"/My Work/old/notes", "/x/other-name"}},
        {"photo.jpg", {"/x/photo.jpg", "/E\u0301te\u0301/\xff/photo.jpg"}},
    });
    // A filter is matched against the group's name and each file's folder, but not across the two:
    // "old/notes" finds nothing although "/My Work/old" holds a file called notes. A single space
    // is a filter too, and finds "My Work".
    const std::vector<std::pair<const char*, QStringList>> cases{
        {"", {"café", "notes", "photo.jpg"}},
        {"PHOTO", {"photo.jpg"}},
        {" ", {"notes"}},
        {"work/OLD", {"notes"}},
        {"CAFE\u0301", {"café"}},
        {"STRASSE", {"café"}},
        {"été", {"photo.jpg"}},
        {"other-name", {}},
        {"old/notes", {}},
        {"notes/my", {}},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(listed(groups, {.filter = filter}), expected) << filter;
    }
}

TEST(GroupIndex, SortsNamesNaturallyInEveryLocale) {
    const auto groups =
        groupsOf({{"file 10", {"/0"}}, {"Zoo", {"/1"}}, {"file 2", {"/2"}}, {"apple", {"/3"}}});
    const QLocale before;
    // The saved locale comes last, which also puts the default back for later tests.
    for (const QLocale& locale : {QLocale::c(), before}) {
        QLocale::setDefault(locale);
        EXPECT_THAT(listed(groups, {}), ElementsAre("apple", "file 2", "file 10", "Zoo"));
    }
}

TEST(GroupIndex, KeepsEqualNamesInTheOrderOfTheScan) {
    // The pointers are compared by address, which stands for the order of the scan. A hundred
    // equal names are enough to show up a sort that isn't stable.
    const auto groups = groupsOf(std::vector<Sketch>(100, {"same", {"/a"}}));
    EXPECT_TRUE(std::ranges::is_sorted(GroupIndex(groups).sortedVisibleGroups({}, nullptr, {})));
}

TEST(GroupIndex, SortsByCopiesAndBySizeAndThenByName) {
    const auto groups = groupsOf({
        {"unlike", {"/0", "/1", "/2", "/3", "/4"}},
        {"small", {"/5", "/6", "/7", "/8"}, 10},
        {"huge b", {"/9", "/10", "/11"}, largest},
        {"huge a", {"/12", "/13"}, largest},
    });
    // The extra sizes are 30 for "small" and, for both huge groups, a sum held at the largest
    // value, so their names decide.
    const model::ContentMatches matches({{5, 6, 7, 8}, {9, 10, 11}, {12, 13}}, groups, {});

    EXPECT_THAT(listed(groups, {.sort = GroupSort::mostCopies}),
                ElementsAre("unlike", "small", "huge b", "huge a"));
    EXPECT_THAT(listed(groups, {.sort = GroupSort::mostCopies}, &matches),
                ElementsAre("small", "huge b", "huge a", "unlike"));
    EXPECT_THAT(listed(groups, {.sort = GroupSort::largestExtraSize}, &matches),
                ElementsAre("huge a", "huge b", "small", "unlike"));
    EXPECT_THAT(listed(groups, {.onlyIdentical = true}, &matches), ElementsAre("huge a", "huge b", "small"));
    EXPECT_THAT(listed(groups, {.onlyIdentical = true}), ElementsAre());
}

TEST(ByteTotal, SaturatesComesBackAndForgetsAnEarlierScan) {
    const auto groups = groupsOf({{"huge", {"/0", "/1"}, largest}, {"small", {"/2", "/3"}, 5}});
    ByteTotal total;
    EXPECT_EQ(total(groups, {2, 99}), 5);
    // Two of the largest value plus 5 would overflow.
    EXPECT_EQ(total(groups, {0, 1, 2}), largest);
    EXPECT_EQ(total(groups, {2, 3}), 10);
    // ID 3 belonged to the earlier scan and adds nothing here.
    EXPECT_EQ(total(groupsOf({{"next", {"/0", "/1", "/2"}, 7}}), {2, 3}), 7);
}

} // namespace
} // namespace korvane::window
