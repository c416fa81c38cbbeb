/*
 * Tells the worker whether to go on, and limits how often its progress is reported.
 */
#include "model/operation_control.h"

namespace korvane::model {

using namespace std::chrono_literals;

bool OperationControl::progress(std::size_t done, std::size_t total) {
    if (cancelled()) {
        return false;
    }
    // `nextUpdate_` starts at the clock's epoch, so the first call reports.
    if (const auto now = std::chrono::steady_clock::now(); now >= nextUpdate_ && onProgress_) {
        nextUpdate_ = now + 100ms;
        onProgress_(done, total);
    }
    return true;
}

} // namespace korvane::model
