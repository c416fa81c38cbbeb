/*
 * Tests the QML controls as a user meets them, by mouse, keyboard, wheel and screen reader. Each
 * test builds a small scene from a piece of QML, sends it input and then reads properties, the
 * focus, the accessible description or the picture of the window. Handlers in the QML write to
 * properties of the scene, such as log or chosen, which is how a test learns what a control
 * reported. Changes that take time are polled with waitUntil, and a check without it means that
 * the change must already be there.
 */
#include "style_scene.h"

#include "support/screen_reader.h"

#include <QAccessible>

namespace korvane::testing {
namespace {

TEST(Buttons, AreReachedByTabAndPressedByMouseSpaceReturnAndEnter) {
    // Each entry is the beginning of a QML object, left open so that the shared text and handler
    // can be added. The third sets destructive as well, which covers that variant.
    for (const QByteArray button :
         {"ActionButton {", "StandardButton {", "StandardButton { destructive: true;", "LinkButton {",
          "BorderlessButton {"}) {
        SCOPED_TRACE(button.toStdString());
        const QmlScene scene = sceneOf(button + R"( text: "Go"; onClicked: log += "x" })");
        scene->click(scene->whenEnabled("Go"));
        // Taken after a mouse click, so the comparison below shows that focus reached by Tab can
        // be seen.
        const QImage unfocused = scene->window().grabWindow();
        scene->tabTo("Go");
        EXPECT_NE(scene->window().grabWindow(), unfocused);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            scene->press(key);
        }
        // One x from the click and one from each of the three keys. A key that acted twice, or not
        // at all, would change the length.
        EXPECT_EQ(scene.get("log").toString(), "xxxx");
    }
}

TEST(Buttons, TakeNoKeysOnceHiddenThoughTheyHadTheFocus) {
    for (const QByteArray type : {"ActionButton", "StandardButton", "LinkButton", "Checkbox"}) {
        SCOPED_TRACE(type.toStdString());
        // The control is explicitly enabled, so being hidden is all that can keep it from
        // answering the keys.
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
        // The single x is from the last click. It shows both that the hidden control ignored two
        // keys and that it works again once visible.
        EXPECT_EQ(scene.get("log").toString(), "x");
    }
}

TEST(ActionButton, DimsAndShrinksWhilePressed) {
    const QmlScene scene = sceneOf(R"(ActionButton { text: "Go" })");
    const QQuickItem& button = scene->find("Go");
    // Pressed without a release, as the look under test lasts while the button is held.
    QTest::mousePress(&scene->window(), Qt::LeftButton, {}, scene->centreOf(button));
    EXPECT_TRUE(waitUntil([&] { return qFuzzyCompare(button.opacity(), 0.72); }));
    // Read as soon as the opacity has arrived, so the shrinking may not take longer than the
    // dimming.
    EXPECT_DOUBLE_EQ(button.scale(), 0.97);
}

TEST(ActionButton, OnlyDimsWhenMotionIsReduced) {
    // Made before the scene, so the button is built with reduced motion already in force.
    const ReducedMotion reduced;
    const QmlScene scene = sceneOf(R"(ActionButton { text: "Go" })");
    const QQuickItem& button = scene->find("Go");
    QTest::mousePress(&scene->window(), Qt::LeftButton, {}, scene->centreOf(button));
    // There is no wait here: without motion the button must be dim at once and keep its full size.
    EXPECT_DOUBLE_EQ(button.opacity(), 0.72);
    EXPECT_DOUBLE_EQ(button.scale(), 1);
}

TEST(Controls, TellAScreenReaderWhatTheyAreAndWhatTheyShow) {
    // One control of each kind, with a sheet that "More" opens and "Done" closes through the
    // shared property shown. The expanded property of "More" is what a screen reader should hear
    // as expanded or collapsed.
    const QmlScene scene = sceneOf(R"(
        property bool shown
        ColumnLayout {
            ButtonBase {
                text: "Mode"; accessibleRole: Accessible.RadioButton; Accessible.checked: true
                // As the scan modes do: Qt puts the button's own state back when a screen reader listens.
                Accessible.onCheckedChanged: Accessible.checked = true
            }
            LinkButton { text: "Guide" }
            ButtonBase { text: "More"; property bool expanded: shown; onClicked: shown = !shown }
            StandardButton { text: "Plain"; toolTip: "What it does" }
            Picker { Accessible.name: "Sort"; model: ["Name", "Size"] }
            SelectableText { text: "notes.txt"; Layout.fillWidth: true }
        }
        Sheet { visible: shown; title: "Settings"; StandardButton { text: "Done"; onClicked: shown = false } })");
    // Once it listens, Qt sets the controls' own roles again.
    const ScreenReader listening;
    const auto heard = [&](const QString& name) { return ScreenReader::describe(scene->find(name)); };
    // Lists whatever dialogs, menus and tool tips are exposed at the moment. Comparing the whole
    // list also catches one that stays behind after closing.
    const auto popups = [&] {
        return ScreenReader::describeAll(scene->window(),
                                         {QAccessible::Dialog, QAccessible::PopupMenu, QAccessible::ToolTip});
    };
    EXPECT_EQ(heard("Mode"), "radio button 'Mode' checked");
    EXPECT_EQ(heard("Guide"), "link 'Guide'");
    EXPECT_EQ(heard("Plain"), "push button 'Plain'");
    EXPECT_EQ(heard("More"), "push button 'More' collapsed");
    EXPECT_THAT(popups(), ::testing::IsEmpty());

    scene->click("More");
    EXPECT_EQ(heard("More"), "push button 'More' expanded");
    // The sheet takes the focus itself when it opens, until Tab hands it to a control inside.
    EXPECT_TRUE(waitUntil([&] { return popups() == QStringList{"dialog 'Settings' focused"}; }))
        << popups().join(", ").toStdString();
    scene->press(Qt::Key_Tab);
    EXPECT_EQ(heard("Done"), "push button 'Done' focused");
    EXPECT_THAT(popups(), ::testing::ElementsAre("dialog 'Settings'")) << "one control has the keys";
    scene->click("Done");
    EXPECT_EQ(heard("More"), "push button 'More' collapsed");

    scene->click("Sort");
    EXPECT_THAT(popups(), ::testing::ElementsAre("dialog 'Sort'"));
    scene->click("Size");
    // The list of choices may take a moment to close, and the next check expects the text's menu
    // and nothing else.
    EXPECT_TRUE(waitUntil([&] { return popups().empty(); })) << popups().join(", ").toStdString();
    scene->click(scene->find("notes.txt"), Qt::RightButton);
    EXPECT_THAT(popups(), ::testing::ElementsAre("popup menu 'notes.txt' focused"));
    // The menu is closed before the pointer moves on, so that the tool tip is the one popup left
    // to find.
    scene->press(Qt::Key_Escape);
    scene->hover(scene->find("Plain"));
    EXPECT_TRUE(waitUntil([&] { return popups() == QStringList{"tool tip 'What it does'"}; }))
        << popups().join(", ").toStdString();
}

TEST(Checkbox, ShowsItsModelEvenWhenThatRefuses) {
    // The handler decides what the model becomes. While refusing is true, switching on gives true
    // && !true, which is false, so the model stays as it was.
    const QmlScene scene = sceneOf(R"(
        property bool value
        property bool refusing: true
        Checkbox { text: "Watch"; checked: value; onSwitched: on => value = on && !refusing })");
    scene->click("Watch");
    // The box must not tick itself on the click, but go on showing the unchanged model.
    EXPECT_FALSE(scene->find("Watch").property("checked").toBool());

    scene.set("refusing", false);
    scene->tabTo("Watch");
    scene->press(Qt::Key_Space);
    // This also shows that the refused click left the binding to the model intact; otherwise the
    // box would not follow it now.
    EXPECT_TRUE(scene->find("Watch").property("checked").toBool());
}

TEST(Picker, KeepsItsChoiceWhenTheTitlesChange) {
    // The choice is held as an index outside the picker, which reports a new one through
    // onActivated and gets it back through chosenIndex.
    const QmlScene scene = sceneOf(R"(
        property int chosen
        property list<string> titles: ["Name", "Most"]
        Picker { Accessible.name: "Sort"; model: titles; chosenIndex: chosen; onActivated: i => chosen = i })");
    scene->click("Sort");
    scene->click("Most");
    scene.set("titles", QStringList{"Name", "Most extra", "Largest"});
    // Index 1 was chosen as "Most". After the titles are replaced it must still be index 1, now
    // under its new title.
    EXPECT_EQ(scene->find("Sort").property("displayText").toString(), "Most extra");

    scene->tabTo("Sort");
    scene->press(Qt::Key_Down);
    // Down moves on from the kept index, 1 to 2. Had the new titles reset the picker, the result
    // would be 1.
    EXPECT_EQ(scene.get("chosen").toInt(), 2);
    // Set from outside, after the user has chosen: the picker must still follow its binding.
    scene.set("chosen", 0);
    EXPECT_EQ(scene->find("Sort").property("displayText").toString(), "Name");
}

TEST(Picker, OpenedByAClickTakesTheKeysUntilItCloses) {
    const QmlScene scene = sceneOf(R"(
        property int chosen
        ColumnLayout {
            StandardButton { text: "Before" }
            Picker { Accessible.name: "Sort"; model: ["Name", "Size"]; chosenIndex: chosen; onActivated: i => chosen = i }
        })");
    QQuickItem& picker = scene->find("Sort");
    // In Qt, opened turns true once the popup has finished its opening transition. Keys are sent
    // after that, so that they reach the popup.
    const auto popupIsOpen = [&] {
        return picker.property("popup").value<QObject*>()->property("opened").toBool();
    };
    // Puts the focus on another control by Tab, so the test can tell whether opening and closing
    // the picker gives it back.
    scene->tabTo("Before");
    scene->click(picker);
    ASSERT_TRUE(waitUntil(popupIsOpen));
    scene->press(Qt::Key_Down);
    scene->press(Qt::Key_Return);
    EXPECT_EQ(scene.get("chosen").toInt(), 1);
    EXPECT_EQ(scene->focusedName(), "Before");
    // The focus must come back as keyboard focus, with its visible mark, and not just as plain
    // focus.
    EXPECT_TRUE(scene->find("Before").property("visualFocus").toBool());

    scene->click(picker);
    ASSERT_TRUE(waitUntil(popupIsOpen));
    scene->press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !popupIsOpen(); }));
    // Escape gives the focus back in the same way as a choice does.
    EXPECT_EQ(scene->focusedName(), "Before");
}

