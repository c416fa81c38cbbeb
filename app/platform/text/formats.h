// Numbers and dates as the user reads them. Decimals and dates follow the default QLocale.
#pragma once

#include <QString>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <limits>

namespace korvane::platform {

/// A sum of byte amounts that stops at the largest value where it would overflow.
[[nodiscard]] constexpr std::int64_t saturatingSum(std::int64_t first, std::int64_t second) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(first, second, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

/// "1 file", "2 files": plain digits, a space and the noun.
[[nodiscard]] QString counted(std::integral auto count, QStringView singular, QStringView plural) {
    return QString::number(count).append(u' ').append(count == 1 ? singular : plural);
}

/// In multiples of 1000: "Zero KB", "1 byte", "12 KB", "1.2 MB", "1.25 GB".
[[nodiscard]] QString byteCountText(std::int64_t bytes);

/// "Nov 14, 2023"
[[nodiscard]] QString dateText(std::chrono::sys_seconds time);

/// "Nov 14, 2023, 10:13 PM"
[[nodiscard]] QString dateTimeText(std::chrono::sys_seconds time);

} // namespace korvane::platform
