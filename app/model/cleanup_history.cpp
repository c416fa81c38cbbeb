#include "model/cleanup_history.h"

#include "platform/text/formats.h"

#include <algorithm>
#include <cmath>

namespace korvane::model {
namespace {

using namespace std::chrono;

constexpr sys_seconds startOf2001 = sys_days(2001y / January / 1);

} // namespace

HistoryDate HistoryDate::now() {
    return {duration<double>(system_clock::now() - startOf2001).count()};
}

sys_seconds HistoryDate::time() const {
    // The file may hold any number, and converting one that does not fit is undefined.
    constexpr double limit = 1e15;
    return startOf2001 +
           seconds(static_cast<std::int64_t>(std::floor(std::clamp(secondsSince2001, -limit, limit))));
}

std::optional<CleanupHistory> withoutItem(CleanupHistory history, const QUuid& itemID) {
    bool found = false;
    CleanupHistory remaining;
    for (CleanupBatch& batch : history) {
        const bool removed =
            std::erase_if(batch.items, [&](const auto& item) { return item.id == itemID; }) > 0;
        found = found || removed;
        if (!removed || !batch.items.empty()) {
            remaining.push_back(std::move(batch));
        }
    }
    return found ? std::optional(std::move(remaining)) : std::nullopt;
}

CleanupHistory withItemRestored(CleanupHistory history, const QUuid& itemID, const FilePath& destination) {
    const HistoryDate now = HistoryDate::now();
    for (CleanupBatch& batch : history) {
        for (CleanupItem& item : batch.items) {
            if (item.id == itemID) {
                item.restoredAt = now;
                item.restoredPath = destination;
            }
        }
    }
    return history;
}

MovedTotals movedTotals(const CleanupHistory& history) {
    MovedTotals totals;
    for (const CleanupBatch& batch : history) {
        for (const CleanupItem& item : batch.items) {
            if (item.moved) {
                ++totals.files;
                totals.bytes = platform::saturatingSum(totals.bytes, item.bytes);
            }
        }
    }
    return totals;
}

} // namespace korvane::model
