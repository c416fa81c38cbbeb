/*
 * Checks how files picked for removal are paired with the copies that stay, and how a content
 * comparison is told file by file. Two helpers turn plain id lists into name groups and turn
 * results back into ids, so the cases read as numbers. The set type behind both comes first, then
 * a table of selections against one shared set of groups and matches, then texts and derived sets.
 */
#include "model/batch_review.h"
#include "support/qt_testing.h"

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;
using IDs = std::vector<FileID>;

/// Each file's path is its number.
MatchGroups groupsOf(const std::vector<IDs>& lists) {
    // The first id also names the group, so {3, 4, 5} becomes group 3 with the files /3, /4 and
    // /5. A list must not be empty, as front() has nothing to give then.
    std::vector<MatchGroup> groups;
    for (const IDs& ids : lists) {
        groups.push_back({.id = ids.front()});
        for (const FileID id : ids) {
            groups.back().files.push_back({.id = id, .url = FilePath("/" + std::to_string(id))});
        }
    }
    return MatchGroups(std::move(groups));
}

IDs idsOf(const auto& items) {
    IDs ids;
    for (const auto* item : items) {
        ids.push_back(item->id);
    }
    return ids;
}

TEST(FileSet, WorksAcrossWordsAndSizes) {
    const FileSet wide{0, 63, 64, 700};
    FileSet narrow{63, 1, 9000};
    // 9000 is a member and 1'000'000 never was; removing either must leave exactly 1 and 63, equal
    // to a set that never held more.
    narrow.erase(9000);
    narrow.erase(1'000'000);

    EXPECT_THAT(wide | narrow, ::testing::ElementsAre(0, 1, 63, 64, 700));
    EXPECT_THAT(wide - narrow, ::testing::ElementsAre(0, 64, 700));
    EXPECT_THAT(wide ^ narrow, ::testing::ElementsAre(0, 1, 64, 700));
    EXPECT_EQ(narrow, (FileSet{1, 63}));
}

TEST(BatchReview, PairsEachFileWithACopyThatStays) {
    const MatchGroups groups = groupsOf({{0, 1, 2}, {3, 4, 5}, {6, 7}});
    // File 5 shares a name with 3 and 4 but not their contents; 6 and 7 are in no set.
    const ContentMatches matches({{0, 1, 2}, {3, 4}}, groups, {});
    const struct {
        const char* name;
        FileSet selection;
        const ContentMatches* matches;
        // keeperOfEach has one entry per reviewed file: the copy that stays, or the file itself if
        // no proved copy does. Selecting 1, 5 and 99 gives {0, 5}: 0 stays for 1, 5 has no copy,
        // and 99 is dropped because no group has it.
        IDs keeperOfEach, keepers, groupsWithoutKeeper;
        std::size_t unverified;
    } cases[] = {
        {"the first unselected copy stays", {0, 2, 4}, &matches, {1, 1, 3}, {1, 3}, {}, 0},
        {"every copy of a group", {0, 1, 2}, &matches, {0, 1, 2}, {}, {0}, 3},
        {"every copy of a set, though a namesake stays", {3, 4}, &matches, {3, 4}, {}, {3}, 2},
        {"a file without a copy, and one of no group", {1, 5, 99}, &matches, {0, 5}, {0}, {}, 1},
        {"nothing compared", {1, 6, 7}, nullptr, {1, 6, 7}, {}, {6}, 3},
        {"nothing selected", {}, &matches, {}, {}, {}, 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const BatchReview review(groups, expected.selection, expected.matches);
        IDs moved;
        IDs keeperOfEach;
        for (const DFChoice choice : review.choices) {
            moved.push_back(choice.file);
            keeperOfEach.push_back(choice.keeper);
        }
        EXPECT_EQ(moved, idsOf(review.files));
        EXPECT_EQ(keeperOfEach, expected.keeperOfEach);
        EXPECT_EQ(idsOf(review.keepers), expected.keepers);
        EXPECT_EQ(idsOf(review.groupsWithoutKeeper), expected.groupsWithoutKeeper);
        EXPECT_EQ(review.unverifiedCount, expected.unverified);
        // A file that is its own keeper has nothing to be compared with; each other one costs one
        // comparison.
        EXPECT_EQ(review.comparisonCount, moved.size() - expected.unverified);
    }
}

TEST(ContentMatches, SaysWhatIsKnownOfEachFile) {
    const MatchGroups groups = groupsOf({{0, 1}, {2, 3, 4, 5}, {6, 7}});
    const std::vector<FileIssue> issues{{FilePath("/6"), u"Unreadable."_s}};
    const ContentMatches matches({{0, 1}, {2, 3, 4}}, groups, issues);
    // The second argument names the files that stay, here 3.
    const auto line = [&](FileID id) { return matches.description(*groups.file(id), {3}); };

    // The first of each set is left out, whatever keeper a description is given.
    EXPECT_EQ(matches.extraCopies(), (FileSet{1, 3, 4}));
    EXPECT_EQ(matches.nameGroups(), (FileSet{0, 2}));
    EXPECT_EQ(line(0), u"Matching group 1 · 2 identical copies"_s);
    EXPECT_EQ(line(3), u"Matching group 2 · 3 identical copies · Kept when selecting extra copies"_s);
    // File 6 could not be read, so the text speaks of checked files; without issues, as in the
    // last check, that reservation goes.
    EXPECT_EQ(line(5), u"No identical copy found among checked files"_s);
    EXPECT_EQ(line(6), u"Couldn’t compare this file"_s);
    EXPECT_EQ(ContentMatches({}, groups, {}).description(*groups.file(5), {}), u"No identical copy found"_s);
}

} // namespace
} // namespace korvane::model
