#include "support/privileges.h"
#include "support/process.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// Starts the program, waits for a window of the given class, and then asks the program to quit.
constexpr const char* showWindow = R"(
    exec 2>"$3"
    "$1" &
    until xdotool search --onlyvisible --class "$2" >/dev/null 2>&1; do
        kill -0 $! || exit
        sleep 0.1
    done
    kill $!
    wait $!
)";

class Installed : public ::testing::Test {
protected:
    void install() const {
        // Naming the one component spares the manifest of a real installation, which may be root's.
        const Outcome outcome = runProgram({CMAKE_PROGRAM, "--install", BUILD_TREE, "--component",
                                            "Unspecified", "--prefix", prefix.path()});
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
    }

    [[nodiscard]] std::string entryValue(const std::string& key) const {
        const std::string text = readFile(entry);
        const std::size_t start = text.find('\n' + key + '=') + key.size() + 2;
        return text.substr(start, text.find('\n', start) - start);
    }

    const TempHome home;
    const TempFolder prefix;
    const std::string entry = prefix / "share/applications/tech.brisal.app.korvane.desktop";
};

TEST_F(Installed, HasAValidDesktopEntryItsIconAndTheLicences) {
    ASSERT_NO_FATAL_FAILURE(install());

    const Outcome validated = runProgram({"desktop-file-validate", entry});
    EXPECT_EQ(validated.status, 0);
    EXPECT_EQ(validated.output + validated.errors, "");
    EXPECT_TRUE(fs::exists(prefix / ("share/icons/hicolor/scalable/apps/" + entryValue("Icon") + ".svg")));

    const fs::path licences = prefix / "share/doc/korvane/licenses";
    EXPECT_THAT(readFile(licences / "BootstrapIcons.txt"), HasSubstr("Permission is hereby granted"));
    EXPECT_THAT(readFile(licences / "NlohmannJson.txt"), HasSubstr("Permission is hereby granted"));
    EXPECT_EQ(fs::exists(licences / "Geist.txt"), fs::exists(SOURCE_TREE "/build/fonts/Geist-SemiBold.ttf"));
}

TEST_F(Installed, BothProgramsRunWithoutTheBuildTree) {
    REQUIRE_PRIVATE_MOUNTS();
    ASSERT_NO_FATAL_FAILURE(install());
    fs::current_path(home.path());
    const auto noBuildTree = Mount::volume(BUILD_TREE);
    const auto noSources = Mount::volume(SOURCE_TREE "/app");

    home.write("files/original", "same");
    home.write("files/copy", "same");
    const Outcome scan = runProgram({prefix / "bin/korvane", "scan", "--root", home / "files"});
    EXPECT_EQ(scan.status, 0) << scan.errors;
    EXPECT_THAT(scan.output, HasSubstr("copy\""));

    const ScopedVariable display("QT_QPA_PLATFORM", "xcb");
    // The graphics driver leaks as it is unloaded, which the sanitizer would hold against us.
    const ScopedVariable renderer("QT_QUICK_BACKEND", "software");
    const ScopedVariable driver("QT_XCB_GL_INTEGRATION", "none");
    const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const Outcome shown =
        runProgram({"xvfb-run", "--auto-servernum", "--server-args=-screen 0 1400x950x24 -noreset", "bash",
                    "-c", showWindow, "-", prefix / ("bin/" + entryValue("Exec")),
                    entryValue("StartupWMClass"), home / "errors"});
    EXPECT_EQ(shown.status, 0) << shown.output << shown.errors;
    EXPECT_EQ(readFile(home / "errors"), "");
}

} // namespace
} // namespace korvane::testing
