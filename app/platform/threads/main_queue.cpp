/*
 * Passes tasks to an event loop through a locked inbox and an eventfd: a `Sender` queues and
 * signals, and the notifier calls `drain`, which runs tasks until `take` finds none. Senders share
 * the inbox, so its closed flag outlives the queue.
 */
#include "platform/threads/main_queue.h"

#include <sys/eventfd.h>

#include <system_error>

namespace korvane::platform {

std::shared_ptr<MainQueue::Inbox> MainQueue::madeInbox() {
    auto inbox = std::make_shared<Inbox>();
    inbox->wakeUp = Descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!inbox->wakeUp) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    return inbox;
}

MainQueue::MainQueue() : inbox_(madeInbox()), notifier_(inbox_->wakeUp.get(), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { drain(); });
}

MainQueue::~MainQueue() {
    // Declared before the lock, so that the tasks are destroyed after its release: their
    // destructors may post here.
    std::deque<Task> dropped;
    const std::scoped_lock lock(inbox_->mutex);
    inbox_->closed = true;
    dropped.swap(inbox_->tasks);
}

void MainQueue::Sender::post(Task task) const {
    const std::unique_lock lock(inbox_->mutex);
    if (!inbox_->closed) {
        inbox_->tasks.push_back(std::move(task));
        eventfd_write(inbox_->wakeUp.get(), 1);
    }
}

void MainQueue::drain() {
    eventfd_t posts = 0;
    // The counter is cleared before tasks are taken, so a later post signals anew and is not left
    // without a wake-up.
    eventfd_read(inbox_->wakeUp.get(), &posts);
    while (Task task = take()) {
        task();
    }
}

MainQueue::Task MainQueue::take() {
    const std::scoped_lock lock(inbox_->mutex);
    if (inbox_->tasks.empty()) {
        return nullptr;
    }
    Task task = std::move(inbox_->tasks.front());
    inbox_->tasks.pop_front();
    return task;
}

} // namespace korvane::platform
