// The application's real window over very large results, used by mouse and keys.
#include "hold_meter.h"
#include "suites.h"
#include "trees.h"

#include "model/saved_state.h"
#include "support/running_app.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <filesystem>
#include <limits>

namespace korvane::bench {
namespace {

using testing::TempFolder;

// Milliseconds, each the least of 40 clicks. The figures for 1,000 groups serve as the divisor for
// those of the larger results.
struct Clicks {
    double ticking;
    double choosing;
};

// Drives the application's window and times it with meter_. State carries over from one call to
// the next, such as the selection and the chosen group, so the order of calls matters.
class Session : testing::RunningApp {
public:
    /// Returns the longest hold, which is that of the results arriving.
    double scan(const TempFolder& root, bool sameName) {
        model.selectScanMode(sameName);
        return least(3, [&] {
            startScan({root.path()});
            return waitForModel();
        });
    }

    double compare() {
        window.click("Compare Contents");
        return waitForModel();
    }

    double selectAll() {
        return least(5, [&] {
            // Emptied before the timed click, so each run selects everything anew; the last run
            // leaves the selection in place for later calls.
            model.setSelection({});
            return click(finder.summary()->selectLabel());
        });
    }

    /// On the first group of the list, which is chosen in turn with the second.
    Clicks clicks() {
        // The keys go to the list's current row, which stands for the list.
        QQuickItem& list = window.find("Result groups");
        // A null or outside focus item makes isAncestorOf false, so Tab goes on; the bound of 200
        // ends the loop if the focus never gets there.
        for (int presses = 0; !list.isAncestorOf(window.window().activeFocusItem()); ++presses) {
            require(presses < 200, "Tab reaches the result groups");
            window.press(Qt::Key_Tab);
        }
        const QString shown = nameInRow(0);
        const QString other = nameInRow(1);
        // The first click's time is dropped. It moves the choice away, so that the timed click
        // changes it, and the last one leaves row 0 chosen for the ticking below.
        const double choosing = least(40, [&] {
            click(other);
            return click(shown);
        });
        require(finder.groupDetail()->name() == shown, "the group is chosen");

        const QString checkbox = "Select " + model.groups().group(*model.groupID())->files[0].url.text();
        const double ticking = least(40, [&] {
            const auto before = model.selection();
            const double cost = click(checkbox);
            require(model.selection() != before, "the file is ticked");
            return cost;
        });
        return {ticking, choosing};
    }

    /// The slowest key of typing the text and taking it back.
    double filter(std::string_view text) {
        window.click("Name or folder path");
        return least(5, [&] {
            double slowest = 0;
            // Six characters make 12 keys: the text, then one backspace for each character, so the
            // next run does not add to what this one typed. QTest turns '\b' into the Backspace
            // key.
            for (const char key : std::string(text) + std::string(text.size(), '\b')) {
                slowest = std::max(slowest, meter_.costOf([&] { QTest::keyClick(&window.window(), key); }));
                require(key == '\b' || model.filter().endsWith(key), "the filter is typed");
            }
            return slowest;
        });
    }

    /// The slowest of the orders.
    double sort() {
        return least(5, [&] {
            double slowest = 0;
            // Opening the menu is left out of the time. Each run ends on Name, so the next one
            // starts with a real change of order.
            for (const char* order : {"Most extra copies", "Largest extra size", "Name"}) {
                window.click("Sort groups");
                slowest = std::max(slowest, click(order));
            }
            return slowest;
        });
    }

    double openReview() { return openSheet(finder.footer()->reviewLabel()); }
    double openIssues(std::size_t count) {
        require(model.issues().size() >= count, "the issues are there");
        return openSheet("View Details…");
    }

    /// Once only, since the first time costs the most.
    double openHistory(int count) {
        require(finder.history()->rows()->rowCount() == count, "the history is loaded");
        const double cost = click("History");
        require(window.shows("Restore…"), "the entries are shown");
        return cost;
    }

    /// The longest hold from the click on "Move to Trash" until the history file holds the move.
    double moveToTrash() {
        const std::string history = model::defaultHistoryURL().bytes();
        // The size is read before the move, since a different size is the sign that the history
        // was written.
        const auto before = std::filesystem::file_size(history);
        window.click(finder.footer()->reviewLabel());
        QQuickItem& button = window.whenEnabled(*window.findAll("Move to Trash").last());
        const double clicked = meter_.costOf([&] { window.click(button); });
        const double recorded = meter_.longestHoldUntil(
            [&] { return !model.busy() && std::filesystem::file_size(history) != before; });
        require(model.receipt() == u"Moved 1 of 1 file to Trash.", "the file is moved");
        return std::max(clicked, recorded);
    }

    /// How often the process woke up during a second in which nothing happened.
    static double idleWakeUps() {
        const auto sleeps = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // ru_nvcsw counts voluntary context switches, which happen when a thread gives up the
            // processor to wait.
            return static_cast<double>(usage.ru_nvcsw);
        };
        return least(5, [&] {
            const double before = sleeps();
            QEventLoop loop;
            QTimer::singleShot(1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
            // One wake-up is the timer that ends the second. Counts of 500 before and 503 after
            // give 2.
            return sleeps() - before - 1;
        });
    }

private:
    // Other work on the machine tends to lengthen a run, so the least is nearest to the real cost.
    // runs must be at least 1, or the starting maximum comes back.
    static double least(int runs, const std::function<double()>& measure) {
        double best = std::numeric_limits<double>::max();
        for (int run = 0; run < runs; ++run) {
            best = std::min(best, measure());
        }
        return best;
    }

    QString nameInRow(int row) {
        const QAbstractItemModel& rows = *finder.groupList()->rows();
        return rows.data(rows.index(row, 0), rows.roleNames().key("name")).toString();
    }

