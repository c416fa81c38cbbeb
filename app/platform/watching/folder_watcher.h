#pragma once

#include "platform/files/file_path.h"
#include "platform/watching/event_fence.h"

#include <QObject>

#include <memory>
#include <thread>
#include <vector>

namespace korvane::platform {

/// Watches folders and everything below them, on a thread of its own. It lives on the main thread, where its
/// signals arrive; none arrives once it is destroyed. Neither making nor destroying one waits for the disk.
class FolderWatcher : public QObject {
    Q_OBJECT

public:
    /// Changes made between `since` and now count too.
    FolderWatcher(std::vector<FilePath> folders, EventFence since);
    ~FolderWatcher() override;

signals:
    /// At once after a quiet time, then at most every 0.7 s. Merely reading a file is no change.
    void changed();

    /// Some folder cannot be watched, now or from the start. Nothing is watched any longer.
    void failed();

private:
    class Worker;

    std::shared_ptr<Worker> worker_;
    std::jthread thread_;
};

} // namespace korvane::platform
