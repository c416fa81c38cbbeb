#pragma once

#include "agent/result.h"

#include <string_view>

namespace korvane::agent {

/// Writes to standard output and flushes it. Anything short of the whole text is a failure.
[[nodiscard]] Result<> write_output(std::string_view text);

} // namespace korvane::agent
