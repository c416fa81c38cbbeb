#pragma once

#include <unistd.h>

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvane::testing {

/// A program, which is looked for on the PATH, and its arguments.
using Command = std::vector<std::string>;

/// The descriptors that a child process gets as its standard streams.
struct Streams {
    int input = STDIN_FILENO;
    int output = STDOUT_FILENO;
    int errors = STDERR_FILENO;
};

/// A child process, killed with this unless it has been waited for. A failure to start throws.
class Process {
public:
    explicit Process(Command command, Streams streams = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// The exit status, or as in a shell 128 plus the number of the signal that ended it.
    int wait();

private:
    pid_t id_ = 0;
};

struct Outcome {
    int status;
    std::string output;
    std::string errors;
};

/// Runs a command to its end, with `input` as all of its standard input.
[[nodiscard]] Outcome runProgram(const Command& command, std::string_view input = "");

/// Under the sanitizers, which hold more memory of their own, a picture helper only watches what it holds,
/// loosely: figures of memory are those of the build without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif

/// The processes that one thread of this process started, or all of its threads when `thread` is 0.
[[nodiscard]] std::vector<pid_t> childProcesses(pid_t thread = 0);

/// The processor time that a process has used, in clock ticks; -1 once it has been reaped.
[[nodiscard]] long processorTicks(pid_t process);

} // namespace korvane::testing
