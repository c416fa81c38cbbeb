// What the scan for similar photos costs in time and memory.
#include "measure.h"
#include "photos.h"
#include "suites.h"

#include "model/photo_clusters.h"
#include "platform/images/readers.h"
#include "platform/prints/feature_print.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

#include <QCoreApplication>

#include <sched.h>

namespace korvane::bench {
namespace {

using platform::FeaturePrint;
using testing::TempFolder;

constexpr unsigned mostImages = 3000;

/// The threads that the work starts are bound to that core too.
void onOneCore(const Work& work) {
    cpu_set_t all{};
    cpu_set_t one{};
    CPU_SET(sched_getcpu(), &one);
    require(sched_getaffinity(0, sizeof all, &all) == 0 && sched_setaffinity(0, sizeof one, &one) == 0,
            "a thread can be bound to a core");
    work();
    sched_setaffinity(0, sizeof all, &all);
}

void measureGrouping() {
    constexpr QSize size(4000, 3000);
    const TempFolder folder;
    std::vector<std::string> paths;
    for (const QImage& photo : photographs(PhotoSet::tuning)) {
        const std::string jpeg =
            testing::encoded(photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "jpeg", 92);
        for (int copy = 0; copy < 2; ++copy) {
            paths.push_back(folder.write(std::to_string(paths.size()) + ".jpg", jpeg));
        }
    }
    const Work decode = [&] {
        for (const std::string& path : paths) {
            const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                       std::fclose);
            platform::images::PixelBudget budget;
            require(file && platform::images::readJpeg(file.get(), size.width() / 8, budget),
                    "a photo decodes");
        }
    };
    const Work group = [&] {
        require(scanForSimilarPhotos(folder.path()).size() == paths.size() / 2, "every pair is found");
    };

    const auto seconds = bestOfEach(5, {[&] { onOneCore(decode); }, group, [&] { onOneCore(group); }});
    print(std::to_string(paths.size()) + " JPEGs of 12 megapixels: decoding at 1/8", seconds[0] * 1000, "ms");
    printAtMost("  the whole grouping", seconds[1] / seconds[0], 1.2, "x");
    printAtMost("  the whole grouping on one core", seconds[2] / seconds[0], 1.2, "x");
}

void measureClustering() {
    std::vector<FeaturePrint> prints;
    for (unsigned seed = 0; seed < mostImages; ++seed) {
        prints.push_back(FeaturePrint::of(testing::scene(seed, {256, 192})).value());
    }
    const std::vector<model::MatchFile> files(prints.size());
    const auto distance = [&](std::size_t photo, std::size_t member) {
        return prints[photo].distanceTo(prints[member]);
    };
    const double seconds = bestOf(3, [&] {
        model::OperationControl operation([](std::size_t, std::size_t) {});
        require(model::clusterPhotos(files, distance, operation, 0).groups.empty(),
                "unlike pictures stay apart");
    });
    printAtMost("Clustering 3,000 unlike prints", seconds * 1000, 1000, "ms");
}

void measureMemory() {
    const TempFolder folder;
    for (unsigned seed = 0; seed < mostImages; ++seed) {
        folder.write(std::to_string(seed) + ".jpg", testing::encoded(testing::scene(seed), "jpeg"));
    }
    const double peak = peakMemoryOf([&] { std::ignore = scanForSimilarPhotos(folder.path()); });
    print("The size of a print", (sizeof(FeaturePrint) + sizeof(platform::prints::Detail)) / 1000.0, "KB");
    print("  peak memory of a scan, for each of 3,000 images", peak / mostImages / 1000, "KB");
}

} // namespace

void photoSpeedSuite() {
    const testing::TempHome home;
    int argumentCount = 0;
    const QCoreApplication application(argumentCount, nullptr);
    measureMemory(); // First, while the heap has nothing to spare that would hide growth.
    measureGrouping();
    measureClustering();
}

} // namespace korvane::bench
