// What pictures that ask for far more than they hold cost a scan, beside what real photographs cost.
#include "measure.h"
#include "photos.h"
#include "session.h"
#include "suites.h"

#include "platform/images/image_decoder.h"
#include "support/crafted_pictures.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

#include "previews/file_preview.h"
#include "previews/panel/panel_model.h"
#include "style/look.h"
#include "support/process.h"
#include "support/scripted_desktop.h"

#include <QApplication>
#include <QQuickWindow>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

namespace korvane::bench {
namespace {

using testing::TempFolder;

// Time and peak come from one and the same run, so they can be read together.
struct Cost {
    double seconds = 0;
    double peakBytes = 0;
    std::string result; ///< The groups found, or the first reason given for a file.
};

Cost costOf(const Work& work) {
    Cost cost;
    const auto start = std::chrono::steady_clock::now();
    // This call runs the work, so the time also includes whatever taking the peak adds to it.
    cost.peakBytes = peakMemoryWithHelpersOf(work);
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return cost;
}

// The session is made inside the measured work, so its model and home count towards the cost. The
// result goes through a variable outside, because the cost itself exists only once the work is
// done.
Cost scanCost(const std::string& folder) {
    std::string result;
    Cost cost = costOf([&] {
        Session session;
        session.startScan(folder, /*sameName=*/false, /*similarPhotos=*/true);
        session.settle();
        require(session.model.phase() == model::FinderModel::Phase::ready, "the scan ends");
        const auto& issues = session.model.issues();
        // A refused file is a result here and not a failure, as long as the scan gets ready.
        // Refusals take the place of the number of groups, and only the first reason is shown.
        result = issues.empty()
                     ? std::to_string(session.model.groups().size()) + " groups"
                     : std::to_string(issues.size()) + " refused: " + issues.front().reason.toStdString();
    });
    cost.result = result;
    return cost;
}

void printCost(const std::string& what, const Cost& cost) {
    print(what + ": peak memory", cost.peakBytes / 1e6, "MB");
    print("  time", cost.seconds, "s");
    std::cout << "  result: " << cost.result << std::endl;
}

/// What a file that no count before its decode can refuse may cost, with the helpers.
void printBounded(const std::string& what, const Cost& cost) {
    // Counted in MiB of 1,048,576 bytes, whereas printCost divides by a million: the limit of 320
    // is about 336 MB.
    printAtMost(what + ": peak memory with helpers", cost.peakBytes / (1 << 20), 320, "MiB");
    printAtMost("  time", cost.seconds, 5, "s");
    std::cout << "  result: " << cost.result << std::endl;
}

/// Each alone, and four copies in one scan.
void measureOutgrowing() {
    for (const testing::CraftedPicture& picture : testing::picturesThatOutgrowTheirReaders()) {
        // The hole counts towards the size, so this tells the length of the file and not just the
        // bytes that the picture carries.
        const std::string size = std::to_string((picture.bytes.size() + picture.holeBytes) / 1000) + " KB";
        const TempFolder alone;
        testing::writeCrafted(alone, picture);
        printBounded(picture.name + " (" + size + ")", scanCost(alone.path()));
        // Four copies have to keep to the same limits as one, so the cost must not grow with the
        // number of such files. The digit in front keeps their names apart.
        const TempFolder four;
        for (int copy = 0; copy < 4; ++copy) {
            testing::writeCrafted(four,
                                  {std::to_string(copy) + picture.name, picture.bytes, picture.holeBytes});
        }
        printBounded("  4 of them in one scan", scanCost(four.path()));
    }
}

/// The processes that this one started which used a processor in the next second.
int busyHelpers() {
    // Only processes that exist now are compared. One that starts during the second is not
    // counted.
    std::map<pid_t, long> before;
    for (const pid_t child : testing::childProcesses()) {
        before[child] = testing::processorTicks(child);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A process counts as busy if its processor time grew at all, however little.
    return static_cast<int>(std::ranges::count_if(
        before, [](const auto& child) { return testing::processorTicks(child.first) > child.second; }));
}

/// Quick Look on each document for 3 s, and 5 s after it closes.
void measureDocuments() {
    testing::RecordingWorkspace workspace;
    previews::FilePreview preview(workspace);
    // All documents go through the same preview, one after the other, each from a folder of its
    // own that lasts until its processes have been counted.
    for (const testing::CraftedPicture& document : testing::hostileDocuments()) {
        const TempFolder folder;
        const platform::FilePath file(testing::writeCrafted(folder, document));
        Cost cost = costOf([&] {
            preview.show(file);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (std::chrono::steady_clock::now() < until) {
                // Does not wait for events: a document that never finishes might send none, and
                // the loop still has to end after 3 s.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
        });
        // Read before the panel closes, so that it tells what was on show at the end of the 3 s.
        const auto* model = preview.panel()->property("model").value<previews::PanelModel*>();
        const std::string shown = model->isLoading()    ? "still drawing"
                                  : model->hasPicture() ? "a picture"
                                                        : "no picture";
        preview.panel()->close();
        // The events must go on being handled after the close. Sleeping instead would hold up
        // whatever the preview still has to do on this thread to stop its work.
        const auto closed = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < closed) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        const std::string size = std::to_string(document.bytes.size() / 1000) + " KB";
        printAtMost(document.name + " (" + size + ") shown for 3 s: peak memory with helpers",
                    cost.peakBytes / (1 << 20), 512, "MiB");
        std::cout << "  after 3 s: " << shown << std::endl;
        // The count itself takes a second, so it covers the sixth second after the close.
        printAtMost("  processes busy 5 s after it closed", busyHelpers(), 0, "");
    }
}

void measureCrafted() {
    // Each picture is scanned alone, so that its cost cannot hide behind that of another.
    for (const testing::CraftedPicture& picture : testing::hostilePictures()) {
        const TempFolder folder;
        folder.write(picture.name, picture.bytes);
        printCost(picture.name + " (" + std::to_string(picture.bytes.size() / 1000) + " KB)",
                  scanCost(folder.path()));
    }
    {
        // Read, but only the Exif data is kept of its markers.
        const TempFolder folder;
        std::string jpeg = testing::encoded(testing::scene(1), "jpeg");
        std::string markers;
        for (int marker = 0; marker < 2'000; ++marker) {
            // An APP1 segment of the greatest length. The length field counts its own two bytes,
            // which leaves 65,533 for the content. With the marker, a segment takes 65,537 bytes,
            // and 2,000 of them 131 MB.
            markers += "\xff\xe1\xff\xff" + std::string(0xffff - 2, '\0');
        }
        // Goes in behind the two bytes of the start marker, with which a JPEG has to begin.
        folder.write("metadata.jpg", jpeg.insert(2, markers));
        printCost("a JPEG behind 2,000 metadata markers (131 MB)", scanCost(folder.path()));
    }
    const TempFolder folder;
    const std::string arithmetic = testing::arithmeticJpeg(65'500);
    for (int copy = 0; copy < 20; ++copy) {
        folder.write("arithmetic-" + std::to_string(copy) + ".jpg", arithmetic);
    }
    printCost("20 arithmetic-coded JPEGs of 125 bytes", scanCost(folder.path()));
}

void measureLarge() {
    const TempFolder folder;
    std::vector<platform::FilePath> files;
    // 6,240 x 4,160 is 25,958,400 pixels, the 26 megapixels of the label.
    const std::string tiff = testing::flatTiff(6'240, 4'160, 64, 3);
    for (int copy = 0; copy < 8; ++copy) {
        files.emplace_back(folder.write("large-" + std::to_string(copy) + ".tiff", tiff));
    }
    printCost("8 TIFFs of 26 megapixels, scanned", scanCost(folder.path()));

    // Atomic, because eight threads add to it.
    std::atomic<int> decoded = 0;
    Cost atOnce = costOf([&] {
        // The threads are joined when this list goes out of scope at the end of the work. So time
        // and peak cover every decode, and the count is final before it is read.
        std::vector<std::jthread> threads;
        for (const platform::FilePath& file : files) {
            threads.emplace_back([&, file] { decoded += platform::decodeImage(file, 240) ? 1 : 0; });
        }
    });
    // A decode that fails only lowers this number. The figures are printed all the same.
    atOnce.result = std::to_string(decoded) + " of 8 decoded";
    printCost("  the same 8 decoded at once on 8 threads", atOnce);
}

void measurePhotographs() {
    const TempFolder folder;
    std::vector<std::string> installed = photographPaths(PhotoSet::tuning);
    std::ranges::copy(photographPaths(PhotoSet::heldOut), std::back_inserter(installed));
    // Also guards the remainder below, which would divide by zero for an empty list.
    require(!installed.empty(), "photographs are installed");
    for (std::size_t copy = 0; copy < 1000; ++copy) {
        // Goes round the installed photographs until there are a thousand files. With 40
        // installed, files 0, 40 and 80 would be the same photograph, and each would occur 25
        // times.
        std::filesystem::copy_file(installed[copy % installed.size()],
                                   folder.path() + "/" + std::to_string(copy) + ".jpg");
    }
    printCost("1,000 real photographs (" + std::to_string(installed.size()) + " installed, copied)",
              scanCost(folder.path()));

    const TempFolder large;
    const QImage photo = photographs(PhotoSet::tuning)
                             .front()
                             .scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The same picture at two qualities makes two files that differ in their bytes, so they can be
    // matched only by what they show.
    large.write("photo.jpg", testing::encoded(photo, "jpeg", 92));
    large.write("photo-again.jpg", testing::encoded(photo, "jpeg", 80));
    printCost("2 JPEGs of 24 megapixels", scanCost(large.path()));
}

} // namespace

void pictureBudgetSuite() {
    const testing::TempHome home;
    int argumentCount = 0;
    // Both variables have to be set before the application and its first window exist, since Qt
    // reads them when it starts these up.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    const QApplication application(argumentCount, nullptr);
    style::applyLook();
    muteWindowRaises();
    measureOutgrowing();
    measureDocuments();
    measureCrafted();
    measureLarge();
    measurePhotographs();
}

} // namespace korvane::bench
