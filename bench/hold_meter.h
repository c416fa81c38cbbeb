#pragma once

#include "measure.h"

#include <QQuickWindow>

namespace korvane::bench {

/// Tells how long the main thread is held on a window's behalf, in milliseconds of its own processor time.
/// Drawing is left out, since it is the renderer's cost and not ours; layout is not.
class HoldMeter {
public:
    /// The window must use the software renderer, which draws on the main thread.
    explicit HoldMeter(QQuickWindow& window);

    /// The action and all that follows from it until the window has shown it, counted as one hold.
    [[nodiscard]] double costOf(const Work& action);

    /// The longest turn of the event loop until the condition holds. The last includes showing its outcome.
    [[nodiscard]] double longestHoldUntil(const std::function<bool()>& condition);

private:
    [[nodiscard]] double now() const { return (threadSeconds() - drawing_) * 1000; }

    QQuickWindow& window_;
    double drawing_ = 0;
    double drawingStarted_ = 0;
    bool drawn_ = false;
    QObject connections_;
};

} // namespace korvane::bench
