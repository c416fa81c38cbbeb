#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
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

private:
    void run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any posted_;
    std::deque<Task> tasks_;
    std::jthread thread_; ///< Last, so that it ends before the members that it uses.
};

} // namespace korvane::platform
