/*
 * Checks how photos are grouped by visual distance, first with made-up distances given to
 * clusterPhotos and then with real image files given to similarPhotoGroups. Paths become
 * MatchFiles numbered by position, a callback supplies the distances or failures, and the outcome
 * is compared as short text. Some inputs are run with several thread counts, and the outcome must
 * not depend on the count. The OperationControl passed in carries progress out and cancellation
 * in, and a cancelled run must give no groups.
 */
#include "model/similar_photos.h"

#include "model/photo_clusters.h"
#include "platform/prints/feature_print.h"
#include "support/pictures.h"
#include "support/qt_testing.h"

#include <atomic>
#include <cmath>
#include <map>
#include <thread>

using namespace Qt::StringLiterals;

namespace korvane::model {
namespace {

using ::testing::ElementsAre;
using testing::encoded;
using ::testing::IsEmpty;
using testing::scene;
using Names = std::vector<std::string>;

std::vector<MatchFile> filesAt(const Names& paths) {
    std::vector<MatchFile> files;
    for (const std::string& path : paths) {
        // The size is read before the file is added, so ids run 0, 1, 2 in the order of the paths.
        // Paths that repeat, as in the thread tests, still get ids of their own.
        files.push_back({files.size(), FilePath(path)});
    }
    return files;
}

/// The groups as the names of their files: "a b | c d".
std::string outline(const PhotoGroups& result) {
    std::string text;
    for (const MatchGroup& group : result.groups) {
        for (const MatchFile& file : group.files) {
            text.append(file.url.name()).append(" ");
        }
        text += "| ";
    }
    // Two groups give "a b | c d | " at this point, and cutting three characters removes the last
    // separator. No groups give the empty text.
    return text.empty() ? text : text.substr(0, text.size() - 3);
}

std::vector<QString> issuesOf(const PhotoGroups& result) {
    std::vector<QString> lines;
    for (const FileIssue& issue : result.issues) {
        lines.push_back(issue.path.nameText() + u": "_s + issue.reason);
    }
    return lines;
}

/// Clusters the photos a, b, c and d. A pair that is not listed is far apart, and a negative distance fails.
PhotoGroups cluster(const std::map<std::string, float>& distances, std::size_t threads = 1) {
    const Names names{"a", "b", "c", "d"};
    const auto distance = [&](std::size_t photo, std::size_t member) -> platform::Result<float> {
        // The key names the member first: c compared with a looks up "ac". A call with the two
        // exchanged would look up "ca", find nothing and count as far apart.
        const auto listed = distances.find(names[member] + names[photo]);
        if (listed != distances.end() && listed->second < 0) {
            return platform::failure(u"No."_s);
        }
        return listed == distances.end() ? 1 : listed->second;
    };
    OperationControl operation;
    return clusterPhotos(filesAt(names), distance, operation, 0, threads);
}

PhotoGroups group(const Names& paths, OperationControl& operation) {
    std::vector<MatchGroup> scanned;
    for (const MatchFile& file : filesAt(paths)) {
        // Each file stands in a scanned group of its own, so the scan itself says nothing about
        // which photos belong together.
        scanned.push_back({file.id, file.url.nameText(), {file}});
    }
    return similarPhotoGroups(MatchGroups(scanned), operation);
}

PhotoGroups group(const Names& paths) {
    OperationControl operation;
    return group(paths, operation);
}

TEST(PhotoClusters, APhotoJoinsTheFirstClusterThatIsCloseInFull) {
    constexpr float limit = platform::FeaturePrint::sameness;
    // The smallest float above the limit, so the cases below tell "at most the limit" from "less
    // than the limit".
    const float justOver = std::nextafter(limit, 1.0F);
    for (const std::size_t threads : {1, 3}) {
        EXPECT_EQ(outline(cluster({}, threads)), "");
        // c is close to a but not to b, so it cannot join them, and a photo left alone makes no
        // group.
        EXPECT_EQ(outline(cluster({{"ab", 0.3F}, {"ac", 0.3F}, {"bc", justOver}}, threads)), "a b");
        EXPECT_EQ(outline(cluster({{"ab", limit}, {"ac", limit}, {"bc", limit}}, threads)), "a b c");
        // c is turned away by b and starts a cluster of its own, which d then joins. d is not
        // listed with a, so the first cluster does not take it.
        EXPECT_EQ(outline(cluster({{"ab", 0}, {"ac", limit}, {"bc", justOver}, {"cd", 0}}, threads)),
                  "a b | c d");
        // The first close cluster wins, not the closest: c joins a at 0.3 although b, in the
        // second cluster, is at 0.
        EXPECT_EQ(outline(cluster({{"ac", 0.3F}, {"bc", 0}}, threads)), "a c");
    }
}

TEST(PhotoClusters, AFailedComparisonIsAnIssueAndTheNextClusterIsTried) {
    for (const std::size_t threads : {1, 3}) {
        // A comparison that one thread would not make, after b has turned d away, leaves no issue.
        const PhotoGroups result = cluster({{"ac", -1}, {"bc", 0}, {"cd", -1}}, threads);
        // c fails against a, which is the one issue, and then joins b at distance 0. d is far from
        // both a and b, so it stays alone.
        EXPECT_EQ(outline(result), "b c");
        EXPECT_THAT(issuesOf(result),
                    ElementsAre(u"c: Couldn’t compare this image with another photo: No."_s));
    }
}

// Many photos and many clusters, so that batches end inside clusters and span several.
TEST(PhotoClusters, ThreadsFindWhatOneThreadFinds) {
    const auto files = filesAt(Names(300, "/p"));
    const auto distance = [](std::size_t photo, std::size_t member) -> platform::Result<float> {
        // The result depends on the pair alone, so it is the same whichever thread asks and in
        // whatever order. A remainder of 0 makes the comparison fail.
        const std::size_t mixed = (photo * 7919 + member * 104729) % 97;
        if (mixed == 0) {
            return platform::failure(u"No."_s);
        }
        // Photos 11 and 0 both leave 0 when divided by 11, but their mixed value is 87,109 % 97 =
        // 3, so they are far apart. Photos 22 and 0 give 6 and are close. Clusters therefore turn
        // away some photos of their own kind.
        return photo % 11 == member % 11 && mixed > 5 ? 0.2F : 0.9F;
    };
    std::vector<std::pair<std::vector<std::size_t>, std::size_t>> outcomes;
    for (const std::size_t threads : {1, 2, 8}) {
        OperationControl operation;
        const PhotoGroups result = clusterPhotos(files, distance, operation, 0, threads);
        std::vector<std::size_t> members;
        for (const MatchGroup& group : result.groups) {
            std::ranges::transform(group.files, std::back_inserter(members), &MatchFile::id);
            // Ids end at 299, so 300 marks the end of a group. Without it, the groups {1, 2} {3,
            // 4} and {1, 2, 3, 4} would look the same.
            members.push_back(files.size());
        }
        outcomes.emplace_back(members, result.issues.size());
    }
    // These two checks keep the comparison below from passing on results with hardly any groups or
    // no issues.
    EXPECT_GT(outcomes[0].first.size(), 22);
    EXPECT_GT(outcomes[0].second, 0);
    EXPECT_EQ(outcomes[1], outcomes[0]);
    EXPECT_EQ(outcomes[2], outcomes[0]);
}

TEST(PhotoClusters, FilesGoByPathTextAndGroupsByNaturalName) {
    const auto files = filesAt({"/b/1", "/a/IMG_10.jpg", "/z/2", "/y/IMG_2.jpg", "/a/b/3", "/a-b/IMG_2.jpg"});
    OperationControl operation;
    const auto inPairs = [](std::size_t photo, std::size_t member) {
        // Whole-number division pairs photos 0 and 1, 2 and 3, 4 and 5.
        return photo / 2 == member / 2 ? 0.0F : 1.0F;
    };
    const PhotoGroups result = clusterPhotos(files, inPairs, operation, 0);
    // Within a group '-' sorts before '/', so "/a-b/IMG_2.jpg" comes before "/a/b/3". Among the
    // groups 2 comes before 10, and of the two named IMG_2.jpg the one with the earlier photos
    // stays first.
    ASSERT_EQ(outline(result), "IMG_2.jpg 2 | IMG_2.jpg 3 | IMG_10.jpg 1");
    // A group takes its id and name from its first file after sorting, here file 5, not from the
    // photo that began the cluster.
    EXPECT_EQ(result.groups[1].id, 5);
    EXPECT_EQ(result.groups[1].name, u"IMG_2.jpg"_s);
}

TEST(PhotoClusters, ProgressCarriesOnAndCancellingStopsAtOnce) {
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    OperationControl operation(
        [&](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    int comparisons = 0;
    const auto cancelAtSecond = [&](std::size_t, std::size_t) {
        if (++comparisons == 2) {
            operation.cancel();
        }
        return 0.0F;
    };
    const PhotoGroups result = clusterPhotos(filesAt({"a", "b", "c", "d"}), cancelAtSecond, operation, 5);
    EXPECT_TRUE(result.cancelled);
    EXPECT_THAT(result.groups, IsEmpty());
    EXPECT_EQ(comparisons, 2);
    // Five steps count as done beforehand, and four photos make 4 * 3 / 2 = 6 pairs, which fits
    // the total of 11. The comparison that cancels is not reported.
    EXPECT_THAT(reports, ElementsAre(std::pair(6, 11)));
}

TEST(PhotoClusters, CancellingStopsTheThreadsSoon) {
    OperationControl operation;
    std::atomic<int> comparisons = 0;
    const auto slowAndClose = [&](std::size_t, std::size_t) {
        // The atomic increment gives each call its own number, so exactly one call cancels.
        if (++comparisons == 100) {
            operation.cancel();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0.0F;
    };
    const PhotoGroups result = clusterPhotos(filesAt(Names(200, "/p")), slowAndClose, operation, 0, 4);
    EXPECT_TRUE(result.cancelled);
    EXPECT_THAT(result.groups, IsEmpty());
    EXPECT_LT(comparisons, 200); // One batch at most after the cancellation.
}

TEST(SimilarPhotos, GroupsRealFilesAndReportsThoseThatShowNothing) {
    const testing::TempFolder folder;
    const std::string jpeg = encoded(scene(1), "jpeg");
    const PhotoGroups result = group({
        folder.write("a.JPG", jpeg),
        folder.write("cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
        folder.write("other.png", encoded(scene(2), "png")),
        folder.write("dot.png", encoded(scene(2, {1, 1}), "png")),
        folder.write("no-extension", jpeg),
        folder.write("unknown.dat", jpeg),
        folder.write("b.webp", encoded(scene(1, {320, 240}), "webp")),
    });
    // no-extension and unknown.dat hold the same bytes as a.JPG but appear neither here nor among
    // the issues: the name decides whether a file is looked at.
    EXPECT_EQ(outline(result), "a.JPG b.webp");
    EXPECT_THAT(issuesOf(result),
                ElementsAre(u"cut.jpg: Couldn’t analyze this image: The image is damaged or incomplete."_s,
                            u"dot.png: Vision could not create a visual feature for this image."_s));
    EXPECT_FALSE(result.cancelled);
    EXPECT_THAT(group({folder / "unknown.dat"}).issues, IsEmpty());
}

TEST(SimilarPhotos, ReviewsAtMostThreeThousandImages) {
    const testing::TempFolder folder;
    // A missing image gives one issue, so the number of issues shows how many images were tried.
    // The text file added next does not count towards the limit.
    Names paths(3000, folder / "missing.jpg");
    paths.push_back(folder / "notes.txt");
    EXPECT_EQ(group(paths).issues.size(), 3000);

    paths.push_back(folder / "one-more.png");
    EXPECT_THAT(
        issuesOf(group(paths)),
        ElementsAre(u"Selected folders: This scan contains 3,001 images. Similar-photo review is limited "
                    "to 3,000 images at a time; choose a narrower folder set."_s));
}

TEST(SimilarPhotos, CancellingDuringTheAnalysisGivesNoGroups) {
    const testing::TempFolder folder;
    OperationControl operation([&](std::size_t done, std::size_t total) {
        // A second report after the cancellation would be 2 of 50 and fail here.
        EXPECT_EQ(std::pair(done, total), std::pair(1UZ, 50UZ));
        operation.cancel();
    });
    const PhotoGroups result = group(Names(50, folder.write("a.jpg", encoded(scene(1), "jpeg"))), operation);
    EXPECT_TRUE(result.cancelled);
    EXPECT_THAT(result.groups, IsEmpty());
}

} // namespace
} // namespace korvane::model
