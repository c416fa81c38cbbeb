#pragma once

#include <expected>
#include <string>

namespace korvane::agent {

/// A failure is the text that the user reads.
template <typename T = void>
using Result = std::expected<T, std::string>;

} // namespace korvane::agent
