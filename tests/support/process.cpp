/*
 * Starts child processes, collects their output and reads from /proc what they are doing.
 * runProgram() gives the child three memory files as its streams, waits for it, and only then
 * reads the files back. A Process owns its child until wait() has reaped it.
 */
#include "support/process.h"

#include "support/temp_folder.h"

#include <korvane/descriptor.h>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace korvane::testing {
namespace {

/// Unlike a pipe it never fills up, so nobody has to read or write it while the child runs.
Descriptor memoryFile(std::string_view contents = "") {
    Descriptor file(memfd_create("stream", MFD_CLOEXEC));
    // pwrite leaves the file offset at 0, so the child reads its input from the start.
    if (!file || pwrite(file.get(), contents.data(), contents.size(), 0) != std::ssize(contents)) {
        throw std::system_error(errno, std::generic_category(), "memory file");
    }
    return file;
}

std::string contentsOf(const Descriptor& file) {
    // Opening the file anew through /proc gives an offset of its own. That of the descriptor is
    // shared with the child, whose writes have moved it to the end.
    return readFile("/proc/self/fd/" + std::to_string(file.get()));
}

} // namespace

Process::Process(Command command, Streams streams) {
    // The pointers lead into `command`, which must stay unchanged until the child is started. The
    // null pointer marks their end.
    std::vector<char*> arguments;
    for (std::string& argument : command) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, streams.input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, streams.output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, streams.errors, STDERR_FILENO);
    // The error is returned, not left in errno. The actions are destroyed before it is looked at,
    // so they are freed on both paths.
    const int error = posix_spawnp(&id_, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), command.front());
    }
}

Process::~Process() {
    if (id_ != 0) {
        kill(id_, SIGKILL);
        wait();
    }
}

int Process::wait() {
    // The id is given up first: once reaped, it may belong to another process, which the
    // destructor must not kill. A second call returns -1.
    const pid_t id = std::exchange(id_, 0);
    int status = 0;
    if (id == 0 || TEMP_FAILURE_RETRY(waitpid(id, &status, 0)) != id) {
        return -1;
    }
    // A child ended by SIGKILL, which is 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Outcome runProgram(const Command& command, std::string_view input) {
    const Descriptor in = memoryFile(input);
    const Descriptor out = memoryFile();
    const Descriptor errors = memoryFile();
    const int status = Process(command, {in.get(), out.get(), errors.get()}).wait();
    return {status, contentsOf(out), contentsOf(errors)};
}

std::vector<pid_t> childProcesses(pid_t thread) {
    std::vector<pid_t> found;
    const std::string tasks = "/proc/self/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        if (thread != 0 && task.path().filename() != std::to_string(thread)) {
            continue;
        }
        // The kernel lists children by the thread that started them, so each task has its own
        // list.
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) {
            found.push_back(child);
        }
    }
    return found;
}

long processorTicks(pid_t process) {
    // Without the file the line stays empty, rfind() + 1 wraps to 0, and the reading below fails,
    // which gives -1.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the name, which ends at the last parenthesis: the state and 10 fields more, then the user time.
    std::istringstream fields(line.substr(std::min(line.rfind(')') + 1, line.size())));
    std::string field;
    for (int index = 0; index < 11 && fields >> field; ++index) {
    }
    long user = -1;
    long system = 0;
    return fields >> user >> system ? user + system : -1;
}

} // namespace korvane::testing
