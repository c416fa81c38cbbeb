#include "support/privileges.h"

#include "support/process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdlib>
#include <fstream>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

/// Lists the programs that this process was started through.
constexpr const char* wrappersVariable = "KORVANE_TEST_WRAPPERS";

std::string wrappers() {
    const char* value = std::getenv(wrappersVariable);
    return value != nullptr ? value : "";
}

Outcome runThrough(Command wrapper, const Command& command) {
    const std::string list = wrappers() + ' ' + wrapper.front();
    wrapper.insert(wrapper.begin(), {"env", std::string(wrappersVariable) + '=' + list});
    wrapper.insert(wrapper.end(), command.begin(), command.end());
    return runProgram(wrapper);
}

/// `probe` is a command that succeeds only where the wrapper does its job.
void rerunThrough(const Command& wrapper, const Command& probe) {
    if (const Outcome probed = runThrough(wrapper, probe); probed.status != 0) {
        GTEST_SKIP() << wrapper.front() << " does not work here. " << probed.errors;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const Outcome outcome =
        runThrough(wrapper, {fs::read_symlink("/proc/self/exe"), "--gtest_color=no",
                             std::string("--gtest_filter=") + test->test_suite_name() + '.' + test->name()});
    ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
    if (!outcome.output.contains("[  PASSED  ] 1 test.")) {
        GTEST_SKIP() << outcome.output;
    }
}

} // namespace

bool continuesWithPrivateMounts() {
    if (wrappers().contains("unshare")) {
        return true;
    }
    const TempFolder folder;
    rerunThrough({"unshare", "--map-root-user", "--mount"}, {"mount", "-t", "tmpfs", "none", folder.path()});
    return false;
}

bool continuesWithPermissionChecks() {
    const TempFolder folder;
    const std::string locked = folder.write("locked", "");
    fs::permissions(locked, fs::perms::none);
    if (!std::ifstream(locked)) {
        return true;
    }
    rerunThrough({"setpriv", "--bounding-set=-dac_override,-dac_read_search",
                  "--inh-caps=-dac_override,-dac_read_search"},
                 {"test", "!", "-r", locked});
    return false;
}

Mount Mount::bind(const std::string& source, const std::string& target) {
    return {source, target, MS_BIND, ""};
}

Mount Mount::volume(const std::string& folder, std::size_t bytes) {
    return {"none", folder, 0, "size=" + std::to_string(bytes)};
}

Mount::Mount(const std::string& source, std::string target, unsigned long flags, const std::string& options)
    : target_(std::move(target)) {
    if (!wrappers().contains("unshare")) {
        throw std::logic_error("A mount without REQUIRE_PRIVATE_MOUNTS() would show on the whole system");
    }
    if (mount(source.c_str(), target_.c_str(), "tmpfs", flags, options.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), target_);
    }
}

Mount::~Mount() {
    umount2(target_.c_str(), MNT_DETACH);
}

} // namespace korvane::testing