// Far more rows than fit into a height of 100, so a list that creates rows as needed has to make
// the distant ones while scrolling.
constexpr const char* fiveHundredRows = R"(
    ScrollList {
        width: 200; height: 100; model: 500; Accessible.name: "Rows"
        delegate: StandardButton { required property int index; text: "Row " + index }
    })";

TEST(ScrollList, ScrollsByKeysAndFollowsTheFocus) {
    const QmlScene scene = sceneOf(fiveHundredRows);
    const QQuickItem& list = scene->find("Rows");
    scene->tabTo("Row 0");
    scene->press(Qt::Key_End);
    EXPECT_TRUE(list.contains(scene->centreOf(scene->find("Row 499"))));
    // Back to the start, so that Tab has to carry the focus through the rows below and the list
    // must scroll along.
    scene->press(Qt::Key_Home);
    scene->tabTo("Row 30");
    EXPECT_TRUE(list.contains(scene->centreOf(scene->find("Row 30"))));
}

TEST(ScrollList, ItsScrollBarIsNamedAfterIt) {
    const QmlScene scene = sceneOf(fiveHundredRows);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&scene->find("Rows"));
    QStringList bars;
    for (int child = 0; child < view->childCount(); ++child) {
        if (view->child(child)->role() == QAccessible::ScrollBar) {
            bars.append(view->child(child)->text(QAccessible::Name));
        }
    }
    // Comparing the whole list demands exactly one scroll bar as well as the right name.
    EXPECT_EQ(bars, QStringList{"Rows"});
}

