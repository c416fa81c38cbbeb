#include "style_scene.h"

namespace korvane::testing {
namespace {

TEST(Buttons, AreReachedByTabAndPressedByMouseSpaceAndReturn) {
    for (const QByteArray type : {"ActionButton", "StandardButton", "LinkButton", "BorderlessButton"}) {
        SCOPED_TRACE(type.toStdString());
        const QmlScene scene = sceneOf(type + R"({ text: "Go"; onClicked: log += "x" })");
        scene->click("Go");
        const QImage unfocused = scene->window().grabWindow();
        scene->tabTo("Go");
        EXPECT_NE(scene->window().grabWindow(), unfocused);
        scene->press(Qt::Key_Space);
        scene->press(Qt::Key_Return);
        EXPECT_EQ(scene.get("log").toString(), "xxx");
    }
}

TEST(Buttons, TakeNoKeysOnceHiddenThoughTheyHadTheFocus) {
    for (const QByteArray type : {"ActionButton", "StandardButton", "LinkButton", "Checkbox"}) {
        SCOPED_TRACE(type.toStdString());
        const QmlScene scene =
            sceneOf("property bool hidden\n" + type +
                    R"({ text: "Go"; visible: !hidden; enabled: true; onClicked: log += "x" })");
        scene->tabTo("Go");
        scene.set("hidden", true);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            scene->press(key);
        }
        scene.set("hidden", false);
        scene->click("Go");
        EXPECT_EQ(scene.get("log").toString(), "x");
    }
}

TEST(ActionButton, DimsAndShrinksWhilePressed) {
    const QmlScene scene = sceneOf(R"(ActionButton { text: "Go" })");
    const QQuickItem& button = scene->find("Go");
    QTest::mousePress(&scene->window(), Qt::LeftButton, {}, scene->centreOf(button));
    EXPECT_TRUE(waitUntil([&] { return qFuzzyCompare(button.opacity(), 0.72); }));
    EXPECT_DOUBLE_EQ(button.scale(), 0.97);
}

TEST(ActionButton, OnlyDimsWhenMotionIsReduced) {
    const ReducedMotion reduced;
    const QmlScene scene = sceneOf(R"(ActionButton { text: "Go" })");
    const QQuickItem& button = scene->find("Go");
    QTest::mousePress(&scene->window(), Qt::LeftButton, {}, scene->centreOf(button));
    EXPECT_DOUBLE_EQ(button.opacity(), 0.72);
    EXPECT_DOUBLE_EQ(button.scale(), 1);
}

TEST(Checkbox, ShowsItsModelEvenWhenThatRefuses) {
    const QmlScene scene = sceneOf(R"(
        property bool value
        property bool refusing: true
        Checkbox { text: "Watch"; checked: value; onSwitched: on => value = on && !refusing })");
    scene->click("Watch");
    EXPECT_FALSE(scene->find("Watch").property("checked").toBool());

    scene.set("refusing", false);
    scene->tabTo("Watch");
    scene->press(Qt::Key_Space);
    EXPECT_TRUE(scene->find("Watch").property("checked").toBool());
}

TEST(Picker, KeepsItsChoiceWhenTheTitlesChange) {
    const QmlScene scene = sceneOf(R"(
        property int chosen
        property list<string> titles: ["Name", "Most"]
        Picker { Accessible.name: "Sort"; model: titles; chosenIndex: chosen; onActivated: i => chosen = i })");
    scene->click("Sort");
    scene->click("Most");
    scene.set("titles", QStringList{"Name", "Most extra", "Largest"});
    EXPECT_EQ(scene->find("Sort").property("displayText").toString(), "Most extra");

    scene->tabTo("Sort");
    scene->press(Qt::Key_Down);
    EXPECT_EQ(scene.get("chosen").toInt(), 2);
    scene.set("chosen", 0);
    EXPECT_EQ(scene->find("Sort").property("displayText").toString(), "Name");
}

TEST(ScrollList, ScrollsByKeysAndFollowsTheFocus) {
    const QmlScene scene = sceneOf(R"(
        ScrollList {
            width: 200; height: 100; model: 500; Accessible.name: "Rows"
            delegate: StandardButton { required property int index; text: "Row " + index }
        })");
    const QQuickItem& list = scene->find("Rows");
    scene->tabTo("Rows");
    scene->press(Qt::Key_End);
    EXPECT_TRUE(list.contains(scene->centreOf(scene->find("Row 499"))));
    scene->press(Qt::Key_Home);
    scene->tabTo("Row 30");
    EXPECT_TRUE(list.contains(scene->centreOf(scene->find("Row 30"))));
}

} // namespace
} // namespace korvane::testing
