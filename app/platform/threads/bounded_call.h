#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <type_traits>

namespace korvane::platform {

/// How long the window waits for the disk before it says that it does not answer.
constexpr std::chrono::milliseconds diskPatience{500};

/// Runs `call` on a thread of its own, and waits for it for at most `patience`: none when it has not returned
/// by then, as on a share that stopped answering. Such a call is left to end on its own, and what it returns
/// then is dropped, so it must own all that it uses.
template <typename Call>
[[nodiscard]] std::optional<std::invoke_result_t<Call&>> callWithin(std::chrono::milliseconds patience,
                                                                    Call call) {
    std::packaged_task<std::invoke_result_t<Call&>()> task(std::move(call));
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(patience) != std::future_status::ready) {
        return std::nullopt;
    }
    return result.get();
}

} // namespace korvane::platform
