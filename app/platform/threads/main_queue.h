#pragma once

#include <korvane/descriptor.h>

#include <QSocketNotifier>

#include <deque>
#include <functional>
#include <mutex>

namespace korvane::platform {

/// Carries tasks from other threads to the event loop of the thread that made it, in the order posted. Unlike
/// Qt's queued calls, what is still waiting can be run on demand, so an owner can settle its affairs at quit.
class MainQueue {
public:
    using Task = std::move_only_function<void()>;

    MainQueue();

    /// Any thread may post.
    void post(Task task);

    /// Runs what is waiting, now. Tasks that are still waiting at destruction are dropped.
    void drain();

private:
    Task take();

    std::mutex mutex_;
    std::deque<Task> tasks_;
    Descriptor wakeUp_;
    QSocketNotifier notifier_;
};

} // namespace korvane::platform