TEST(ScrollList, TabAndAScreenReaderTakeTheRowsInTheirOrderOnTheScreen) {
    // The names are stored in the model, so a row keeps its name when it moves. moveUp exchanges a
    // row with the one above it.
    const QmlScene scene = sceneOf(R"(
        ListModel { id: rows; Component.onCompleted: { for (let i = 0; i < 40; ++i) append({"name": "Row " + i}) } }
        function moveUp(row) { rows.move(row, row - 1, 1) }
        ScrollList {
            width: 200; height: 100; model: rows; Accessible.name: "Rows"
            delegate: StandardButton { required property string name; text: name }
        })");
    QQuickItem& list = scene->find("Rows");
    // Gives three names: the row it starts from and the two that Tab reaches next.
    const auto tabbedOrder = [&](const QString& first) {
        scene->find(first).forceActiveFocus(Qt::TabFocusReason);
        QStringList names{scene->focusedName()};
        for (int row = 0; row < 2; ++row) {
            scene->press(Qt::Key_Tab);
            names.append(scene->focusedName());
        }
        return names;
    };
    const auto spokenOrder = [&] {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
        QStringList names;
        for (int child = 0; child < view->childCount(); ++child) {
            // The space after "Row" matters: the scroll bar is a child too, and its name is
            // "Rows".
            if (const QString name = view->child(child)->text(QAccessible::Name); name.startsWith("Row ")) {
                names.append(name);
            }
        }
        return names;
    };
    // Asks for the rows by number from 0 to 39, which gives their order on the screen as long as
    // none has been moved.
    const auto inSight = [&] {
        QStringList names;
        for (int row = 0; row < 40; ++row) {
            if (scene->shows(QString("Row %1").arg(row))) {
                names.append(QString("Row %1").arg(row));
            }
        }
        return names;
    };

    // Scrolling down and back up makes rows appear out of their order in the list, so an order
    // that merely followed their creation would be found out.
    scene->tabTo("Row 0");
    scene->press(Qt::Key_PageDown);
    scene->press(Qt::Key_PageDown);
    for (int presses = 0; presses < 10; ++presses) {
        scene->press(Qt::Key_Up);
    }
    EXPECT_EQ(spokenOrder(), inSight());
    EXPECT_EQ(tabbedOrder("Row 0"), (QStringList{"Row 0", "Row 1", "Row 2"}));

    // Row 1 goes above Row 0, so the order on the screen is now 1, 0, 2, which both Tab and the
    // screen reader must follow.
    QMetaObject::invokeMethod(&scene->window(), "moveUp", Q_ARG(QVariant, 1));
    scene->settle();
    EXPECT_EQ(spokenOrder().mid(0, 3), (QStringList{"Row 1", "Row 0", "Row 2"}));
    EXPECT_EQ(tabbedOrder("Row 1"), (QStringList{"Row 1", "Row 0", "Row 2"}));
}

