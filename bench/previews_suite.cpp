// The previews, in their real windows with the software renderer.
#include "measure.h"
#include "suites.h"

#include "previews/file_preview.h"
#include "previews/table/csv_parser.h"
#include "style/look.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

#include <QApplication>

#include <filesystem>
#include <limits>

namespace korvane::bench {
namespace {

using platform::FilePath;
using testing::TempFolder;

/// More rows and columns than are shown, and every field longer than its cell.
std::string fullTable(std::size_t bytes) {
    std::string text;
    // The length is checked before each field, so the text runs over the size asked for by up to
    // one field.
    for (int field = 1; text.size() < bytes; ++field) {
        for (int word = 0; word < 36; ++word) {
            // Yields changing numbers of up to five digits without a random generator: the first
            // is 1 * 7919 % 90,001 = 7919. At 2 MB there are some 9,500 fields, so the product
            // stays near 75 million, well within an int.
            text += std::to_string(field * 7919 % (word + 90'001)) + ' ';
        }
        // Ends a row after 25 fields, one more than the 24 columns of the grid.
        text += field % 25 == 0 ? '\n' : ',';
    }
    return text;
}

/// Four rows of 24 fields, each one character that carries 3,800 combining acute accents: 730 KB.
std::string accentedTable() {
    std::string field = "a";
    for (int accent = 0; accent < 3'800; ++accent) {
        // The accent U+0301 takes two bytes in UTF-8. A field is thus 7,601 bytes long, and 96 of
        // them with their separators make 729,792.
        field += "\xCC\x81";
    }
    std::string text;
    for (int cell = 1; cell <= 96; ++cell) {
        text += field + (cell % 24 == 0 ? '\n' : ',');
    }
    return text;
}

void measureReading(const TempFolder& folder) {
    const std::string text = fullTable(2'000'000);
    const FilePath small(folder.write("small.csv", text));
    const FilePath huge(folder.write("huge.csv", text));
    // Lengthens the file with zeros behind the same table. Both files start alike, so a reader
    // that stops at its row limit should take equally long for each.
    std::filesystem::resize_file(huge.bytes(), 10'000'000'000);

    const auto reading = [](const FilePath& file) {
        // Keeps a reference, so both paths must outlive the measurement. The check proves that
        // each reading ended at the row limit and not at the end of the file.
        return [&file] { require(previews::read(file).value().reachedRowLimit, "the table is full"); };
    };
    const auto seconds = bestOfEach(15, {reading(small), reading(huge)});
    print("reading a CSV file of 2 MB", seconds[0] * 1000, "ms");
    printAtMost("reading one of 10 GB against that", seconds[1] / seconds[0], 1.2, "x");
}

/// The main thread's milliseconds from the request until the file has been drawn.
double costOfShowing(previews::FilePreview& preview, const FilePath& file) {
    // Counts processor time of this thread only. Waiting for events costs nothing, and work on
    // other threads is left out.
    const double before = threadSeconds();
    preview.show(file);
    QQuickWindow* window = file.extension() == "csv" ? preview.tableWindow() : preview.panel();
    const auto* model = window->property("model").value<previews::PreviewModel*>();
    bool drawn = false;
    // Ends the connection when the function returns. The window lives on in the preview, and a
    // later frame would otherwise call a function whose variables are gone.
    const QObject context;
    // A frame that is swapped while the model still loads does not count, as the contents are not
    // in it yet.
    QObject::connect(window, &QQuickWindow::frameSwapped, &context, [&] { drawn = !model->isLoading(); });
    while (!drawn) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    require(model->errorMessage().isEmpty(), "the file is read");
    return (threadSeconds() - before) * 1000;
}

void measureWindows(const TempFolder& folder) {
    testing::RecordingWorkspace workspace;
    previews::FilePreview preview(workspace);
    // Has to come first: the cost of making the window falls on this file of a single cell, and so
    // stays out of the figures below.
    print("making the table window, once", costOfShowing(preview, FilePath(folder.write("one.csv", "1"))),
          "ms");

    const auto leastCost = [&](std::string_view name) {
        // The name decides both the contents and, through its extension, the window: "long.txt"
        // holds the same text as "full.csv" but opens in the panel.
        const FilePath file(
            folder.write(name, name == "accents.csv" ? accentedTable() : fullTable(2'000'000)));
        double least = std::numeric_limits<double>::max();
        for (int run = 0; run < 5; ++run) {
            // Other load on the machine can only add to a run, so the least of five is closest to
            // the true cost.
            least = std::min(least, costOfShowing(preview, file));
        }
        return least;
    };
    printAtMost("main thread for the full 160 x 24 grid", leastCost("full.csv"), 100, "ms");
    printAtMost("main thread for 96 cells of a letter and 3,800 accents", leastCost("accents.csv"), 100,
                "ms");
    print("main thread for a long text in the panel", leastCost("long.txt"), "ms");
}

} // namespace

void previewsSuite() {
    const testing::TempHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    int argumentCount = 0;
    const QApplication application(argumentCount, nullptr);
    style::applyLook();
    muteWindowRaises();

    // The temporary home also serves as the folder for the files of both measurements.
    measureReading(home);
    measureWindows(home);
}

} // namespace korvane::bench
