#include "studio.h"

#include "sample_files.h"
#include "support/wait_until.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace korvane::screenshots {
namespace {

void resize(QQuickWindow& window, QSize size) {
    window.resize(size);
    if (!testing::waitUntil([&] { return window.contentItem()->size() == size; })) {
        throw std::runtime_error("The window does not take its size");
    }
}

/// Whether a button that removes is still waiting for its first press.
bool waits(const QQuickItem& item) {
    if (!item.isVisible()) {
        return false;
    }
    return item.property("waiting").toBool() ||
           std::ranges::any_of(item.childItems(), [](const QQuickItem* child) { return waits(*child); });
}

/// The window as it looks once its animations have ended and its thumbnails have arrived. A spinner never
/// rests, and is taken as it happens to be.
QImage atRest(const testing::WindowDriver& window) {
    std::ignore = testing::waitUntil([&] { return !waits(*window.window().contentItem()); });
    QImage picture;
    for (int looks = 0; looks < 12; ++looks) {
        window.settle();
        if (const QImage previous = std::exchange(picture, window.window().grabWindow());
            previous == picture) {
            break;
        }
        QTest::qWait(200);
    }
    return picture;
}

} // namespace

Studio::Studio(const QDir& output) : output_(output) {
    makeSampleFiles(home_);
}

void Studio::shoot(const testing::WindowDriver& window, const QString& name) const {
    // A move to where the pointer was in the last window would not count as one.
    QTest::mouseMove(&window.window(), {2, 2});
    QTest::mouseMove(&window.window(), {1, 1});
    const QString file = output_.filePath(name + ".png");
    if (!output_.mkpath(".") || !atRest(window).save(file)) {
        throw std::runtime_error("Cannot write " + file.toStdString());
    }
    std::cout << file.toStdString() << std::endl;
}

void Studio::shootBothSizes(const testing::WindowDriver& window, const QString& name) const {
    resize(window.window(), {840, 560});
    shoot(window, name + "-small");
    resize(window.window(), {1080, 700});
    shoot(window, name);
}

} // namespace korvane::screenshots
