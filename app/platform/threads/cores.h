#pragma once

#include <cstddef>

namespace korvane::platform {

/// How many processor cores this process may run on, which may be fewer than the machine has. At least 1.
[[nodiscard]] std::size_t usableCores();

} // namespace korvane::platform
