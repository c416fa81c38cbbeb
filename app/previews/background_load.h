#pragma once

#include <QFutureWatcher>
#include <QScopeGuard>
#include <QTimer>
#include <QtConcurrentRun>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace korvane::previews {

/// Thumbnails have threads of their own, so that a preview never waits behind a list of them.
enum class Lane { preview, thumbnails };

[[nodiscard]] QThreadPool& poolFor(Lane lane);

/// One piece of work's place among the threads of its lane. A read from a share that stopped answering waits
/// in the kernel, where nothing can stop it, so work whose owner has gone or that has run for long gives its
/// place up: the lane then starts another thread for the work behind it, up to a bound.
class LanePlace {
public:
    /// How long work may run before it is taken to be waiting on something that may never answer.
    static constexpr std::chrono::milliseconds patience{1'000};

    explicit LanePlace(Lane lane) : lane_(lane) {}

    /// On the work's thread, first and last.
    void begin();
    void end();

    /// Gives the place up at once, or once the work begins.
    void giveUp();
    /// Gives the place up if the work has run for `patience`; otherwise says when to ask again.
    [[nodiscard]] std::optional<std::chrono::milliseconds> giveUpIfSlow();

private:
    void release();

    Lane lane_;
    std::optional<std::chrono::steady_clock::time_point> began_;
    bool ended_ = false;
    bool givenUp_ = false;
    bool released_ = false;
};

/// Work on another thread whose result arrives on the main thread, unless this is destroyed or started anew
/// before. Work that has not begun by then never runs, work that has is asked to stop, and nothing ever waits
/// for it.
template <typename T>
class BackgroundLoad {
public:
    explicit BackgroundLoad(std::function<void(const T&)> deliver) {
        QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_,
                         [this, deliver = std::move(deliver)] {
                             slowness_.stop();
                             if (watcher_.isCanceled()) {
                                 return;
                             }
                             deliver(watcher_.result());
                         });
        slowness_.setSingleShot(true);
        QObject::connect(&slowness_, &QTimer::timeout, &slowness_, [this] {
            if (const auto wait = place_->giveUpIfSlow()) {
                slowness_.start(*wait);
            }
        });
    }
    ~BackgroundLoad() { abandon(); }

    /// Asks the work to stop, and drops its result.
    void abandon() {
        watcher_.cancel();
        stop_.request_stop();
        if (place_) {
            place_->giveUp();
        }
        slowness_.stop();
    }

    /// The work may outlive this, so it must own all that it uses. It should end soon once asked to stop.
    void start(Lane lane, std::function<T(const std::stop_token&)> work) {
        abandon();
        stop_ = {};
        place_ = std::make_shared<LanePlace>(lane);
        watcher_.setFuture(QtConcurrent::run(
            &poolFor(lane), [work = std::move(work), stop = stop_.get_token(), place = place_] {
                place->begin();
                const auto end = qScopeGuard([&] { place->end(); });
                return work(stop);
            }));
        slowness_.start(LanePlace::patience);
    }

private:
    QFutureWatcher<T> watcher_;
    std::stop_source stop_;
    std::shared_ptr<LanePlace> place_;
    QTimer slowness_;
};

} // namespace korvane::previews
