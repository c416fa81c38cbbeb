#include "support/privileges.h"
#include "support/process.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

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

/// Starts a Wayland compositor on a display of its own, starts the program as a client of it alone, waits
/// until the compositor shows a window with the given application id, and then asks the program to quit. The
/// compositor draws into an X server that nobody sees, because a compositor without one has no seat, and
/// Qt 6.4 then fails at the first text field.
constexpr const char* showWaylandWindow = R"(
    export XDG_RUNTIME_DIR=$4 WAYLAND_DISPLAY=korvane-test
    weston --backend=x11-backend.so --socket=$WAYLAND_DISPLAY --no-config --debug --idle-time=0 \
        --width=1400 --height=950 --use-pixman >"$4/compositor.log" 2>&1 &
    compositor=$!
    trap 'kill $compositor' EXIT
    until [ -S "$4/$WAYLAND_DISPLAY" ]; do kill -0 $compositor || exit; sleep 0.1; done
    (exec 2>"$3"; unset DISPLAY; exec "$1") &
    program=$!
    tries=600
    until timeout 5 weston-debug scene-graph 2>/dev/null | grep -q "top-level window 'Korvane' of $2,"; do
        kill -0 $program && ((--tries)) || exit 1
        sleep 0.1
    done
    kill $program
    wait $program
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

    /// The README's first paragraph, on one line.
    [[nodiscard]] static std::string readmeParagraph() {
        const std::string text = readFile(SOURCE_TREE "/README.md");
        const std::size_t start = text.find("\n\n") + 2;
        std::string paragraph = text.substr(start, text.find("\n\n", start) - start);
        std::ranges::replace(paragraph, '\n', ' ');
        return paragraph;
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

TEST_F(Installed, HasAManualPageForEachCommand) {
    ASSERT_NO_FATAL_FAILURE(install());
    for (const fs::directory_entry& command : fs::directory_iterator(prefix / "bin")) {
        const fs::path page = prefix / ("share/man/man1/" + command.path().filename().string() + ".1.gz");
        EXPECT_TRUE(fs::exists(page)) << page;
    }
}

TEST_F(Installed, DescribesItselfToSoftwareCentres) {
    if (runProgram({"sh", "-c", "command -v appstreamcli"}).status != 0) {
        GTEST_SKIP() << "appstreamcli is not installed";
    }
    ASSERT_NO_FATAL_FAILURE(install());
    const std::string id = fs::path(entry).stem();
    const std::string metainfo = prefix / ("share/metainfo/" + id + ".metainfo.xml");
    EXPECT_THAT(readFile(metainfo), HasSubstr("<id>" + id + "</id>"));
    EXPECT_THAT(readFile(metainfo), HasSubstr("<p>" + readmeParagraph() + "</p>"));

    // With its screenshot too, where a build names the address that shows it.
    const TempFolder withScreenshot;
    const Outcome made =
        runProgram({CMAKE_PROGRAM, "-DSOURCE=" SOURCE_TREE, "-DVERSION=1.0.0", "-DRELEASE_DATE=2027-01-01",
                    "-DSCREENSHOT_URL=https://example.org/window.png",
                    "-DOUTPUT=" + withScreenshot / (id + ".metainfo.xml"), "-P",
                    SOURCE_TREE "/packaging/metainfo.cmake"});
    ASSERT_EQ(made.status, 0) << made.errors;
    EXPECT_THAT(readFile(withScreenshot / (id + ".metainfo.xml")),
                HasSubstr("<image>https://example.org/window.png</image>"));

    for (const std::string& file : {metainfo, withScreenshot / (id + ".metainfo.xml")}) {
        const Outcome validated = runProgram({"appstreamcli", "validate", "--no-net", "--pedantic", file});
        EXPECT_EQ(validated.status, 0) << validated.output << validated.errors;
    }
    // The tree as installed: the entry that the metadata launches is there.
    const Outcome tree =
        runProgram({"appstreamcli", "validate-tree", "--no-net", "--pedantic", prefix.path()});
    EXPECT_EQ(tree.status, 0) << tree.output << tree.errors;
}

TEST(Package, HasNoLintianWarningsOrHardeningNotes) {
    if (runProgram({"sh", "-c", "command -v lintian"}).status != 0) {
        GTEST_SKIP() << "lintian is not installed";
    }
    // Made under the locale that scripts/package sets, in a folder whose name the POSIX locale cannot spell.
    const TempFolder output;
    const std::string folder = output.makeFolder("Ünïcode package");
    const Outcome packed = runProgram(
        {"env", "LC_ALL=C.UTF-8", "cpack", "--config", BUILD_TREE "/CPackConfig.cmake", "-B", folder});
    ASSERT_EQ(packed.status, 0) << packed.output << packed.errors;
    std::string package;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.path().extension() == ".deb") {
            package = file.path();
        }
    }
    ASSERT_NE(package, "") << packed.output;
    // Lintian leaves files of its own in the temporary folder.
    const TempFolder scratch;
    const Outcome checked = runProgram({"env", "TMPDIR=" + scratch.path(), "lintian", "--fail-on",
                                        "error,warning", "--display-info", package});
    EXPECT_EQ(checked.status, 0) << checked.output << checked.errors;
    // The sanitizers' builds are not hardened, since they check more.
    if (HARDENED) {
        EXPECT_THAT(checked.output, Not(HasSubstr("hardening-"))) << checked.output;
    }
}

TEST_F(Installed, OpensItsWindowUnderWayland) {
    if (runProgram({"sh", "-c", "command -v weston && command -v weston-debug && command -v Xvfb"}).status !=
        0) {
        GTEST_SKIP() << "weston and Xvfb are not installed";
    }
    ASSERT_NO_FATAL_FAILURE(install());
    fs::current_path(home.path());
    const TempFolder runtime;
    fs::permissions(runtime.path(), fs::perms::owner_all);

    const ScopedVariable session("XDG_SESSION_TYPE", "wayland");
    const ScopedVariable noPlatform("QT_QPA_PLATFORM", std::nullopt);
    const ScopedVariable renderer("QT_QUICK_BACKEND", "software");
    const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Qt's Wayland plugin and libwayland leak as they are unloaded. The other tests look for our leaks.
    const ScopedVariable leaks("ASAN_OPTIONS", "detect_leaks=0");
    const std::string id = fs::path(entry).stem();
    const Outcome shown =
        runProgram({"xvfb-run", "--auto-servernum", "--server-args=-screen 0 1400x950x24 -noreset", "bash",
                    "-c", showWaylandWindow, "-", prefix / ("bin/" + entryValue("Exec")), id, home / "errors",
                    runtime.path()});
    EXPECT_EQ(shown.status, 0) << shown.output << shown.errors << readFile(runtime / "compositor.log");
    EXPECT_EQ(readFile(home / "errors"), "");
}

} // namespace
} // namespace korvane::testing
