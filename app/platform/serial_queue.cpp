/*
 * Runs posted tasks in order on one thread: `post` queues under the mutex and wakes `run`, and
 * `wait` queues an empty marker and blocks until it has run.
 */
#include "platform/serial_queue.h"

#include <pthread.h>

#include <future>

namespace korvane::platform {

SerialQueue::SerialQueue(const char* name) : thread_([this](const std::stop_token& stop) { run(stop); }) {
    pthread_setname_np(thread_.native_handle(), name);
}

void SerialQueue::post(Task task) {
    {
        const std::scoped_lock lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_one();
}

void SerialQueue::wait() {
    std::packaged_task<void()> marker([] {});
    const std::future<void> reached = marker.get_future();
    post(std::move(marker));
    reached.wait();
}

void SerialQueue::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // Once a stop is requested this returns whether tasks remain, so those already queued still
    // run.
    while (posted_.wait(lock, stop, [this] { return !tasks_.empty(); })) {
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
    }
}

} // namespace korvane::platform
