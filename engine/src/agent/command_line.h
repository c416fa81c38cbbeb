#pragma once

#include "agent/result.h"

#include <span>
#include <string>

namespace korvane::agent {

/// Carries out the arguments that follow the program's name, writing to standard output only.
[[nodiscard]] Result<> run(std::span<const std::string> arguments);

} // namespace korvane::agent
