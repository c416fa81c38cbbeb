// The application model without a window, over real files and a real Trash.
#include "measure.h"
#include "session.h"
#include "suites.h"
#include "trees.h"

#include <filesystem>

namespace korvane::bench {
namespace {

using model::FinderModel;
using testing::TempFolder;

// The least that the model's scan has to do, as its yardstick. A scan by name is finished after
// the walk, so contents are compared only when `sameName` is false.
void scanWithBareEngine(const TempFolder& root, bool sameName) {
    // Being generic, this one lambda converts to each of the callback types needed here.
    const auto ignore = [](void*, auto...) {};
    const auto goOn = [](void*, size_t, size_t) { return true; };
    DFScan* scan = df_scan(
        root.path().c_str(), sameName, nullptr, ignore, ignore,
        [](void*, const char*, bool) { return false; }, goOn);
    require(scan && (sameName || df_check_contents(scan, nullptr, ignore, ignore, goOn)), "the scan ends");
    df_free(scan);
}

void measureScans() {
    const TempFolder root;
    makeSmallFiles(root);
    Session session;
    for (const bool sameName : {true, false}) {
        // Both scan the same tree in turn, and the model's time runs until the session has
        // settled, not just until the scan has started.
        const auto seconds = bestOfEach(5, {[&] { scanWithBareEngine(root, sameName); },
                                            [&] {
                                                session.startScan(root.path(), sameName);
                                                session.settle();
                                            }});
        require(session.model.phase() == FinderModel::Phase::ready, "the scan ends");
        print(sameName ? "100,000 small files by name: the engine"
                       : "100,000 small files by contents: the engine",
              seconds[0] * 1000, "ms");
        printAtMost("  through the model", seconds[1] / seconds[0], 1.5, "x");
    }
}

/// Starts a scan by contents, and cancels it once its progress has the given words.
void measureCancel(std::string_view what, const TempFolder& root, QStringView progress) {
    Session session;
    session.startScan(root.path(), /*sameName=*/false);
    // Waits for the stage to be under way, since a cancellation before that would time something
    // else.
    session.runUntil([&] { return session.model.progressMessage().endsWith(progress); });
    // Once only, as there is nothing left to cancel afterwards.
    const double seconds = bestOf(1, [&] {
        session.model.cancelCurrentOperation();
        session.settle();
    });
    printAtMost(what, seconds * 1000, 100, "ms");
}

void measureManyGroups() {
    const TempFolder root;
    makePairs(root, 100'000);
    Session session;
    session.startScan(root.path(), /*sameName=*/false);
    printAtMost("100,000 groups: publishing them", session.settle() * 1000, 100, "ms");
    // Each of the 100,000 pairs must form a group, or the times around this would be for a smaller
    // list.
    require(session.model.groups().size() == 100'000, "every pair is found");
    // The review below works on this selection, so the two steps must keep their order.
    printAtMost("  selecting all but one", bestOf(1, [&] { session.model.selectAllButOne(); }) * 1000, 100,
                "ms");
    printAtMost("  reviewing the selection", bestOf(1, [&] { session.model.reviewSelection(); }) * 1000, 100,
                "ms");

    // Each call starts a session of its own on the same tree; the words of the progress message
    // decide which stage is interrupted.
    measureCancel("  cancelling the walk", root, u"items checked");
    measureCancel("  cancelling the comparison", root, u"files compared");
}

void measureCancelInsideAFile() {
    const TempFolder root;
    for (const char* name : {"a", "b"}) {
        // Growing an empty file this way stores no data where the file system supports sparse
        // files. As both have the same size, their contents must be compared, and reading 100 GB
        // takes far longer than the 100 ms allowed, so the cancellation has to take effect within
        // a file.
        std::filesystem::resize_file(root.write(name, ""), 100'000'000'000);
    }
    measureCancel("Cancelling inside a file of 100 GB", root, u"files compared");
}

/// From the confirmation until the history is written and the rescan starts.
double secondsToMove(int count, bool oneName) {
    const TempFolder root;
    // Makes count + 1 identical files, each in its own folder so that they can share a name. One
    // stays behind, and exactly `count` are moved.
    for (int number = 0; number <= count; ++number) {
        root.write(std::to_string(number) + "/" + (oneName ? "file" : std::to_string(number)), "the same");
    }
    // Writes the new files out first, so that this does not fall into the time of the move.
    sync();
    Session session;
    session.startScan(root.path(), /*sameName=*/false);
    session.settle();
    session.model.selectAllButOne();
    session.model.reviewSelection();
    const double seconds = bestOf(1, [&] {
        session.model.trash(session.model.panel()->review);
        session.runUntil([&] { return session.model.phase() != FinderModel::Phase::moving; });
    });
    require(std::cmp_equal(session.model.movedFilesTotal(), count), "every copy is moved");
    return seconds;
}

void measureMoves() {
    for (const bool oneName : {false, true}) {
        const auto best = [&](int count) {
            // A move uses up its files, so each try builds a new tree and session. Only the move
            // itself is in the time returned; `bestOf` around the whole would count the
            // preparation too.
            return std::min({secondsToMove(count, oneName), secondsToMove(count, oneName),
                             secondsToMove(count, oneName)});
        };
        const double few = best(1'000);
        print(oneName ? "Moving 1,000 files of one name" : "Moving 1,000 files", few * 1000, "ms");
        // Ten times the files may take twelve times as long: if 1,000 need 0.2 s, 10,000 may need
        // 2.4 s. Files of one name are tried as well, since they compete for the same name in the
        // Trash.
        printAtMost("  10,000 of them", best(10'000) / few, 12, "x");
    }
}

} // namespace

void modelSuite() {
    // The application keeps a reference to this count, so it must outlive it.
    int argumentCount = 0;
    const QCoreApplication application(argumentCount, nullptr);
    measureScans();
    measureManyGroups();
    measureCancelInsideAFile();
    measureMoves();
}

} // namespace korvane::bench
