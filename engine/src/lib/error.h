#pragma once

#include <expected>
#include <string>

namespace korvane::engine {

/// Callers show the text, and look at the kind only to recognise a cancellation.
struct EngineError {
    enum class Kind {
        Other,       ///< A failure that the engine found itself.
        Interrupted, ///< A cancellation, or the system's `EINTR`.
        System,
    };

    Kind kind;
    std::string text;
};

template <typename T = void>
using Result = std::expected<T, EngineError>;

/// The system's description of an error number, followed by " (os error N)".
[[nodiscard]] std::string system_error_text(int number);

[[nodiscard]] std::unexpected<EngineError> failure(std::string text);
[[nodiscard]] std::unexpected<EngineError> cancellation(std::string text);
[[nodiscard]] std::unexpected<EngineError> system_failure(int number);

} // namespace korvane::engine
