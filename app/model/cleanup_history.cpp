/*
 * Dates, repairs and merges the record of moves. A history is changed by replaying a set of
 * changes on it: first the added batches, then the removals, then the restore marks on what
 * remains. Entries are matched by id throughout, so two entries with one id would be changed
 * together unless `withUniqueIDs` has run before.
 */
#include "model/cleanup_history.h"

#include "platform/text/formats.h"

#include <algorithm>
#include <cmath>

namespace korvane::model {
namespace {

using namespace std::chrono;

// Midnight UTC, because `sys_seconds` counts in UTC.
constexpr sys_seconds startOf2001 = sys_days(2001y / January / 1);

} // namespace

HistoryDate HistoryDate::now() {
    return {duration<double>(system_clock::now() - startOf2001).count()};
}

sys_seconds HistoryDate::time() const {
    // The file may hold any number, and converting one that does not fit is undefined.
    constexpr double limit = 1e15;
    // Rounds down and not towards zero: -0.5 becomes the last second of 2000, not the first of
    // 2001. The limit also leaves room to add the start date without overflow.
    return startOf2001 +
           seconds(static_cast<std::int64_t>(std::floor(std::clamp(secondsSince2001, -limit, limit))));
}

CleanupHistory withUniqueIDs(CleanupHistory history) {
    // Batches and items share this set, so a batch and an item can't have the same id either.
    std::set<QUuid> seen;
    const auto makeUnique = [&](QUuid& id) {
        for (int repeat = 1; !seen.insert(id).second; ++repeat) {
            // The new id depends only on the old one and the count, never on chance. A second X
            // becomes Y, made from X and 1; a third X also becomes Y first, finds it taken, and
            // goes on to an id made from Y and 2.
            id = QUuid::createUuidV5(id, QByteArray::number(repeat));
        }
    };
    for (CleanupBatch& batch : history) {
        makeUnique(batch.id);
        for (CleanupItem& item : batch.items) {
            makeUnique(item.id);
        }
    }
    return history;
}

HistoryChanges HistoryChanges::without(const HistoryChanges& written) const {
    // Only ids are compared: a batch counts as written even if its items differ.
    const auto isIn = [](const auto& list, const auto& element) {
        return std::ranges::any_of(list, [&](const auto& each) { return each.id == element.id; });
    };
    HistoryChanges rest;
    std::ranges::copy_if(added, std::back_inserter(rest.added),
                         [&](const auto& batch) { return !isIn(written.added, batch); });
    std::ranges::copy_if(restored, std::back_inserter(rest.restored),
                         [&](const auto& item) { return !isIn(written.restored, item); });
    // Both inputs must be sorted, which `std::set` ensures.
    std::ranges::set_difference(removedItems, written.removedItems,
                                std::inserter(rest.removedItems, rest.removedItems.end()));
    std::ranges::set_difference(removedBatches, written.removedBatches,
                                std::inserter(rest.removedBatches, rest.removedBatches.end()));
    return rest;
}

CleanupHistory applied(const HistoryChanges& changes, CleanupHistory history) {
    for (const CleanupBatch& batch : changes.added) {
        const auto same = std::ranges::find(history, batch.id, &CleanupBatch::id);
        if (same == history.end()) {
            // The history is newest first, so this finds the first batch that is not newer. Among
            // dates 30, 20 and 10, another 20 goes right before the old 20.
            const auto older = std::ranges::find_if(history, [&](const auto& each) {
                return each.date.secondsSince2001 <= batch.date.secondsSince2001;
            });
            history.insert(older, batch);
            continue;
        }
        // A move given up on at quit is recorded as far as it had come, and may move more files after.
        for (CleanupItem& item : same->items) {
            const auto later = std::ranges::find(batch.items, item.id, &CleanupItem::id);
            // An item only goes from not moved to moved, so replaying an older record can't undo a
            // later one.
            if (!item.moved && later != batch.items.end() && later->moved) {
                item = *later;
            }
        }
    }
    CleanupHistory remaining;
    remaining.reserve(history.size());
    for (CleanupBatch& batch : history) {
        if (changes.removedBatches.contains(batch.id)) {
            continue;
        }
        const bool removed = std::erase_if(batch.items, [&](const auto& item) {
                                 return changes.removedItems.contains(item.id);
                             }) > 0;
        for (CleanupItem& item : batch.items) {
            for (const CleanupItem& mark : changes.restored) {
                if (mark.id == item.id) {
                    item.restoredAt = mark.restoredAt;
                    item.restoredPath = mark.restoredPath;
                }
            }
        }
        // A batch that was empty before the removal is kept.
        if (!removed || !batch.items.empty()) {
            remaining.push_back(std::move(batch));
        }
    }
    return remaining;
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
