#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

namespace korvane::model {

/// All that the main thread and the worker share during one scan or comparison.
class OperationControl {
public:
    using ProgressHandler = std::function<void(std::size_t done, std::size_t total)>;

    /// The handler runs on the worker, at most every 0.1 s, and not after a cancellation.
    explicit OperationControl(ProgressHandler onProgress = {}) : onProgress_(std::move(onProgress)) {}

    /// Any thread may cancel or ask. A cancellation is never taken back.
    void cancel() { cancelled_ = true; }
    [[nodiscard]] bool cancelled() const { return cancelled_; }

    /// Worker only. True means go on. It is cheap enough to call for every item.
    [[nodiscard]] bool progress(std::size_t done, std::size_t total);

private:
    ProgressHandler onProgress_;
    std::atomic<bool> cancelled_ = false;
    std::chrono::steady_clock::time_point nextUpdate_;
};

} // namespace korvane::model
