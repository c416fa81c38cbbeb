/*
 * Tests the whole application from outside: its menus and keys, the updater it starts, how it ends
 * on a signal and which symbols its program exports. The fixture runs the application in a
 * temporary home with scripted dialogs, and tests read the effects from the window, from recorded
 * requests or from files in that home.
 */
#include "platform/desktop/quit_signals.h"
#include "support/process.h"
#include "support/qml_test.h"
#include "support/running_app.h"

#include <csignal>

namespace korvane::shell {
namespace {

// The order of the members matters: the home is in place before the application starts and
// outlives it. The application is optional so that a test can start it a second time in the same
// home.
class Application : public ::testing::Test {
protected:
    /// A program that writes its name and its arguments to the file "started".
    void install(const std::string& program) {
        namespace fs = std::filesystem;
        const std::string script = "#!/bin/sh\necho " + program + " \"$@\" > \"$HOME/started\"\n";
        fs::permissions(home.write("bin/" + program, script), fs::perms::owner_exec, fs::perm_options::add);
    }

    // Checks that the file exists before reading it, as callers poll this while the program may
    // not have run yet.
    [[nodiscard]] bool hasStarted(std::string_view line) const {
        return std::filesystem::exists(home / "started") && testing::readFile(home / "started") == line;
    }

    testing::TempHome home;
    testing::FailOnWarnings warnings;
    std::optional<testing::RunningApp> app{std::in_place};
    const testing::WindowDriver& window = app->window;
};

TEST_F(Application, TheFileMenusKeysWaitForEverySheet) {
    window.press(Qt::Key_F, Qt::AltModifier);
    window.click("Open Cleanup Plan…");
    ASSERT_EQ(app->dialogs.requests.size(), 1);
    EXPECT_EQ(app->dialogs.requests[0].kind, platform::ChooserRequest::Kind::jsonFile);

    window.click("History");
    window.find("Cleanup history");
    // Neither key may act while the sheet is open. A chooser opened here would show up in the
    // count of requests at the end.
    window.press(Qt::Key_O, Qt::ControlModifier);
    window.press(Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(window.shows("Choose Folders…")) << "the menu opened over the sheet";
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(window.shows("Cleanup history"));

    app->finder.commands()->showIssues();
    window.press(Qt::Key_O, Qt::ControlModifier);
    app->finder.commands()->closePanel();
    window.press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(testing::waitUntil([&] { return app->dialogs.requests.size() > 1; }));
    // One request from the menu and one from the last key press. Presses that were put off rather
    // than dropped would raise the count.
    EXPECT_EQ(app->dialogs.requests.size(), 2);
}

TEST_F(Application, TheChangelogNamesItsVersion) {
    KorvaneApp::announceIdentity();
    window.click("What’s New");
    EXPECT_TRUE(window.shows("Korvane 1.1.0"));
    window.press(Qt::Key_Return);
    EXPECT_FALSE(window.shows("Review cleanup plans"));
}

TEST_F(Application, ChecksForUpdatesThroughTheDesktopsOwnUpdater) {
    // With nothing but this folder in PATH, updaters installed on the machine aren't found. The
    // scripts still run, since they name /bin/sh in full and echo is built into it.
    const testing::ScopedVariable path("PATH", home / "bin");
    const testing::ScopedVariable desktop("XDG_CURRENT_DESKTOP", "KDE");
    window.click("Korvane");
    EXPECT_FALSE(window.find("Check for Updates…").isEnabled());
    window.press(Qt::Key_Escape);

    // Both updaters are present, so the desktop's name must decide between them.
    install("gnome-software");
    install("plasma-discover");
    window.click("Korvane");
    window.click("Check for Updates…");
    EXPECT_TRUE(testing::waitUntil([&] { return hasStarted("plasma-discover --mode update\n"); }));
}

TEST_F(Application, ASignalDuringAMoveEndsItOnlyOnceTheMoveIsRecorded) {
    const testing::TempFolder files;
    // The bounds are inclusive, so this writes 201 files, of which one is kept and 200 are moved.
    for (int copy = 0; copy <= 200; ++copy) {
        files.write(std::to_string(copy), "the same");
    }
    model::FinderModel& model = app->model;
    model.selectScanMode(/*sameName=*/false);
    app->startScan({files.path()});
    ASSERT_TRUE(testing::waitUntil([&] { return !model.busy(); }));
    model.selectAllButOne();
    model.reviewSelection();

    // Must come before the signal, whose default action would end the test program itself.
    platform::quitOnSignals();
    app->finder.review()->confirm();
    std::raise(SIGTERM);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // A second application in the same home can know the total only from what the first one
    // recorded.
    app.emplace();
    EXPECT_EQ(app->model.movedFilesTotal(), 200);
}

TEST(Program, ExportsTheEnginesInterface) {
    const std::string symbols = testing::runProgram({"nm", "-D", "--defined-only", KORVANE_PROGRAM}).output;
    for (const std::string name :
         {"df_scan", "df_scan_roots", "df_check_contents", "df_trash_selected", "df_free"}) {
        // nm marks a global function in the code section with T. The leading space and the line
        // end make it a whole name, so df_scan_roots can't pass for df_scan.
        EXPECT_TRUE(symbols.contains(" T " + name + '\n')) << name;
    }
}

} // namespace
} // namespace korvane::shell
