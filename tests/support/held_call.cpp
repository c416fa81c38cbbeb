/*
 * Has strace attach to this very process and delay one system call on one path, while /proc tells
 * when a thread has stopped in it. `whileHeld` attaches first, then starts the step on a second
 * thread, polls that thread until its call matches, runs the other work and releases.
 * `saveWhileHeld` builds on it with a shell that starts before the tracer attaches and waits on a
 * pipe for its turn.
 */
#include "support/held_call.h"

#include "support/privileges.h"
#include "support/process.h"

#include <korvane/descriptor.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it undeclared

namespace korvane::testing {
namespace {

pid_t tracerOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("TracerPid:")) {
            // The search starts at 10, the length of "TracerPid:", so "TracerPid:\t4321" gives
            // 4321. The kernel writes 0 where nothing traces the process.
            return static_cast<pid_t>(std::stol(line.substr(line.find_first_not_of(" \t", 10))));
        }
    }
    return 0;
}

} // namespace

HeldCall::HeldCall(const std::string& call, const std::string& path, int occurrence) {
    // In a process namespace of its own without a /proc of its own, its numbers would name other processes.
    if (std::filesystem::read_symlink("/proc/self") != std::to_string(::getpid())) {
        throw Unavailable("This process has no /proc of its own, which strace needs.");
    }
    // Held for a minute at most: only long enough to end a test that has failed.
    const std::vector<std::string> arguments{"strace",
                                             "-f",
                                             "-qq",
                                             "-o",
                                             "/dev/null",
                                             "-P",
                                             path,
                                             "-e",
                                             "inject=" + call +
                                                 ":delay_enter=60000000:when=" + std::to_string(occurrence),
                                             "-p",
                                             std::to_string(::getpid())};
    // These pointers lead into `arguments`, which has to stay unchanged until strace is spawned;
    // the list ends with a null pointer.
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    if (::posix_spawnp(&tracer_, "strace", nullptr, nullptr, pointers.data(), environ) != 0) {
        throw Unavailable("strace is not installed.");
    }
    // strace attaches some time after it is spawned, and a call made before that would pass
    // unheld. So the constructor returns only once the kernel names strace as the tracer.
    while (tracerOfThisProcess() != tracer_) {
        // With WNOHANG this gives the tracer's id only once strace has ended, as it does where
        // tracing is forbidden; without the check the loop would then never end.
        if (int status = 0; ::waitpid(tracer_, &status, WNOHANG) == tracer_) {
            tracer_ = 0;
            throw Unavailable("strace cannot trace this process.");
        }
        ::usleep(1'000);
    }
}

HeldCall::~HeldCall() {
    release();
}

void HeldCall::release() {
    if (tracer_ != 0) {
        // At its end strace lets every thread go on.
        ::kill(tracer_, SIGTERM);
        ::waitpid(tracer_, nullptr, 0);
        // The id is free for reuse once waited for, so it is cleared: a second `release`, or the
        // destructor after one, then signals nobody.
        tracer_ = 0;
    }
}

std::optional<std::vector<unsigned long>> HeldCall::callOf(pid_t thread) {
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::vector<unsigned long> call;
    for (std::string word; file >> word && word != "running";) {
        // Base 0 reads the decimal call number as well as the arguments, which carry 0x. The file
        // of a thread that has ended gives no words, hence no call.
        call.push_back(std::stoul(word, nullptr, 0));
    }
    return call.empty() ? std::nullopt : std::optional(call);
}

bool HeldCall::names(const std::vector<unsigned long>& call, const std::string& path) {
    // The arguments of a call of this process point into its own memory, where a number that is no address
    // reads as nothing rather than a fault.
    std::string text(path.size() + 1, '\0');
    // Entry 0 is the call number and entries 1 to 6 are its arguments; the stack pointer and
    // program counter behind them are left out.
    for (std::size_t argument = 1; argument < std::min<std::size_t>(call.size(), 7); ++argument) {
        iovec local{.iov_base = text.data(), .iov_len = text.size()};
        iovec remote{.iov_base = reinterpret_cast<void*>(call[argument]), .iov_len = text.size()};
        if (::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == std::ssize(text) &&
            text == path + '\0') {
            return true;
        }
    }
    return false;
}

// Looks at the threads once without waiting, so a caller that expects the call has to ask again.
bool HeldCall::someThreadIsIn(unsigned long number, const std::string& path) {
    std::error_code ended;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", ended)) {
        const auto call = callOf(static_cast<pid_t>(std::stol(thread.path().filename())));
        if (call && call->front() == number && names(*call, path)) {
            return true;
        }
    }
    return false;
}

bool whileHeld(const std::string& call, unsigned long number, const std::string& path, int occurrence,
               const std::function<void()>& step, const std::function<void()>& meanwhile) {
    HeldCall held(call, path, occurrence);
    // Stays 0 until the new thread has stored its id, and the loop below looks at no thread before
    // that.
    std::atomic<pid_t> mover = 0;
    std::atomic<bool> done = false;
    // Declared after `held`, `mover` and `done`, so that it is joined before they are destroyed.
    std::jthread moving([&] {
        mover = ::gettid();
        step();
        done = true;
    });
    bool caught = false;
    // Ends when the call is caught, when the step finishes without being caught, or after a
    // minute.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
         !caught && !done && std::chrono::steady_clock::now() < end; ::usleep(1'000)) {
        const auto stopped = mover != 0 ? HeldCall::callOf(mover) : std::nullopt;
        caught = stopped && stopped->front() == number && HeldCall::names(*stopped, path);
    }
    if (caught) {
        meanwhile();
    }
    // Has to come before the thread is joined at the end of the scope, or the join would wait for
    // the delay to run out.
    held.release();
    return caught;
}

bool saveWhileHeld(const std::string& saved, const std::string& call, unsigned long number,
                   const std::string& path, int occurrence, const std::function<void()>& step,
                   const char* save) {
    // The other program is started first, so that nothing holds it.
    std::array<int, 2> signal{};
    if (::pipe2(signal.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    // `saved` becomes `$0` of the command. The shell waits in `read` for a line; if the pipe ends
    // without one, `read` fails and `&&` keeps the save from running.
    Process saver({"sh", "-c", std::string("read go && ") + save, saved}, {.input = signal[0]});
    ::close(signal[0]);
    Descriptor go(signal[1]);

    bool wrote = false;
    // The newline is written only from here, so the save begins while the call is held, and the
    // call is released after the wait for the shell.
    const bool caught = whileHeld(call, number, path, occurrence, step,
                                  [&] { wrote = ::write(go.get(), "\n", 1) == 1 && saver.wait() == 0; });
    go = Descriptor();
    return caught && wrote;
}

} // namespace korvane::testing
