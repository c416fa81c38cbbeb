#pragma once

#include <ctime>

namespace korvane::platform {

/// A moment that divides the changes to files into those before it and those after it.
class EventFence {
public:
    /// Every change completed before this call lies before the fence, and every later one after it. The call
    /// takes a tick of the kernel's clock: a few milliseconds.
    [[nodiscard]] static EventFence now();

    /// Whether a file with this change time (`st_ctim`) has changed since the fence.
    [[nodiscard]] bool precedes(const timespec& changeTime) const;

private:
    timespec time_{};
};

} // namespace korvane::platform
