// What the scan for similar photos costs in time and memory.
#include "measure.h"
#include "photos.h"
#include "suites.h"

#include "model/photo_clusters.h"
#include "platform/images/readers.h"
#include "platform/prints/feature_print.h"
#include "platform/threads/cores.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <sched.h>

#include <thread>

namespace korvane::bench {
namespace {

using platform::FeaturePrint;
using testing::TempFolder;

// The printed labels spell this number out as 3,000, so they have to change with it. It must not
// fall below 1,000, the longest part that is taken from the prints.
constexpr unsigned mostImages = 3000;

/// The threads that the work starts are bound to that core too.
void onOneCore(const Work& work) {
    cpu_set_t all{};
    cpu_set_t one{};
    // The core that the thread runs on at this moment is surely one that it may use.
    CPU_SET(sched_getcpu(), &one);
    // The order matters: the old set of cores is read before it is narrowed. The other way round,
    // the last line would put back a single core.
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
        // Encoded once and written twice, so each photo has exactly one partner, with equal bytes.
        // The number of groups to expect is therefore half the number of files.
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
            // The width asked for is 4000 / 8 = 500. The budget is made anew for each file, so
            // that what one photo uses up is not missing for the next.
            platform::images::DecodeBudget budget(size.width() / 8);
            require(file && platform::images::readJpeg(file.get(), size.width() / 8, budget),
                    "a photo decodes");
        }
    };
    const Work group = [&] {
        require(scanForSimilarPhotos(folder.path()).size() == paths.size() / 2, "every pair is found");
    };

    // The results come in the order of the list: decoding on one core, the scan on all cores, the
    // scan on one core. If decoding takes 2 s, either scan may take 2.4 s.
    const auto seconds = bestOfEach(5, {[&] { onOneCore(decode); }, group, [&] { onOneCore(group); }});
    print(std::to_string(paths.size()) + " JPEGs of 12 megapixels: decoding at 1/8", seconds[0] * 1000, "ms");
    printAtMost("  the whole grouping", seconds[1] / seconds[0], 1.2, "x");
    printAtMost("  the whole grouping on one core", seconds[2] / seconds[0], 1.2, "x");
}

