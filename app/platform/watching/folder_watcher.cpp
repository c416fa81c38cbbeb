#include "platform/watching/folder_watcher.h"

#include "platform/threads/serial_queue.h"
#include "platform/watching/watched_trees.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>

#include <array>
#include <mutex>
#include <optional>

namespace korvane::platform {
namespace {

constexpr int coalescingMilliseconds = 700;

/// Where the threads of destroyed watchers are joined, since one may be in the middle of reading a slow disk.
/// Never destroyed, as it would wait at exit for a thread held on a share that stopped answering.
SerialQueue& retirement() {
    static SerialQueue& queue = *new SerialQueue("watcher-cleanup");
    return queue;
}

} // namespace

/// The half that runs on the watcher's thread, and may outlive the watcher by a moment.
class FolderWatcher::Worker {
public:
    explicit Worker(FolderWatcher* owner) : owner_(owner) {}

    void disown() {
        const std::scoped_lock lock(mutex_);
        owner_ = nullptr;
    }

    void run(const std::vector<FilePath>& folders, EventFence since,
             const std::future<void>& predecessorsEnded, const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "folder-watcher");
        const std::stop_callback wake(stop, [this] { eventfd_write(stopped_.get(), 1); });

        std::optional<WatchedTrees> trees(std::in_place, folders, since, stop);
        if (!trees->isComplete()) {
            // The watcher that this one replaces may have held watches, and the user has only so many.
            trees.reset();
            predecessorsEnded.wait();
            trees.emplace(folders, since, stop);
        }
        while (!stop.stop_requested()) {
            const bool changed = trees->takeChanges();
            if (changed) {
                post(&FolderWatcher::changed);
            }
            if (!trees->isComplete() || !stopped_) {
                trees.reset();
                post(&FolderWatcher::failed);
                return;
            }
            // After a change, events gather in the kernel's queue for a while.
            std::array<pollfd, 3> sources{
                {{.fd = stopped_.get(), .events = POLLIN},
                 {.fd = changed ? -1 : trees->descriptor(), .events = POLLIN},
                 {.fd = changed ? -1 : trees->mountsDescriptor(), .events = POLLPRI}}};
            ::poll(sources.data(), sources.size(), changed ? coalescingMilliseconds : -1);
            if ((sources[2].revents & (POLLPRI | POLLERR)) != 0) {
                trees->followMounts();
            }
        }
    }

private:
    void post(void (FolderWatcher::*signal)()) {
        const std::scoped_lock lock(mutex_);
        if (owner_ != nullptr) {
            QMetaObject::invokeMethod(owner_, signal, Qt::QueuedConnection);
        }
    }

    std::mutex mutex_;
    FolderWatcher* owner_;
    Descriptor stopped_{eventfd(0, EFD_CLOEXEC)};
};

FolderWatcher::FolderWatcher(std::vector<FilePath> folders, EventFence since)
    : worker_(std::make_shared<Worker>(this)) {
    // By the next turn of the event loop, a watcher that this one replaces has been destroyed.
    const auto start = [this, folders = std::move(folders), since] {
        thread_ =
            std::jthread([worker = worker_, folders, since, ended = retirement().marker()](
                             const std::stop_token& stop) { worker->run(folders, since, ended, stop); });
    };
    QMetaObject::invokeMethod(this, start, Qt::QueuedConnection);
}

FolderWatcher::~FolderWatcher() {
    worker_->disown();
    thread_.request_stop();
    retirement().post([joinedOnDestruction = std::move(thread_)] {});
}

} // namespace korvane::platform
