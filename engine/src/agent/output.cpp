/*
 * Writes and flushes in one step, so that an error held back by buffering still reaches the
 * caller.
 */
#include "agent/output.h"

#include "lib/error.h"

#include <cerrno>
#include <cstdio>

namespace korvane::agent {

Result<> write_output(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return std::unexpected(engine::system_error_text(errno));
    }
    return {};
}

} // namespace korvane::agent
