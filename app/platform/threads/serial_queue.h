#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace korvane::platform {

/// One thread that runs tasks one at a time, in the order they were posted.
class SerialQueue {
public:
    using Task = std::move_only_function<void()>;

    /// `name` is what debuggers show; the system keeps 15 bytes of it.
    explicit SerialQueue(const char* name);

    /// Any thread may post. A task is also destroyed on the queue's thread.
    void post(Task task);

    /// Becomes ready once every task posted so far has run.
    [[nodiscard]] std::future<void> marker();

    /// Returns once every task posted so far has run. Destruction waits in the same way.
    void wait() { marker().wait(); }

    /// Leaves the task that runs now to its thread, which ends once the task returns and destroys those that
    /// wait, unrun; what is posted from now on runs on a new thread. For a task held in a call that does not
    /// return, such as one on a share that stopped answering, which nobody can wait for. The owner of the
    /// queue must make sure that such a task reaches nothing that may go meanwhile.
    void abandon();

    /// How long the thread has run on a processor so far. A thread that waits in a call adds nothing to it.
    [[nodiscard]] std::chrono::nanoseconds busyTime();

private:
    struct Tasks {
        std::mutex mutex;
        std::condition_variable_any posted;
        std::deque<Task> waiting;
        bool abandoned = false;
    };

    void start();
    static void run(const std::shared_ptr<Tasks>& tasks, const std::stop_token& stop);

    const char* name_;
    std::shared_ptr<Tasks> tasks_;
    std::jthread thread_; ///< Last, so that it ends before the members that it uses.
};

} // namespace korvane::platform
