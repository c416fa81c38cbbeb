/*
 * Scans real files in a temporary folder and checks the resulting Report: which copy is kept and
 * why, what is left out, and when the result counts as incomplete. Most tests lay out files first
 * and then scan through the fixture, while one changes the folders during a scan running on
 * another thread. The last test needs no files and measures the size limit of the JSON form
 * directly.
 */
#include "agent/scope.h"

#include "support/privileges.h"
#include "support/temp_folder.h"

#include <korvane/descriptor.h>

#include <gmock/gmock.h>

#include <sys/inotify.h>

#include <future>

namespace korvane::agent {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::SizeIs;
using Folders = std::vector<std::string>;

class Plan : public ::testing::Test {
protected:
    // Each call creates a new Scope, so a second scan picks up files added since the first.
    Report scan(const Folders& preferred = {}) {
        return Scope::create(Folders{folder.path()}, preferred).value().scan().value();
    }

    /// Hard links are the quickest files to make.
    void makeSet(const std::string& name, int members) {
        // The name doubles as the contents, so sets of different names never match each other.
        const std::string first = folder.write(name + "/0", name);
        for (int number = 1; number < members; ++number) {
            fs::create_hard_link(first, folder / (name + '/' + std::to_string(number)));
        }
    }

    testing::TempFolder folder;
};

TEST_F(Plan, KeepsTheFirstCopyInTheFirstPreferredFolderThatHasOne) {
    // In the first set A/0 lies in the second preferred folder, so A/B/1 wins. A/Bc merely starts
    // with the text A/B and is not inside it, so it gets priority 2. As plain text C-/b would sort
    // before C/a, but paths are compared folder by folder.
    const std::pair<Folders, std::string> sets[] = {
        {{"A/0", "A/B/1", "A/B/2"}, "1"}, {{"0/a", "A/Bc/b"}, "22"}, {{"C/a", "C-/b"}, "333"}};
    for (const auto& [paths, contents] : sets) {
        for (const std::string& path : paths) {
            folder.write(path, contents);
        }
    }
    std::vector<std::string> keepers;
    for (const Group& group : scan({folder / "A/B", folder / "A"}).groups) {
        keepers.push_back(group.keeper.path.substr(folder.path().size()) + ": " + group.keeper_reason);
    }
    EXPECT_THAT(keepers, ElementsAre("/A/B/1: Preferred folder priority 1",
                                     "/A/Bc/b: Preferred folder priority 2", "/C/a: First path"));
}

TEST_F(Plan, NeverKeepsACopyInAnotherSystemsBin) {
    for (const char* path : {"$RECYCLE.BIN/S-1-5-21-1004/$RAB12CD.jpg", "$Recycle.Bin/S-1-5-18/$R0.jpg",
                             "RECYCLER/S-1-5-21/Dc1.jpg", "Pictures/wedding.jpg"}) {
        folder.write(path, "the wedding");
    }
    const Report report = scan();
    // With three of the four copies skipped, the last has no partner left and forms no group.
    // Skipping by policy does not make the report incomplete.
    EXPECT_THAT(report.groups, ::testing::IsEmpty());
    EXPECT_EQ(report.skipped_by_policy, 3);
    EXPECT_TRUE(report.complete());
}

TEST_F(Plan, HoldsExactly10000FilesAndStopsAtTheFirstSetThatDoesNotFit) {
    makeSet("a", 6000);
    makeSet("bb", 4000);
    const Report full = scan();
    EXPECT_TRUE(full.complete());
    EXPECT_THAT(full.groups, SizeIs(2));

    // The second set now has 4,001 files, and 6,000 + 4,001 is one too many, so it is dropped
    // whole. The set of two made next would still fit, but the scan has stopped by then.
    folder.write("one more", "bb");
    makeSet("ccc", 2);
    const Report cut = scan();
    EXPECT_THAT(cut.groups, SizeIs(1));
    EXPECT_THAT(cut.issues,
                ElementsAre(FieldsAre("scan", "Result exceeds 10000 matching files; narrow your folders")));
}

TEST_F(Plan, MarksAHardLinkOfTheKeeperAsItsStorageAndLeavesOutItsViews) {
    REQUIRE_ROOT_MOUNTS();
    const auto disk = testing::Mount::volume(folder.makeFolder("disk"));
    const std::string file = folder.write("disk/data/a", "the same");
    fs::create_hard_link(file, folder / "disk/data/b");
    // The overlay shows the files of disk/data a second time under view. Its work folder must
    // share a file system with the upper one, so both are on disk.
    const auto view = testing::Mount::overlay(folder.makeFolder("lower"), folder / "disk/data",
                                              folder.makeFolder("disk/work"), folder.makeFolder("view"));
    // A real copy has storage of its own, unlike the hard link.
    ASSERT_EQ(testing::runProgram({"cp", "-a", file, folder.makeFolder("other") + "/a"}).status, 0);

    const Report report = scan();
    ASSERT_THAT(report.groups, SizeIs(1));
    EXPECT_EQ(report.groups[0].keeper.path, file);
    std::vector<std::pair<std::string, bool>> candidates;
    for (const FileEvidence& candidate : report.groups[0].candidates) {
        candidates.emplace_back(candidate.path.substr(folder.path().size()),
                                candidate.same_storage_as_keeper);
    }
    EXPECT_THAT(candidates, ElementsAre(std::pair("/disk/data/b", true), std::pair("/other/a", false)));
}

TEST_F(Plan, IsIncompleteWhenARootChangesDuringTheScan) {
    const Folders roots{folder.makeFolder("stays"), folder.makeFolder("moves")};
    // Reading this sparse pair holds the scan up until the files are cut short.
    const Folders brakes{folder.write("stays/a", ""), folder.write("stays/b", "")};
    for (const std::string& brake : brakes) {
        fs::resize_file(brake, 1ULL << 38);
    }
    // The watch must exist before the scan starts, or the first read could go unnoticed.
    const Descriptor events(inotify_init1(IN_CLOEXEC));
    if (inotify_add_watch(events.get(), brakes[0].c_str(), IN_ACCESS) < 0) {
        GTEST_SKIP() << "The file cannot be watched.";
    }
    auto report =
        std::async(std::launch::async, [&] { return Scope::create(roots, {}).value().scan().value(); });

    std::array<char, sizeof(inotify_event)> event{};
    // Blocks until the scan reads the first brake, by which time the roots have been accepted. A
    // watch on a file itself yields an event without a name, so the bare struct is all there is to
    // read.
    EXPECT_EQ(events.read_fully(event), event.size());
    // The rename has to come before the brakes are released; otherwise the scan could finish first
    // and see no change.
    fs::rename(roots[1], folder / "moved");
    for (const std::string& brake : brakes) {
        fs::resize_file(brake, 0);
    }
    const std::vector<Issue> issues = report.get().issues;
    ASSERT_FALSE(issues.empty());
    // The last issue is the one compared, as the shortened files may have added others before it.
    EXPECT_THAT(issues.back(),
                FieldsAre(roots[1], "Allowed folder changed during scan; results are incomplete"));
}

TEST(PlanJson, IsRefusedAbove8000000BytesInEitherLayout) {
    for (const Layout layout : {Layout::Compact, Layout::Indented}) {
        Report report{.roots = {""}};
        // Measures the JSON with an empty root and fills the rest with a letter that takes one
        // byte in both layouts, which lands exactly on 8,000,000. One more letter is refused.
        report.roots[0].resize(8'000'000 - plan_json(report, layout).value().size(), 'r');
        EXPECT_EQ(plan_json(report, layout).value_or("").size(), 8'000'000);
        report.roots[0] += 'r';
        EXPECT_EQ(plan_json(report, layout), std::unexpected("Result exceeds 8 MB; narrow your folders"));
    }
}

} // namespace
} // namespace korvane::agent
