/*
 * Checks that thumbnails show the picture of the file they currently hold, in the PhotoThumbnail
 * item and in ThumbnailLoader beneath it. Loading runs on the thumbnails pool, so the tests steer
 * when results finish and when they are delivered.
 */
#include "previews/thumbnails/thumbnail_loader.h"
#include "support/pictures.h"
#include "support/privileges.h"
#include "support/qml_test.h"
#include "support/stopped_share.h"

namespace korvane::testing {
namespace {

// Takes raw bytes, since a file name need not be valid UTF-8; "caf\xE9.png" is such a name.
QVariant pathOf(const std::string& bytes) {
    return QVariant::fromValue(platform::FilePath(bytes));
}

TEST(PhotoThumbnail, ShowsThePictureOfItsPresentFileOrThePlaceholder) {
    const TempFolder folder;
    QImage red(300, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QVariant photo = pathOf(folder.write("caf\xE9.png", encoded(red, "png")));
    const QVariant broken = pathOf(folder.write("broken.png", "not a picture"));

    const QmlScene view(R"(
        import QtQuick
        import Korvane.Previews
        Window { required property var file; width: 82; height: 70; PhotoThumbnail { url: file } })",
                        {{"file", photo}});
    const auto isRedAt = [&](int x, int y) {
        return view->window().grabWindow().pixelColor(x, y) == Qt::red;
    };
    EXPECT_TRUE(view->shows("Photo preview for caf\uFFFD.png"));
    // The picture must fill the item: 300 by 100 fitted to a width of 82 would be 27 high and,
    // centred, would not reach y = 2. The corner at (1, 1) stays uncovered.
    EXPECT_TRUE(waitUntil([&] { return isRedAt(41, 2); }));
    EXPECT_FALSE(isRedAt(1, 1));

    // A list hands a row to another file while the first one's picture is still on its way.
    view.set("file", broken);
    view.set("file", photo);
    // Finishes the red picture without running the event loop, so its result is still undelivered
    // when the file changes again.
    previews::poolFor(previews::Lane::thumbnails).waitForDone();
    view.set("file", broken);
    // The first turn delivers results already waiting, and the second those of loads that were
    // still running.
    for (int turn = 0; turn < 2; ++turn) {
        view->settle();
        EXPECT_FALSE(isRedAt(41, 2));
        previews::poolFor(previews::Lane::thumbnails).waitForDone();
    }
}

TEST(ThumbnailLoader, IsSmallAndUprightAndMayGoBeforeItIsDone) {
    const TempFolder folder;
    const QVariant photo = pathOf(folder.write("a.jpg", withOrientation(encoded(scene(1), "jpeg"), 6)));
    // Each loader is destroyed right after load, so work may finish when its loader no longer
    // exists.
    for (int count = 0; count < 20; ++count) {
        previews::ThumbnailLoader().load(photo);
    }
    previews::ThumbnailLoader loader;
    loader.load(photo);
    ASSERT_TRUE(waitUntil([&] { return loader.hasImage(); }));
    // Exif orientation 6 asks for a quarter turn, so the upright result is taller than wide.
    EXPECT_EQ(loader.image().size(), QSize(180, 240));
}

TEST(ThumbnailLoader, ANewOneNeverWaitsBehindOnesOnAShareThatStoppedAnswering) {
    REQUIRE_ROOT_MOUNTS();
    const TempFolder folder;
    const TempFolder source;
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // One more than the pool has threads, so the last can begin only if stuck loads give up their
    // places.
    const int stuck = previews::poolFor(previews::Lane::thumbnails).maxThreadCount() + 1;
    for (int count = 0; count < stuck; ++count) {
        source.write(std::to_string(count) + ".png", encoded(red, "png"));
    }
    std::optional<StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(source.path(), folder.makeFolder("share")));
    share->stop();
    // Each stays on screen, waiting for its picture.
    std::vector<std::unique_ptr<previews::ThumbnailLoader>> waiting;
    for (int count = 0; count < stuck; ++count) {
        waiting.push_back(std::make_unique<previews::ThumbnailLoader>());
        waiting.back()->load(pathOf(folder / ("share/" + std::to_string(count) + ".png")));
        ASSERT_TRUE(waitUntil([&] { return share->waiting() > count; }))
            << "thumbnail " << count << " never began";
    }
    previews::ThumbnailLoader local;
    local.load(pathOf(folder.write("local.png", encoded(red, "png"))));
    EXPECT_TRUE(waitUntil([&] { return local.hasImage(); }));
}

} // namespace
} // namespace korvane::testing
