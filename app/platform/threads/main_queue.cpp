#include "platform/threads/main_queue.h"

#include <sys/eventfd.h>

#include <system_error>

namespace korvane::platform {

MainQueue::MainQueue()
    : wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), notifier_(wakeUp_.get(), QSocketNotifier::Read) {
    if (!wakeUp_) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { drain(); });
}

void MainQueue::post(Task task) {
    const std::scoped_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    eventfd_write(wakeUp_.get(), 1);
}

void MainQueue::drain() {
    eventfd_t posts = 0;
    eventfd_read(wakeUp_.get(), &posts);
    while (Task task = take()) {
        task();
    }
}

MainQueue::Task MainQueue::take() {
    const std::scoped_lock lock(mutex_);
    if (tasks_.empty()) {
        return nullptr;
    }
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

} // namespace korvane::platform
