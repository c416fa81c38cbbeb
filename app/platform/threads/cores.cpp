/*
 * Counts the cores in the calling thread's affinity mask, or the machine's cores if that cannot be
 * read.
 */
#include "platform/threads/cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace korvane::platform {

std::size_t usableCores() {
    cpu_set_t cores{};
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return static_cast<std::size_t>(std::max(CPU_COUNT(&cores), 1));
    }
    // This count may be 0 when unknown.
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
}

} // namespace korvane::platform