// Times the comparisons alone: the prints are made before the clock starts. Unlike pictures form
// no group, so this is the cost of finding nothing.
void measureClustering() {
    std::vector<FeaturePrint> prints;
    for (unsigned seed = 0; seed < mostImages; ++seed) {
        prints.push_back(FeaturePrint::of(testing::scene(seed, {256, 192})).value());
    }
    // The files stay blank. Distances are asked for by index into the prints, and the check looks
    // only at whether any group was found.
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

/// What the scan took for these on the machine before the comparisons were bounded and shared out, in
/// seconds.
struct Before {
    // Each figure is divided by 8 to give the limit for the same number of images, so 544 s for
    // three thousand allows 68 s.
    double thousand;
    double threeThousand;
};

/// A frame of a burst: the photograph, shifted by less than a point and with a grain of its own.
QImage burstFrame(const QImage& photo, unsigned seed) {
    // The seed alone decides shift and grain, so a frame comes out the same in every run.
    QRandomGenerator random(seed);
    QImage frame(512, 384, QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shift lies between -0.5 and 0.5 in each direction, at twice the final size. It is
    // therefore at most a quarter of a pixel in the picture that is returned.
    painter.drawImage(QRectF(random.generateDouble() - 0.5, random.generateDouble() - 0.5, 512, 384), photo);
    // The painter has to let go of the frame before its lines are changed directly below.
    painter.end();
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            // The upper bound is exclusive, so the grain runs from -3 to 3. One value serves all
            // three colours, which changes the brightness of a pixel and hardly its hue.
            const int grain = random.bounded(-3, 4);
            // Without the clamp a bright tone would wrap round to a dark one: 254 + 3 is 257, of
            // which qRgb keeps the low eight bits, 1.
            const auto shifted = [&](int tone) { return std::clamp(tone + grain, 0, 255); };
            line[x] = qRgb(shifted(qRed(line[x])), shifted(qGreen(line[x])), shifted(qBlue(line[x])));
        }
    }
    return frame.scaled(256, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// A file for each print, each with its own number.
std::vector<model::MatchFile> filesOf(std::span<const FeaturePrint> prints) {
    std::vector<model::MatchFile> files(prints.size());
    for (std::size_t file = 0; file < files.size(); ++file) {
        // The number is also the index of the print, so the members of two runs can be compared by
        // it.
        files[file].id = file;
    }
    return files;
}

std::vector<std::vector<std::size_t>> membersOf(const model::PhotoGroups& result) {
    std::vector<std::vector<std::size_t>> members;
    for (const model::MatchGroup& group : result.groups) {
        // Adds an empty list and fills it in place. Groups and members keep the order of the
        // result, so two results are equal only if their order is equal too.
        std::ranges::transform(group.files, std::back_inserter(members.emplace_back()),
                               &model::MatchFile::id);
    }
    return members;
}

/// Groups the prints on so many threads, and tells the longest wait for progress, in seconds.
double clusterOn(std::span<const FeaturePrint> prints, std::size_t threads, model::PhotoGroups& result) {
    const std::vector<model::MatchFile> files = filesOf(prints);
    const auto distance = [&](std::size_t photo, std::size_t member) {
        return prints[photo].distanceTo(prints[member]);
    };
    // The clock starts before the grouping, so the time until the first report counts as a wait
    // too.
    auto last = std::chrono::steady_clock::now();
    std::chrono::duration<double> longest{};
    model::OperationControl operation([&](std::size_t, std::size_t) {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max<std::chrono::duration<double>>(longest, now - last);
        last = now;
    });
    result = model::clusterPhotos(files, distance, operation, 0, threads);
    // The stretch from the last report to the return is a wait as well. With reports at 0.1 s and
    // 0.3 s and a return at 0.35 s, the longest is 0.2 s.
    return std::max<std::chrono::duration<double>>(longest, std::chrono::steady_clock::now() - last).count();
}

/// How long a cancellation waits for the grouping to stop, in seconds.
double cancelTime(std::span<const FeaturePrint> prints) {
    const std::vector<model::MatchFile> files(prints.size());
    const auto distance = [&](std::size_t photo, std::size_t member) {
        return prints[photo].distanceTo(prints[member]);
    };
    model::OperationControl operation;
    // Written by the grouping thread and read only after the join, which makes the value visible
    // here without a lock.
    std::chrono::steady_clock::time_point stopped;
    std::jthread grouping([&] {
        require(model::clusterPhotos(files, distance, operation, 0, platform::usableCores()).cancelled,
                "the grouping is cancelled");
        stopped = std::chrono::steady_clock::now();
    });
    // Lets the grouping get under way. The prints must keep it busy for longer than this: a
    // grouping that had already ended would not be cancelled, and the check in the thread would
    // fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto cancelled = std::chrono::steady_clock::now();
    operation.cancel();
    grouping.join();
    return std::chrono::duration<double>(stopped - cancelled).count();
}

// Measures pictures that resemble each other closely, first on a sample with one thread and with
// all, then on a thousand and on all prints. The number of groups is what every size must yield,
// so a speed-up that changes the result fails here.
void measureLookAlikes(const std::string& what, const std::function<QImage(unsigned)>& make, Before before,
                       std::size_t groups) {
    const std::size_t threads = platform::usableCores();
    std::vector<FeaturePrint> prints;
    for (unsigned seed = 0; seed < mostImages; ++seed) {
        prints.push_back(FeaturePrint::of(make(seed)).value());
    }
    // One thread alone would take minutes for the thousand, so it is measured on a sample.
    const std::span sample(prints.data(), 300);
    model::PhotoGroups alone;
    model::PhotoGroups shared;
    const double aloneSeconds = bestOf(1, [&] { std::ignore = clusterOn(sample, 1, alone); });
    const double sharedSeconds = bestOf(1, [&] { std::ignore = clusterOn(sample, threads, shared); });
    // Compares the members and not just the number of groups, since threads could find as many
    // groups with other files in them.
    require(alone.groups.size() == groups && membersOf(alone) == membersOf(shared),
            "the threads find the groups that one finds");
    print("300 " + what + " on one thread", aloneSeconds, "s");
    print("  on " + std::to_string(threads) + " threads, the speed-up", aloneSeconds / sharedSeconds, "x");

    // From here on the shared result is overwritten, which is possible because the comparison with
    // the single thread is done.
    const std::span thousand(prints.data(), 1000);
    const double thousandSeconds = bestOf(1, [&] { std::ignore = clusterOn(thousand, threads, shared); });
    require(shared.groups.size() == groups, "the look-alikes group as made");
    printAtMost("  1,000 on " + std::to_string(threads) + " threads", thousandSeconds, before.thousand / 8,
                "s");
    double longestWait = 0;
    const double seconds = bestOf(1, [&] { longestWait = clusterOn(prints, threads, shared); });
    require(shared.groups.size() == groups, "the look-alikes group as made");
    printAtMost("  3,000 on " + std::to_string(threads) + " threads", seconds, before.threeThousand / 8, "s");
    printAtMost("  the longest wait for progress", longestWait * 1000, 200, "ms");
    // Groups all the prints once more, as a cancelled run has no result to share with the runs
    // above.
    printAtMost("  the wait for a cancellation to be answered", cancelTime(prints) * 1000, 100, "ms");
}

void measureMemory() {
    const TempFolder folder;
    for (unsigned seed = 0; seed < mostImages; ++seed) {
        folder.write(std::to_string(seed) + ".jpg", testing::encoded(testing::scene(seed), "jpeg"));
    }
    // The images are encoded and written before this, so that only the scan counts towards the
    // peak.
    const double peak = peakMemoryOf([&] { std::ignore = scanForSimilarPhotos(folder.path()); });
    print("The size of a print", (sizeof(FeaturePrint) + sizeof(platform::prints::Detail)) / 1000.0, "KB");
    // Spreads the whole peak over the images: 300 MB would be 100 KB for each.
    print("  peak memory of a scan, for each of 3,000 images", peak / mostImages / 1000, "KB");
}

} // namespace

void photoSpeedSuite() {
    const testing::TempHome home;
    int argumentCount = 0;
    qputenv("QT_QPA_PLATFORM", "offscreen"); // Pages need fonts, and fonts an application.
    const QGuiApplication application(argumentCount, nullptr);
    measureMemory(); // First, while the heap has nothing to spare that would hide growth.
    measureGrouping();
    measureClustering();
    // The pages share a layout but differ in their text, so none may be grouped. The frames below
    // show one photograph, so all of them must end up in a single group.
    measureLookAlikes(
        "text pages of one layout",
        [](unsigned seed) {
            return testing::pageOfText(seed).scaledToHeight(FeaturePrint::sourceSide,
                                                            Qt::SmoothTransformation);
        },
        {.thousand = 63, .threeThousand = 544}, 0);
    const QImage photo = photographs(PhotoSet::tuning).front();
    measureLookAlikes(
        "frames of a burst", [&](unsigned seed) { return burstFrame(photo, seed); },
        {.thousand = 52, .threeThousand = 447}, 1);
}

} // namespace korvane::bench
