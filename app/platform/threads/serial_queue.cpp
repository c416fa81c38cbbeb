/*
 * Runs tasks in order on one thread, which shares ownership of the `Tasks` block it works on.
 * `post` fills the block and wakes `run`. `abandon` marks it, leaves it to the old thread and has
 * `start` make a new block and thread, so the old one never touches the queue object.
 */
#include "platform/threads/serial_queue.h"

#include <pthread.h>

#include <ctime>

namespace korvane::platform {

SerialQueue::SerialQueue(const char* name) : name_(name) {
    start();
}

void SerialQueue::start() {
    tasks_ = std::make_shared<Tasks>();
    thread_ = std::jthread([tasks = tasks_](const std::stop_token& stop) { run(tasks, stop); });
    pthread_setname_np(thread_.native_handle(), name_);
}

void SerialQueue::post(Task task) {
    {
        const std::scoped_lock lock(tasks_->mutex);
        tasks_->waiting.push_back(std::move(task));
    }
    tasks_->posted.notify_one();
}

// If the queue is abandoned first, the marker is destroyed unrun. That breaks its promise, which
// also makes the future ready, so `wait` still returns.
std::future<void> SerialQueue::marker() {
    std::packaged_task<void()> nothing([] {});
    std::future<void> reached = nothing.get_future();
    post(std::move(nothing));
    return reached;
}

void SerialQueue::abandon() {
    {
        const std::scoped_lock lock(tasks_->mutex);
        tasks_->abandoned = true;
    }
    tasks_->posted.notify_one();
    // Detached before `start` assigns a new thread, since assigning over a joinable `jthread`
    // would join it and wait for the stuck task.
    thread_.detach();
    start();
}

std::chrono::nanoseconds SerialQueue::busyTime() {
    clockid_t clock{};
    timespec time{};
    if (pthread_getcpuclockid(thread_.native_handle(), &clock) != 0 || clock_gettime(clock, &time) != 0) {
        return {};
    }
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

void SerialQueue::run(const std::shared_ptr<Tasks>& tasks, const std::stop_token& stop) {
    std::unique_lock lock(tasks->mutex);
    // After a stop request the wait returns whether its condition holds, so destruction still runs
    // what is queued.
    while (tasks->posted.wait(lock, stop, [&] { return !tasks->waiting.empty() || tasks->abandoned; }) &&
           !tasks->abandoned) {
        Task task = std::move(tasks->waiting.front());
        tasks->waiting.pop_front();
        lock.unlock();
        task();
        // Destroyed while unlocked, since a task's destructor may post.
        task = nullptr;
        lock.lock();
    }
    // Those left by an abandoned thread go with it, on it.
    const std::deque<Task> unrun = std::move(tasks->waiting);
    lock.unlock();
}

} // namespace korvane::platform
