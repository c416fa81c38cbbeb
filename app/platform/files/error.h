#pragma once

#include <QString>

#include <cerrno>
#include <expected>

namespace korvane::platform {

/// A failure, with the text that a person will read.
struct Error {
    QString text;
    int number = 0; ///< The `errno` value, when the system reported it.

    [[nodiscard]] static Error fromErrno(int number = errno);
};

template <typename T = void>
using Result = std::expected<T, Error>;

/// What a function returns to fail with the system's error.
[[nodiscard]] std::unexpected<Error> systemFailure(int number = errno);

/// What a function returns to fail with a text of our own.
[[nodiscard]] std::unexpected<Error> failure(QString text);

} // namespace korvane::platform
