#include "style/text/middle_cut.h"
#include "style_scene.h"
#include "support/glyphs.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvane::testing {
namespace {

using ::testing::MatchesRegex;

// Read as markup it would load a picture, and the missing file would be a warning.
const QString hostile = R"(<img src="file:///missing.png">)";

TEST(Text, IsNeverReadAsMarkup) {
    const QmlScene scene = sceneOf(R"(
        required property string name
        Column {
            PlainText { text: name }
            CutText { text: name }
            SelectableText { text: name }
            SymbolLabel { text: name }
            Checkbox { text: name; detail: name }
            LinkButton { text: "Hover"; toolTip: "Tip " + name }
            Picker { model: [name] }
        })",
                                   {{"name", hostile}});
    scene->hover(scene->find("Hover"));
    EXPECT_GT(scene->find("Tip " + hostile).width(), 100);
}

TEST(Text, DrawsNamesLetterForLetterButShapesWhatNeedsIt) {
    // The text font turns the x between digits into a multiplication sign and -> into an arrow, and joins f
    // and i.
    const QStringList plain{"32x32", "a->b", "office", "1/2 0", "Ωμέγα Ёж 32x32", "写真/32x32", "שלום 32x32"};
    // Arabic joins its letters, a combining accent sits on its letter, and an emoji sequence is one picture.
    const QStringList shaped{"\u0633\u0644\u0627\u0645", "e\u0301", "\U0001F469\u200D\U0001F4BB"};
    const QmlScene scene = sceneOf(R"(
        required property string name
        Column {
            PlainText { objectName: "plain"; text: name }
            CutText { objectName: "cut"; text: name }
            SelectableText { objectName: "selectable"; text: name }
            InputField { objectName: "field"; text: name }
        })",
                                   {{"name", ""}});
    for (const QString& text : plain + shaped) {
        scene.set("name", text);
        for (const char* type : {"plain", "cut", "selectable", "field"}) {
            const auto font = scene->window().findChild<QObject*>(type)->property("font").value<QFont>();
            EXPECT_EQ((font.styleStrategy() & QFont::PreferNoShaping) != 0, plain.contains(text))
                << type << ": " << text.toStdString();
            if (plain.contains(text)) {
                EXPECT_TRUE(drawnLetterForLetter(text, font)) << type << ": " << text.toStdString();
            }
        }
    }
}

TEST(MiddleCut, KeepsBothEndsAndWholeCharacters) {
    style::MiddleCut cut;
    cut.setProperty("text", "start" + QString("e\u0301").repeated(80) + "\nend");
    cut.setProperty("width", 160);
    const QString oneLine = cut.shown();
    EXPECT_THAT(oneLine.toStdString(), MatchesRegex("start(e\u0301)+…(e\u0301)+ end"));

    cut.setProperty("maximumLineCount", 2);
    EXPECT_GT(cut.shown().size(), oneLine.size() * 3 / 2);
    cut.setProperty("width", cut.naturalWidth());
    EXPECT_FALSE(cut.shown().contains(u'…'));
}

TEST(SelectableText, CopiesWhatWasCutOutToo) {
    const QString path = "/home" + QString("/folder").repeated(30) + "/file.txt";
    const QmlScene scene = sceneOf(R"(
        required property string path
        SelectableText { width: 200; text: path; maximumLineCount: 2 })",
                                   {{"path", path}});
    QQuickItem& text = scene->find(path);
    EXPECT_EQ(text.property("lineCount").toInt(), 2);

    scene->tabTo(path);
    scene->press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path);

    QTest::mouseDClick(&scene->window(), Qt::LeftButton, {}, {20, 8});
    scene->click(text, Qt::RightButton);
    scene->click("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "home");
}

TEST(SelectableText, LeavesTheWindowsShortcutsToIt) {
    const QmlScene scene = sceneOf(R"(
        Shortcut { sequences: ["Escape", "Space", "Ctrl+R"]; onActivated: log += "x" }
        SelectableText { width: 200; text: "Some words" })");
    scene->click(scene->find("Some words"));
    EXPECT_EQ(scene->focusedName(), "Some words");
    scene->press(Qt::Key_Escape);
    scene->press(Qt::Key_Space);
    scene->press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(scene.get("log").toString(), "xxx");
}

} // namespace
} // namespace korvane::testing
