#pragma once

#include <korvane/descriptor.h>

namespace korvane::platform {

using korvane::Descriptor;

} // namespace korvane::platform
