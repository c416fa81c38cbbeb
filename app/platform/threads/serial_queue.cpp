#include "platform/threads/serial_queue.h"

#include <pthread.h>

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

std::future<void> SerialQueue::marker() {
    std::packaged_task<void()> nothing([] {});
    std::future<void> reached = nothing.get_future();
    post(std::move(nothing));
    return reached;
}

void SerialQueue::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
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
