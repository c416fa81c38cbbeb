/*
 * Runs bindfs as a child process that shows one folder at a second path, and freezes the child
 * with SIGSTOP so that file requests to it hang. The constructor starts the server and waits for
 * the mount, whose device number then leads to the kernel's folder about the connection. Stopping
 * and resuming are signals to the child, while the two queries read what the kernel tells of
 * waiting threads and requests.
 */
#include "support/stopped_share.h"

#include "support/privileges.h"

#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace korvane::testing {
namespace {

dev_t deviceOf(const std::string& path) {
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? status.st_dev : 0;
}

} // namespace

StoppedShare::StoppedShare(const std::string& source, const std::string& target) : target_(target) {
    requireRootMounts();
    if (!std::filesystem::exists("/dev/fuse")) {
        throw Unavailable("There is no /dev/fuse for bindfs.");
    }
    const std::string connections = "/sys/fs/fuse/connections";
    // EBUSY means that it is mounted there already, which serves as well.
    if (::mount("fusectl", connections.c_str(), "fusectl", 0, nullptr) != 0 && errno != EBUSY) {
        throw Unavailable("The FUSE connections cannot be shown: " + std::string(std::strerror(errno)));
    }
    // What has been looked up once stays known, so that the reads of different files each wait on their own,
    // not in line behind one lookup in their folder.
    std::array<std::string, 6> words{"bindfs", "-f",  "-o", "entry_timeout=86400,attr_timeout=86400",
                                     source,   target};
    // The extra element stays null, which ends the argument list. The others point into `words`.
    std::array<char*, words.size() + 1> arguments{};
    std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });
    if (const int error = posix_spawnp(&server_, "bindfs", nullptr, nullptr, arguments.data(), environ)) {
        throw Unavailable("bindfs cannot be run here: " + std::string(std::strerror(error)));
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The target gets a device of its own once the mount is there, so equal devices mean that
    // bindfs is still starting. This takes both paths to lie on one file system beforehand.
    while (deviceOf(target) == deviceOf(source)) {
        if (int status = 0; ::waitpid(server_, &status, WNOHANG) == server_) {
            server_ = 0;
            throw Unavailable("bindfs did not work here.");
        }
        if (std::chrono::steady_clock::now() > until) {
            throw std::runtime_error("bindfs did not mount " + target);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The kernel names the folder of a connection after the minor device number of its mount:
    // device 0:52 gives connections/52.
    connection_ = connections + '/' + std::to_string(minor(deviceOf(target)));
}

StoppedShare::~StoppedShare() {
    // A stopped process does not act on SIGTERM until it is continued, so SIGCONT goes along, or
    // waitpid would not return.
    if (server_ != 0) {
        ::kill(server_, SIGCONT);
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
        ::umount2(target_.c_str(), MNT_DETACH);
    }
}

void StoppedShare::stop() {
    // The walk makes the kernel look up each name while the server still answers. After SIGSTOP it
    // would hang itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(target_)) {
        (void)entry.symlink_status();
    }
    ::kill(server_, SIGSTOP);
}

void StoppedShare::resume() {
    ::kill(server_, SIGCONT);
}

bool StoppedShare::holds(std::string_view threadName) {
    std::error_code ended;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", ended)) {
        std::string name;
        std::string waitsIn;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        std::getline(std::ifstream(thread.path() / "wchan"), waitsIn);
        // wchan names the kernel function that the thread sleeps in. The kernel keeps at most 15
        // characters of a thread's name, so a longer `threadName` never matches.
        if (name == threadName && waitsIn == "request_wait_answer") {
            return true;
        }
    }
    return false;
}

int StoppedShare::waiting() const {
    // Stays -1 when the file cannot be opened, since a failed stream leaves it alone.
    int count = -1;
    std::ifstream(connection_ + "/waiting") >> count;
    return count;
}

} // namespace korvane::testing
