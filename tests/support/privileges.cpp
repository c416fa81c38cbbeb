/*
 * Runs a test again under unshare or setpriv where it needs other privileges, and makes mounts
 * that last as long as their Mount. A continuesWith function returns true in a process that
 * already has what the test needs. Otherwise it starts the test in a child and returns false, so
 * that the body ends in the parent. Wrappers pass their words down in an environment variable,
 * which the unshare functions and requireRootMounts search. Mounts are therefore refused unless
 * such a wrapper came first.
 */
#include "support/privileges.h"

#include "support/process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

/// Lists the programs that this process was started through.
constexpr const char* wrappersVariable = "KORVANE_TEST_WRAPPERS";

std::string wrappers() {
    const char* value = std::getenv(wrappersVariable);
    return value != nullptr ? value : "";
}

// Runs `env VARIABLE=list wrapper... command...`. Through env the variable is set for the child
// alone, and this process keeps its own environment. The list begins with the wrappers already in
// force, so nested ones add up: {"unshare", "--mount"} after a setpriv leaves the words of both.
Outcome runThrough(Command wrapper, const Command& command) {
    std::string list = wrappers();
    for (const std::string& word : wrapper) {
        list += ' ' + word;
    }
    wrapper.insert(wrapper.begin(), {"env", std::string(wrappersVariable) + '=' + list});
    wrapper.insert(wrapper.end(), command.begin(), command.end());
    return runProgram(wrapper);
}

/// `probe` is a command that succeeds only where the wrapper does its job.
void rerunThrough(const Command& wrapper, const Command& probe) {
    // The probe tells a system that forbids the wrapper from a test that fails. Where the wrapper
    // is not installed, env still starts and ends with a status other than 0, so this skips too.
    if (const Outcome probed = runThrough(wrapper, probe); probed.status != 0) {
        GTEST_SKIP() << wrapper.front() << " does not work here. " << probed.errors;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The link is read here, in the parent, where it leads to the test program. The filter picks
    // the running test and no other.
    const Outcome outcome =
        runThrough(wrapper, {fs::read_symlink("/proc/self/exe"), "--gtest_color=no",
                             std::string("--gtest_filter=") + test->test_suite_name() + '.' + test->name()});
    ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
    // A skipped test also ends with status 0, so only the summary line proves that it ran and
    // passed. Colour codes would break up that line, hence --gtest_color=no.
    if (!outcome.output.contains("[  PASSED  ] 1 test.")) {
        GTEST_SKIP() << outcome.output;
    }
}

} // namespace

/// A mount outside the namespace of the test would show on the whole system.
void requireRootMounts(std::string_view wrapper) {
    // This is a plain search for a substring. "unshare" is in the list of each unshare wrapper,
    // "--pid" only in that of continuesWithRootMounts().
    if (!wrappers().contains(wrapper)) {
        throw std::logic_error(wrapper == "unshare"
                                   ? "A mount needs REQUIRE_PRIVATE_MOUNTS() or REQUIRE_ROOT_MOUNTS()"
                                   : "This mount needs REQUIRE_ROOT_MOUNTS()");
    }
}

bool continuesWithPrivateMounts() {
    if (wrappers().contains("unshare")) {
        return true;
    }
    const TempFolder folder;
    // Root needs no user namespace for a mount, and in one it could no longer write the files of other users,
    // such as a developer's build tree under sudo.
    Command wrapper{"unshare", "--mount"};
    if (::geteuid() != 0) {
        // The option goes after the program name: unshare --map-root-user --mount.
        wrapper.insert(wrapper.begin() + 1, "--map-root-user");
    }
    // The trial mount is made in the child's mount namespace and goes with it, so the folder can
    // be removed here as usual.
    rerunThrough(wrapper, {"mount", "-t", "tmpfs", "none", folder.path()});
    return false;
}

bool continuesWithOwnLimits() {
    // An ordinary user gets this option from continuesWithPrivateMounts() as well, and then no
    // second child is needed. Root does not, and is wrapped once more.
    if (wrappers().contains("--map-root-user")) {
        return true;
    }
    const TempFolder folder;
    rerunThrough({"unshare", "--map-root-user", "--mount"}, {"mount", "-t", "tmpfs", "none", folder.path()});
    return false;
}

bool continuesWithRootMounts() {
    if (wrappers().contains("--pid")) {
        return true;
    }
    // GTEST_SKIP() returns without a value, which a function returning bool cannot do. The lambda
    // takes that return, and the parent's body still ends through the false below.
    [] {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "Mounting overlays, FUSE servers and loop devices needs root.";
        }
        const TempFolder folder;
        // With --fork the child is the first process of the new PID namespace, and when it ends
        // the kernel kills whatever is left there. --mount-proc gives it a matching /proc, without
        // which /proc/self would lead nowhere.
        rerunThrough({"unshare", "--mount", "--pid", "--fork", "--mount-proc"},
                     {"mount", "-t", "tmpfs", "none", folder.path()});
    }();
    return false;
}

