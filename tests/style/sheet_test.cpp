#include "style_scene.h"

namespace korvane::testing {
namespace {

constexpr auto tallSheet = R"(
    property bool shown
    property bool asking
    StandardButton { text: "Open"; onClicked: { log += "open "; shown = true } }
    Sheet {
        visible: shown; title: "Guide"; implicitWidth: 720; implicitHeight: 620
        onDefaultAction: log += "default "
        onCancelAction: { log += "cancel "; shown = false }
        ScrollList { Layout.fillHeight: true; Accessible.name: "Steps" }
        StandardButton { text: "Remove"; onClicked: asking = true }
    }
    ConfirmationAlert {
        visible: asking; title: "Sure?"; confirmText: "Yes"
        onConfirmed: { log += "confirmed "; asking = false }
        onCancelAction: asking = false
    })";

TEST(Sheet, IsModalAndReportsReturnAndEscape) {
    const QmlScene scene = sceneOf(tallSheet);
    scene->tabTo("Open");
    scene->press(Qt::Key_Space);
    scene->click("Open");
    EXPECT_THROW(scene->tabTo("Open"), std::runtime_error);
    scene->tabTo("Steps");
    scene->press(Qt::Key_Return);
    scene->press(Qt::Key_Escape);
    EXPECT_EQ(scene.get("log").toString(), "open default cancel ");
    EXPECT_FALSE(scene->shows("Guide"));
    EXPECT_EQ(scene->focusedName(), "Open");
}

TEST(ConfirmationAlert, IsConfirmedByNoKeyAndHandsTheKeysBack) {
    const QmlScene scene = sceneOf(tallSheet, {{"shown", true}});
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The sheet is taller than the window, and its button can be clicked all the same.
        scene->click("Remove");
        ASSERT_TRUE(scene->shows("Sure?"));
        scene->press(key);
        EXPECT_FALSE(scene->shows("Sure?"));
    }
    scene->click("Remove");
    scene->click(scene->whenEnabled("Yes"));
    scene->press(Qt::Key_Escape);
    EXPECT_EQ(scene.get("log").toString(), "confirmed cancel ");
}

TEST(ConfirmationAlert, TheClicksThatOpenItNeverConfirmIt) {
    const QmlScene scene = sceneOf(tallSheet, {{"shown", true}});
    QQuickWindow& window = scene->window();
    scene->click("Remove");
    const QPoint yes = scene->centreOf(scene->find("Yes"));
    // As the second click of a double click, and as a press held until the button would take one.
    QTest::mouseClick(&window, Qt::LeftButton, {}, yes);
    QTest::mousePress(&window, Qt::LeftButton, {}, yes);
    scene->whenEnabled("Yes");
    QTest::mouseRelease(&window, Qt::LeftButton, {}, yes);
    EXPECT_TRUE(scene->shows("Sure?"));
    scene->click("Yes");
    EXPECT_EQ(scene.get("log").toString(), "confirmed ");
}

} // namespace
} // namespace korvane::testing
