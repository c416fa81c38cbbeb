#pragma once

#include <korvane/descriptor.h>

#include <QSocketNotifier>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace korvane::platform {

/// Carries tasks from other threads to the event loop of the thread that made it, in the order posted. Unlike
/// Qt's queued calls, what is still waiting can be run on demand, so an owner can settle its affairs at quit.
class MainQueue {
    struct Inbox;

public:
    using Task = std::move_only_function<void()>;

    /// Posts to the queue for as long as it lives, and may outlive it: from then on a task is destroyed at
    /// once, unrun, on the thread that posts it. For work that may return after its owner has gone.
    class Sender {
    public:
        void post(Task task) const;

    private:
        friend MainQueue;
        explicit Sender(std::shared_ptr<Inbox> inbox) : inbox_(std::move(inbox)) {}
        std::shared_ptr<Inbox> inbox_;
    };

    MainQueue();
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;
    /// Tasks that are still waiting are dropped.
    ~MainQueue();

    /// Any thread may post.
    void post(Task task) { sender().post(std::move(task)); }
    [[nodiscard]] Sender sender() const { return Sender(inbox_); }

    /// Runs what is waiting, now.
    void drain();

private:
    struct Inbox {
        std::mutex mutex;
        std::deque<Task> tasks;
        bool closed = false;
        Descriptor wakeUp;
    };

    static std::shared_ptr<Inbox> madeInbox();
    Task take();

    std::shared_ptr<Inbox> inbox_;
    QSocketNotifier notifier_;
};

} // namespace korvane::platform
