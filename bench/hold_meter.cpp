/*
 * Measures main-thread holds by running the event loop by hand and reading the thread's processor
 * clock. Two window signals bracket each drawing, whose time `now` subtracts.
 */
#include "hold_meter.h"

#include <QCoreApplication>

namespace korvane::bench {
namespace {

void turn() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // `processEvents` leaves deferred deletions undone, so they are carried out here and their
    // cost counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

HoldMeter::HoldMeter(QQuickWindow& window) : window_(window) {
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &connections_,
                     [this] { drawingStarted_ = threadSeconds(); });
    QObject::connect(&window, &QQuickWindow::frameSwapped, &connections_, [this] {
        drawing_ += threadSeconds() - drawingStarted_;
        drawn_ = true;
    });
}

double HoldMeter::costOf(const Work& action) {
    const double before = now();
    action();
    // Cleared after the action, so that only a frame swapped later ends the wait.
    drawn_ = false;
    window_.update();
    while (!drawn_) {
        turn();
    }
    return now() - before;
}

double HoldMeter::longestHoldUntil(const std::function<bool()>& condition) {
    double longest = 0;
    while (!condition()) {
        const double before = now();
        turn();
        const double held = now() - before;
        longest = std::max(longest, held + (condition() ? costOf([] {}) : 0));
    }
    return longest;
}

} // namespace korvane::bench
