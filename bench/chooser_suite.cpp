// The folder chooser over a folder of many subfolders, worked with the keyboard and the mouse.
#include "measure.h"
#include "suites.h"

#include "platform/dialogs/chooser_dialog.h"
#include "style/look.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QListView>
#include <QTest>

#include <limits>

namespace korvane::bench {
namespace {

using namespace Qt::StringLiterals;

// Milliseconds for the two actions. Each field keeps its own minimum, so the two may come from
// different runs.
struct Holds {
    double choosingAll;
    double unchoosingAll;
};

/// The main thread's milliseconds for the input and all that follows from it, drawing the dialog included.
double costOf(QWidget& dialog, const Work& input) {
    const double before = threadSeconds();
    input();
    // Handles what the input left in the event queue, so that deferred work is measured too.
    QCoreApplication::processEvents();
    // Draws at once, whereas update() would only queue a paint event that the clock might miss.
    dialog.repaint();
    return (threadSeconds() - before) * 1000;
}

Holds holdsAmong(int count) {
    const testing::TempFolder folder;
    for (int number = 0; number < count; ++number) {
        folder.makeFolder("Folder " + std::to_string(number));
    }
    // Starts at the largest double, so that the first run replaces both values.
    Holds least{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    // The least of three runs is the one least disturbed by other load. Each run builds a new
    // dialog, so no highlighting carries over.
    for (int run = 0; run < 3; ++run) {
        platform::ChooserDialog dialog(
            {.prompt = u"Scan Folders"_s, .startFolder = platform::FilePath(folder.path())});
        dialog.show();
        require(QTest::qWaitForWindowExposed(&dialog), "the chooser is shown");
        QListView* list = nullptr;
        for (QListView* view : dialog.findChildren<QListView*>()) {
            // Finds the view by its accessible name, since the dialog may hold other lists.
            // Without a match list stays null, which the next check tests before using it.
            list = view->accessibleName() == u"Folder contents" ? view : list;
        }
        require(list != nullptr && list->model()->rowCount() == count, "the folders are listed");
        // visualRect() answers in viewport coordinates, so the click is sent to the viewport and
        // not to the list itself.
        const QPoint firstRow = list->visualRect(list->model()->index(0, 0)).center();
        const auto highlightFirst = [&] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, firstRow);
        };
        const auto highlightAll = [&] { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); };
        // Sets the starting point outside the measurement: the first timing then goes from 1 row
        // to all, the second from all back to 1.
        highlightFirst();

        least.choosingAll = std::min(least.choosingAll, costOf(dialog, highlightAll));
        // Checked after the timing, so that the check adds nothing to it, yet an input without
        // effect isn't taken for a fast one.
        require(list->selectionModel()->selectedRows().size() == count, "every folder is highlighted");
        least.unchoosingAll = std::min(least.unchoosingAll, costOf(dialog, highlightFirst));
        require(list->selectionModel()->selectedRows().size() == 1, "one folder is highlighted");
    }
    return least;
}

} // namespace

void chooserSuite() {
    const testing::TempHome home;
    // Has to come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to this count, so it has to outlive the application object.
    int argumentCount = 0;
    const QApplication application(argumentCount, nullptr);
    style::applyLook();
    // Without a display no window can be sized by its hints, and Qt would say so between the figures.
    static const QtMessageHandler report =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.contains(u"propagateSizeHints")) {
                report(type, context, text);
            }
        });

    const Holds few = holdsAmong(500);
    print("500 folders: choosing all with Ctrl+A", few.choosingAll, "ms");
    print("  highlighting one of them instead", few.unchoosingAll, "ms");
    const Holds many = holdsAmong(5'000);
    printAtMost("5,000 folders: choosing all with Ctrl+A", many.choosingAll, 100, "ms");
    // Ten times the folders may cost ten times as much, which allows linear growth: if 500 take 2
    // ms, 5,000 may take 20 ms. The bound in milliseconds above applies as well.
    printAtMost("  against 500", many.choosingAll / few.choosingAll, 10, "x");
    printAtMost("  highlighting one of them instead", many.unchoosingAll, 100, "ms");
    printAtMost("  against 500", many.unchoosingAll / few.unchoosingAll, 10, "x");
}

} // namespace korvane::bench
