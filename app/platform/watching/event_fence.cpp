#include "platform/watching/event_fence.h"

#include <thread>
#include <tuple>

namespace korvane::platform {
namespace {

timespec readClock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time;
}

bool isEarlier(const timespec& first, const timespec& second) {
    return std::tie(first.tv_sec, first.tv_nsec) < std::tie(second.tv_sec, second.tv_nsec);
}

} // namespace

EventFence EventFence::now() {
    // The kernel stamps a change with some time between its coarse clock, which lags, and its exact one. No
    // earlier stamp is beyond the exact time, and every later one will be once the coarse clock has passed
    // it.
    EventFence fence;
    fence.time_ = readClock(CLOCK_REALTIME);
    while (!isEarlier(fence.time_, readClock(CLOCK_REALTIME_COARSE))) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (const timespec exact = readClock(CLOCK_REALTIME); isEarlier(exact, fence.time_)) {
            fence.time_ = exact; // The clock was set back.
        }
    }
    return fence;
}

bool EventFence::precedes(const timespec& changeTime) const {
    // A time still to come was stamped by a wrong clock. If it counted, no rescan could ever clear it.
    return isEarlier(time_, changeTime) && !isEarlier(readClock(CLOCK_REALTIME), changeTime);
}

} // namespace korvane::platform
