#include "agent/command_line.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

int fail(const char* message) {
    std::fprintf(stderr, "korvane: %s\n", message);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    // A reader that has gone away is then a write error, which is reported like any other.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
        const auto result = korvane::agent::run(arguments);
        return result ? EXIT_SUCCESS : fail(result.error().c_str());
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