// Asks the system itself instead of the variable: if a file without permission bits cannot be
// opened, the bits count. An ordinary user therefore goes on without a child.
bool continuesWithPermissionChecks() {
    const TempFolder folder;
    const std::string locked = folder.write("locked", "");
    fs::permissions(locked, fs::perms::none);
    if (!std::ifstream(locked)) {
        return true;
    }
    // When root starts a program, it gains the capabilities of the bounding and the inheritable
    // set, so both must lose the two that override read permission.
    rerunThrough({"setpriv", "--bounding-set=-dac_override,-dac_read_search",
                  "--inh-caps=-dac_override,-dac_read_search"},
                 {"test", "!", "-r", locked});
    return false;
}

// A command that fails and one that cannot be started both end as `Unavailable`. The throw inside
// the try passes the handler by, since `Unavailable` is no std::system_error.
void runForMount(const Command& command) {
    try {
        if (const Outcome outcome = runProgram(command); outcome.status != 0) {
            throw Unavailable(command.front() + " did not work here: " + outcome.errors);
        }
    } catch (const std::system_error& error) {
        throw Unavailable(command.front() + " cannot be run here: " + error.what());
    }
}

// The kernel ignores the type of a bind mount. The default "tmpfs" matters only to the
// constructor, which then asks for no more than a private mount namespace.
Mount Mount::bind(const std::string& source, const std::string& target) {
    return {source, target, MS_BIND, ""};
}

Mount Mount::volume(const std::string& folder, std::size_t bytes) {
    return {"none", folder, 0, "size=" + std::to_string(bytes)};
}

Mount Mount::overlay(const std::string& lower, const std::string& upper, const std::string& work,
                     const std::string& target) {
    return {"overlay", target, 0, "lowerdir=" + lower + ",upperdir=" + upper + ",workdir=" + work, "overlay"};
}

Mount Mount::fuse(const std::string& program, const std::string& source, const std::string& target) {
    if (!fs::exists("/dev/fuse")) {
        throw Unavailable("There is no /dev/fuse for " + program + ".");
    }
    requireRootMounts();
    runForMount({program, source, target});
    return Mount(target);
}

Mount Mount::drive(Command format, Command mounter, const std::string& target, std::size_t bytes,
                   const std::string& given) {
    requireRootMounts();
    // Each field is set as soon as its step is done, so when a later step throws, the destructor
    // undoes just what was reached. The target comes last, as nothing is mounted before.
    Mount drive("");
    std::string image =
        given.empty() ? (fs::temp_directory_path() / "korvane-drive-XXXXXX").string() : given + "XXXXXX";
    const int descriptor = ::mkstemp(image.data());
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), image);
    }
    ::close(descriptor);
    drive.image_ = image;
    fs::resize_file(image, bytes);
    const Outcome attached = runProgram({"losetup", "--find", "--show", drive.image_});
    if (attached.status != 0) {
        throw Unavailable("There is no loop device: " + attached.errors);
    }
    // losetup ends the name with a newline: "/dev/loop0\n" becomes "/dev/loop0".
    drive.device_ = attached.output.substr(0, attached.output.find('\n'));
    format.push_back(drive.device_);
    runForMount(format);
    mounter.insert(mounter.end(), {drive.device_, target});
    runForMount(mounter);
    drive.target_ = target;
    return drive;
}

Mount Mount::made(Command mounter, const std::string& target) {
    requireRootMounts();
    mounter.push_back(target);
    runForMount(mounter);
    return Mount(target);
}

// Empty where findmnt prints nothing for the target.
std::string Mount::source() const {
    const Outcome found =
        runProgram({"findmnt", "--noheadings", "--output", "SOURCE", "--mountpoint", target_});
    return found.output.substr(0, found.output.find('\n'));
}

Mount::Mount(const std::string& source, std::string target, unsigned long flags, const std::string& options,
             const char* type)
    : target_(std::move(target)) {
    // This comes before the mount, so that a refused one never touches the system. If either step
    // throws, no destructor runs, and there is nothing to unmount.
    requireRootMounts(type == std::string_view("tmpfs") ? "unshare" : "--pid");
    if (mount(source.c_str(), target_.c_str(), type, flags, options.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), target_);
    }
}

// A string that was moved from may hold anything, so each is emptied explicitly. Otherwise both
// objects could unmount the same target.
Mount::Mount(Mount&& other) noexcept
    : target_(std::exchange(other.target_, {})),
      device_(std::exchange(other.device_, {})),
      image_(std::exchange(other.image_, {})) {}

// The order matters: the mount holds the loop device, and the device holds the image. MNT_DETACH
// takes the mount out of the tree even while files on it are open.
Mount::~Mount() {
    if (!target_.empty()) {
        umount2(target_.c_str(), MNT_DETACH);
    }
    if (!device_.empty()) {
        (void)runProgram({"losetup", "--detach", device_});
    }
    if (!image_.empty()) {
        std::error_code ignored;
        fs::remove(image_, ignored);
    }
}

} // namespace korvane::testing