    double waitForModel() {
        return meter_.longestHoldUntil([this] { return !model.busy(); });
    }

    double click(const QString& name) {
        QQuickItem& item = window.find(name);
        // Hovering and settling come first, so that their work is not in the time, and the centre
        // is taken after anything has moved.
        window.hover(item);
        window.settle();
        const QPoint place = window.centreOf(item);
        return meter_.costOf([&] { QTest::mouseClick(&window.window(), Qt::LeftButton, {}, place); });
    }

    double openSheet(const QString& button) {
        return least(5, [&] {
            const double cost = click(button);
            require(model.panel().has_value(), "the sheet opens");
            // Closes the sheet outside the timing, so the next run can open it again.
            window.press(Qt::Key_Escape);
            return cost;
        });
    }

    // The window belongs to the base class, which is built before this member and destroyed after
    // it.
    HoldMeter meter_{window.window()};
};

Clicks clicksAmongFewGroups() {
    const TempFolder root;
    makePairs(root, 1'000);
    Session session;
    session.scan(root, /*sameName=*/false);
    session.selectAll();
    const Clicks clicks = session.clicks();
    print("1,000 groups: ticking a file", clicks.ticking, "ms");
    print("  choosing a group", clicks.choosing, "ms");
    return clicks;
}

// few divides the new figures: 3 ms here against 2 ms among 1,000 groups gives 1.5, under the
// limit of 2.
void measureActions(Session& session, const Clicks& few) {
    printAtMost("  selecting all extra copies", session.selectAll(), 100, "ms");
    const Clicks clicks = session.clicks();
    printAtMost("  ticking a file", clicks.ticking, 16, "ms");
    printAtMost("    against 1,000 groups", clicks.ticking / few.ticking, 2, "x");
    printAtMost("  choosing a group", clicks.choosing, 16, "ms");
    printAtMost("    against 1,000 groups", clicks.choosing / few.choosing, 2, "x");
    printAtMost("  a keystroke in the filter", session.filter("ent 7x"), 100, "ms");
    printAtMost("  changing the sort", session.sort(), 100, "ms");
    printAtMost("  opening the review", session.openReview(), 100, "ms");
}

void measureManyGroups(const Clicks& few) {
    const TempFolder root;
    makePairs(root, 100'000);
    Session session;
    printAtMost("100,000 groups: the results arriving", session.scan(root, /*sameName=*/false), 400, "ms");
    measureActions(session, few);
    printAtMost("  wake-ups in an idle second", Session::idleWakeUps(), 0, "");
}

void measureOneLargeGroup(const Clicks& few) {
    const TempFolder root;
    // The pair gives a second group, without which clicks would have no other row to choose. Its
    // 22 bytes of content keep it apart from the 8 bytes of "the same".
    makePairs(root, 1);
    for (int number = 0; number < 50'000; ++number) {
        root.write(std::to_string(number / 250) + "/A copy " + std::to_string(number), "the same");
    }
    Session session;
    printAtMost("A group of 50,000 files: the results arriving", session.scan(root, /*sameName=*/false), 400,
                "ms");
    measureActions(session, few);
}

void measureManyIssues() {
    const TempFolder root;
    makePairs(root, 25'000);
    Session session;
    session.scan(root, /*sameName=*/true);
    // With both folders renamed, none of the 50,000 recorded paths exists any more, so comparing
    // has an issue to report for each file.
    std::filesystem::rename(root / "originals", root / "moved originals");
    std::filesystem::rename(root / "copies", root / "moved copies");
    printAtMost("50,000 issues: arriving", session.compare(), 400, "ms");
    printAtMost("  opening them", session.openIssues(50'000), 100, "ms");
}

void saveLongHistory(const testing::TempHome& home, int count) {
    model::CleanupHistory history;
    for (int number = 0; number < count; ++number) {
        // Starts an entry at 0, 500, 1,000 and so on, so back() always has one. 50,000 items make
        // 100 entries.
        if (number % 500 == 0) {
            history.push_back({QUuid::createUuid(), model::HistoryDate::now(), {}});
        }
        const std::string name = "Document " + std::to_string(number) + ".txt";
        history.back().items.push_back({.id = QUuid::createUuid(),
                                        .originalPath = platform::FilePath(home / "copies") / name,
                                        .trashPath = platform::FilePath(home / "Trash") / name,
                                        .bytes = number,
                                        .moved = true});
    }
    require(model::saveHistory(model::defaultHistoryURL(), history).has_value(), "the history is saved");
}

void measureLongHistory() {
    const testing::TempHome home;
    saveLongHistory(home, 50'000);
    // This session is a temporary and ends with the statement, before the longer history is saved
    // for the next one.
    printAtMost("A history of 50,000 entries: opening it", Session().openHistory(50'000), 100, "ms");

    saveLongHistory(home, 100'000);
    const TempFolder root;
    makePairs(root, 1);
    Session session;
    session.scan(root, /*sameName=*/false);
    // One pair has one extra copy, which gives the single file that moveToTrash expects.
    session.selectAll();
    printAtMost("A history of 100,000 entries: moving a file", session.moveToTrash(), 100, "ms");
}

} // namespace

void windowSuite() {
    const testing::TempHome home;
    // Set before the application is built, because Qt picks its platform plugin then. With both,
    // the window needs no display and is drawn in software.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // QApplication keeps a reference to this count, so it must live as long as the application.
    int argumentCount = 0;
    const QApplication application(argumentCount, nullptr);

    const Clicks few = clicksAmongFewGroups();
    measureManyGroups(few);
    measureOneLargeGroup(few);
    measureManyIssues();
    measureLongHistory();
}

} // namespace korvane::bench
