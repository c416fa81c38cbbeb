#include "previews/background_load.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <mutex>

namespace korvane::previews {
namespace {

/// Threads beyond a lane's width, each left to a piece of work that gave its place up.
constexpr int mostSpareThreads = 32;

struct Threads {
    QThreadPool pool;
    int spare = 0;
};

/// Not Qt's global pool: QImage waits for that one when it scales, also on the main thread.
struct Pools {
    Pools() {
        thumbnails.pool.setMaxThreadCount(4);
        // The decoders use Qt's plugins, which go with the application. Work that has not ended a while after
        // it was asked to stop waits on a share that does not answer, and is left to end with the process.
        qAddPostRoutine([] {
            const QDeadlineTimer deadline(std::chrono::seconds(2));
            poolFor(Lane::preview).waitForDone(static_cast<int>(deadline.remainingTime()));
            poolFor(Lane::thumbnails).waitForDone(static_cast<int>(deadline.remainingTime()));
        });
    }

    Threads& operator[](Lane lane) { return lane == Lane::preview ? preview : thumbnails; }

    std::mutex places;
    Threads preview;
    Threads thumbnails;
};

/// Never destroyed, as a pool would wait for its work.
Pools& pools() {
    static Pools& pools = *new Pools;
    return pools;
}

} // namespace

QThreadPool& poolFor(Lane lane) {
    return pools()[lane].pool;
}

void LanePlace::begin() {
    const std::scoped_lock lock(pools().places);
    began_ = std::chrono::steady_clock::now();
    if (givenUp_) {
        release();
    }
}

void LanePlace::end() {
    const std::scoped_lock lock(pools().places);
    ended_ = true;
    if (released_) {
        --pools()[lane_].spare;
        pools()[lane_].pool.reserveThread();
    }
}

void LanePlace::giveUp() {
    const std::scoped_lock lock(pools().places);
    if (!givenUp_ && began_ && !ended_) {
        release();
    }
    givenUp_ = true;
}

std::optional<std::chrono::milliseconds> LanePlace::giveUpIfSlow() {
    const std::scoped_lock lock(pools().places);
    if (givenUp_ || ended_) {
        return std::nullopt;
    }
    const auto ran = began_ ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - *began_)
                            : std::chrono::milliseconds(0);
    if (ran < patience) {
        return patience - ran;
    }
    release();
    givenUp_ = true;
    return std::nullopt;
}

void LanePlace::release() {
    Threads& threads = pools()[lane_];
    if (threads.spare < mostSpareThreads) {
        ++threads.spare;
        released_ = true;
        // Lets the pool start a thread beyond its width until the matching reserveThread().
        threads.pool.releaseThread();
    }
}

} // namespace korvane::previews
