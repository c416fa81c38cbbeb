#pragma once

#include <QFutureWatcher>
#include <QtConcurrentRun>

#include <functional>

namespace korvane::previews {

/// Thumbnails have threads of their own, so that a preview never waits behind a list of them.
enum class Lane { preview, thumbnails };

[[nodiscard]] QThreadPool& poolFor(Lane lane);

/// Work on another thread whose result arrives on the main thread, unless this is destroyed or started anew
/// before. Work that has not begun by then never runs, and nothing ever waits for work that has.
template <typename T>
class BackgroundLoad {
public:
    explicit BackgroundLoad(std::function<void(const T&)> deliver) {
        QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_,
                         [this, deliver = std::move(deliver)] { deliver(watcher_.result()); });
    }
    ~BackgroundLoad() { watcher_.cancel(); }

    /// The work may outlive this, so it must own all that it uses.
    void start(Lane lane, std::function<T()> work) {
        watcher_.cancel();
        watcher_.setFuture(QtConcurrent::run(&poolFor(lane), std::move(work)));
    }

private:
    QFutureWatcher<T> watcher_;
};

} // namespace korvane::previews
