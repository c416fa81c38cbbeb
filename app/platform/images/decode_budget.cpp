#include "platform/images/decode_budget.h"

#include "platform/images/readers.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace korvane::platform::images {
namespace {

/// Served in the order of asking, so that a large picture is not kept waiting by a stream of small ones.
struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::int64_t free = DecodeBudget::totalBytes;
    std::uint64_t nextTicket = 0;
    std::uint64_t serving = 0;
};

Pool& pool() {
    static Pool shared;
    return shared;
}

/// Far beyond any picture, and no sum of a few of them overflows.
constexpr std::int64_t widest = std::int64_t{1} << 24;

DecodeBudget::Lender lender = nullptr;

} // namespace

DecodeBudget::~DecodeBudget() {
    if (held_ > 0 && lender == nullptr) {
        Pool& shared = pool();
        const std::scoped_lock lock(shared.mutex);
        shared.free += held_;
        shared.changed.notify_all();
    }
}

std::int64_t DecodeBudget::bytesFor(std::int64_t width, std::int64_t height, std::int64_t working) const {
    const std::int64_t pixels =
        std::clamp<std::int64_t>(width, 0, widest) * std::clamp<std::int64_t>(height, 0, widest);
    // Shrunk, and then turned upright.
    const std::int64_t shrunk = std::min(pixels, std::int64_t{longestSide_} * longestSide_);
    return pixels * 4 + shrunk * 4 * 2 + std::clamp<std::int64_t>(working, 0, widest * widest);
}

Result<> DecodeBudget::claim(std::int64_t width, std::int64_t height, std::int64_t working) {
    if (width <= 0 || height <= 0) {
        return damaged();
    }
    return take(bytesFor(width, height, working));
}

void DecodeBudget::lendFrom(Lender lender) {
    images::lender = lender;
}

Result<> DecodeBudget::take(std::int64_t bytes) {
    if (bytes < 0 || held_ + bytes > totalBytes) {
        return tooLarge();
    }
    if (lender != nullptr) {
        auto lent = lender(bytes);
        held_ += lent ? bytes : 0;
        return lent;
    }
    Pool& shared = pool();
    std::unique_lock lock(shared.mutex);
    const std::uint64_t ticket = shared.nextTicket++;
    shared.changed.wait(lock, [&] { return shared.serving == ticket && shared.free >= bytes; });
    shared.free -= bytes;
    ++shared.serving;
    held_ += bytes;
    shared.changed.notify_all();
    return {};
}

} // namespace korvane::platform::images