TEST(Scrolling, ANotchIsOneStepWithoutGlideAndATouchpadMovesByItsPixels) {
    struct Turn {
        QPoint angle;
        QPoint pixels;
        Qt::KeyboardModifiers modifiers;
        ulong time;
        QPointF place; ///< Where the view is then.
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Each place builds on the one before. A notch is 120 units of angle and moves the view by 60
    // pixels, so half a notch moves it by 30, while pixels from a touchpad count one to one. The
    // times are in milliseconds: notches 50 apart must go no further than one after a pause of
    // three seconds.
    const Turn turns[] = {
        {{0, -120}, {}, {}, 10'000, {0, 60}},         // one notch from rest
        {{0, -120}, {}, {}, 10'050, {0, 120}},        // three quick ones
        {{0, -120}, {}, {}, 10'100, {0, 180}},        //
        {{0, -120}, {}, {}, 10'150, {0, 240}},        //
        {{0, -120}, {}, {}, 13'150, {0, 300}},        // one more, three seconds later
        {{0, -60}, {}, {}, 13'200, {0, 330}},         // half a notch of a fine wheel
        {{0, 0}, {0, -25}, {}, 13'250, {0, 355}},     // a touchpad
        {{0, 0}, {-7, 0}, {}, 13'300, {7, 355}},      // and sideways
        {{0, 120}, {}, {}, 13'350, {7, 295}},         // back up
        {{0, -120}, {}, shift, 13'400, {67, 295}},    // Shift goes sideways
        {{0, 120 * 10}, {}, {}, 13'450, {67, 0}},     // to the top and no further
        {{0, -120 * 500}, {}, {}, 13'500, {67, 700}}, // to the end and no further
    };
    // Both views have 800 pixels of content, the list through 20 rows of 40, in a height of 100.
    // Both therefore end at 700, and one table of turns serves for the two.
    const QmlScene scene = sceneOf(R"(
        ScrollArea {
            width: 200; height: 100; contentWidth: 400; contentHeight: 800; Accessible.name: "Area"
            Rectangle { width: 400; height: 800; color: "white" }
        }
        ScrollList {
            x: 200; width: 200; height: 100; model: 20; Accessible.name: "List"
            delegate: Rectangle { width: 200; height: 40 }
        })");
    for (const QString name : {"Area", "List"}) {
        SCOPED_TRACE(name.toStdString());
        const QQuickItem& view = scene->find(name);
        const auto place = [&] {
            return QPointF(view.property("contentX").toReal(), view.property("contentY").toReal());
        };
        for (const Turn& turn : turns) {
            scene->wheel(view, turn.angle, turn.pixels, turn.modifiers, turn.time);
            // The list scrolls up and down only, so its x stays 0, and the sideways turns must
            // leave its y alone too.
            const QPointF expected(name == "List" ? 0 : turn.place.x(), turn.place.y());
            EXPECT_EQ(place(), expected) << turn.time;
            // Place and movement are read right after the turn. A view that glided would still be
            // on its way.
            EXPECT_FALSE(view.property("moving").toBool()) << turn.time;
        }
    }
}

} // namespace
} // namespace korvane::testing
