/*
 * Builds the error values that engine code returns. Each helper wraps a kind and a text in a
 * std::unexpected, which converts to a Result of whatever type the caller returns.
 */
#include "lib/error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvane::engine {

std::string system_error_text(int number) {
    // Unlike strerror, this is never translated, so it is UTF-8 in every locale.
    const char* description = strerrordesc_np(number);
    return std::string(description != nullptr ? description : "Unknown error") + " (os error " +
           std::to_string(number) + ')';
}

std::unexpected<EngineError> failure(std::string text) {
    return std::unexpected(EngineError{EngineError::Kind::Other, std::move(text)});
}

std::unexpected<EngineError> cancellation(std::string text) {
    return std::unexpected(EngineError{EngineError::Kind::Interrupted, std::move(text)});
}

std::unexpected<EngineError> system_failure(int number) {
    // An interrupted system call gets the same kind as a cancellation, so a caller that looks only
    // at the kind treats both alike.
    const auto kind = number == EINTR ? EngineError::Kind::Interrupted : EngineError::Kind::System;
    return std::unexpected(EngineError{kind, system_error_text(number)});
}

} // namespace korvane::engine
