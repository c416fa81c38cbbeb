/*
 * Drives the chooser and alert dialogs with synthetic keys, clicks and accessibility calls, then
 * checks the paths that come back and what a screen reader would hear. A test calls the fixture's
 * choose, which queues a script on a timer and then opens the dialog; the dialog's own event loop
 * runs the script while that call is still blocked. The script works through a Person bound to the
 * open dialog. Row numbers in the scripts count from zero and depend on the folders made
 * beforehand and on the order in which the chooser lists them.
 */
#include "platform/dialogs/desktop_dialogs.h"

#include "support/glyphs.h"
#include "support/privileges.h"
#include "support/qt_testing.h"
#include "support/screen_reader.h"
#include "support/stopped_share.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace korvane::platform {
namespace {

using namespace korvane::testing;
using namespace Qt::StringLiterals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = ChooserRequest::Kind;
using Names = std::vector<QString>;

// The widget must have an accessible interface, because the result of the query is used at once.
QString nameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

/// Works the open dialog as a person would, finding its controls by the names that a screen reader says.
struct Person {
    // Read when the Person is built, so one may be made only while a modal dialog is up; earlier
    // than that the pointer is null.
    QWidget* dialog = QApplication::activeModalWidget();

    template <typename Control = QWidget>
    [[nodiscard]] Control& find(const QString& name) const {
        // The first control of the requested type with this name wins, so naming a narrower type
        // such as QLineEdit also settles which of two widgets with the same name is meant.
        for (Control* control : dialog->findChildren<Control*>()) {
            if (nameOf(control) == name) {
                return *control;
            }
        }
        // Aborts the whole test program, since there is no control to return a reference to. A
        // renamed control therefore ends the run instead of failing one test.
        qFatal("No control is named %s", qUtf8Printable(name));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        // Sent to the window and not to a widget, so that Qt delivers the key to whichever control
        // has the focus and shortcuts such as Alt+Up work too.
        QTest::keyClick(dialog->windowHandle(), key, modifiers);
    }
    void type(const std::string& text, Qt::KeyboardModifiers returnModifiers = {}) const {
        // Ctrl+L brings the keys to the path field, so this works from any control. What is typed
        // takes the place of the old path: a script can call this several times in a row.
        press(Qt::Key_L, Qt::ControlModifier);
        QTest::keyClicks(dialog->focusWidget(), QString::fromStdString(text));
        // Return alone takes the path or opens it, while Ctrl+Return adds the folder to the chosen
        // list and keeps the dialog open.
        press(Qt::Key_Return, returnModifiers);
    }
    void click(const QString& button) const { QTest::mouseClick(&find(button), Qt::LeftButton); }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) const {
        const auto& list = find<QListView>(u"Folder contents"_s);
        // An item view gets its mouse events through its viewport, and visualRect is in viewport
        // coordinates, so the click has to go there. The row must be scrolled into view for its
        // centre to be hit.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                          list.visualRect(list.model()->index(row, 0)).center());
    }
    [[nodiscard]] Names rows() const {
        const QAbstractItemModel* model = find<QListView>(u"Folder contents"_s).model();
        Names names;
        for (int row = 0; row < model->rowCount(); ++row) {
            names.push_back(model->index(row, 0).data().toString());
        }
        return names;
    }
    // Looked up by object name, unlike the other controls, so renaming that object in the dialog
    // breaks this.
    [[nodiscard]] QString problem() const { return dialog->findChild<QLabel*>(u"problem"_s)->text(); }
};

class DialogsTest : public ::testing::Test {
protected:
    using Script = std::function<void(const Person&)>;

    /// A dialog that the script leaves open is cancelled.
    static void whenShown(const Script& script) {
        // The zero timer fires once the dialog runs its event loop, after this function has
        // returned. The script is therefore captured by value; what it refers to in the test stays
        // alive because the test is still waiting for the dialog.
        QTimer::singleShot(0, [script] {
            const Person person;
            // Keys go to the focused control only once the window is active, so nothing is pressed
            // before that.
            EXPECT_TRUE(waitUntil([&] { return person.dialog->isActiveWindow(); }));
            script(person);
            // Also reached when an ASSERT in the script fails, since that returns from the script
            // alone. Without the Escape the modal call would never return and the test would hang.
            if (person.dialog->isVisible()) {
                person.press(Qt::Key_Escape);
            }
        });
    }

    /// The answer, relative to the home folder.
    std::vector<std::string> choose(ChooserRequest request, const Script& script) {
        // Every chooser in these tests gets a label with an ampersand, which Qt would normally
        // read as a mnemonic mark. Finding the button as "Take & Go" thus also shows that the
        // ampersand is kept as text.
        request.prompt = u"Take & Go"_s;
        whenShown(script);
        std::vector<std::string> paths;
        // An answer without a value turns into an empty list, which is why cancelled choosers are
        // checked with IsEmpty. value_or returns a list of its own, so the loop does not depend on
        // the temporary dialog object.
        for (const FilePath& path : DesktopDialogs().choose(request).value_or(std::vector<FilePath>())) {
            // Works on the text of the path without looking at the disk; the home folder itself
            // becomes ".".
            paths.push_back(std::filesystem::path(path.bytes()).lexically_relative(home.path()));
        }
        return paths;
    }

    // GoogleTest builds a new fixture object for each test, so each one has its own TempHome.
    const TempHome home;
};

TEST_F(DialogsTest, ThePreselectedFileComesBackUnderItsExactBytes) {
    // Neither byte is valid UTF-8 alone, so both names can look the same once decoded for display.
    // Only an answer that keeps the original bytes can tell the two files apart.
    home.write(".Trash/files/.caf\xE8", "");
    home.write(".Trash/files/.caf\xE9", "");
    const ChooserRequest request{.kind = Kind::file,
                                 .startFolder = FilePath(home / ".Trash/files"),
                                 .preselected = FilePath(".caf\xE9")};

    // Return straight after opening accepts the preselected file, the second of the two.
    EXPECT_THAT(choose(request, [](const Person& person) { person.press(Qt::Key_Return); }),
                ElementsAre(".Trash/files/.caf\xE9"));
    EXPECT_THAT(choose(request,
                       [](const Person& person) {
                           // Row 0 is the other file, so a click must override the preselection.
                           // It is a dot file and the script never asks for hidden items, so the
                           // list has to show them here unasked.
                           person.clickRow(0);
                           person.click(u"Take & Go"_s);
                       }),
                ElementsAre(".Trash/files/.caf\xE8"));
    EXPECT_THAT(choose(request, [](const Person& person) { person.click(u"Cancel"_s); }), IsEmpty());
}

TEST_F(DialogsTest, TakesATypedPath) {
    home.makeFolder("caf\xE9/inner");
    home.makeFolder("b/inner");
    for (const auto& [typed, expected] :
         std::vector<std::pair<std::string, std::string>>{{home / "b", "b"},
                                                          {home / "b/inner/", "b/inner"},
                                                          {"~/b", "b"},
                                                          {"~", "."},
                                                          {"inner", "caf\xE9/inner"},
                                                          {"../b/inner", "b/inner"}}) {
        // The start folder does not exist, so the chooser has to fall back to its parent. That is
        // the folder relative paths start from: "inner" gives caf\xE9/inner, and "../b/inner"
        // climbs out of it to b/inner.
        EXPECT_THAT(choose({.startFolder = FilePath(home / "caf\xE9/gone")},
                           [&](const Person& person) { person.type(typed); }),
                    ElementsAre(expected))
            << typed;
    }
    // Here the path field already shows a folder whose name cannot be decoded, and text is added
    // to it instead of replacing it. The undecodable byte must survive that edit.
    EXPECT_THAT(choose({.startFolder = FilePath(home / "caf\xE9")},
                       [](const Person& person) {
                           // No Ctrl+L comes first: the path field has the keys as soon as the
                           // chooser opens. End drops any selection, so that the typing appends.
                           person.press(Qt::Key_End);
                           QTest::keyClicks(person.dialog->focusWidget(), u"/inner"_s);
                           person.press(Qt::Key_Return);
                       }),
                ElementsAre("caf\xE9/inner"));
}

TEST_F(DialogsTest, AShareThatStoppedAnsweringHoldsTheChooserOnlyBriefly) {
    REQUIRE_ROOT_MOUNTS();
    // Declared before the share so that it is destroyed after it.
    const TempFolder server;
    std::optional<StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(server.makeFolder("inner"), home.makeFolder("share")));
    // Stopped only after the mount is in place, so the chooser meets a mounted folder that no
    // longer answers.
    share->stop();
    using Clock = std::chrono::steady_clock;
    const auto brief = std::chrono::seconds(1);

    // Holds the slowest single step, not the sum, so a freeze on any one keystroke shows up even
    // when the others are quick.
    Clock::duration longest{};
    EXPECT_THAT(choose({.kind = Kind::folder},
                       [&](const Person& person) {
                           person.press(Qt::Key_L, Qt::ControlModifier);
                           // One letter at a time, because the field may look at the disk after
                           // each change and the path reaches into the share only partway through.
                           for (const char letter : home / "share/gone/") {
                               const auto typed = Clock::now();
                               QTest::keyClicks(person.dialog->focusWidget(), QString(QChar(letter)));
                               longest = std::max(longest, Clock::now() - typed);
                           }
                           const auto pressed = Clock::now();
                           person.press(Qt::Key_Return);
                           longest = std::max(longest, Clock::now() - pressed);
                           // The wait for the share has to end as an ordinary problem in the open
                           // dialog, which is then cancelled and gives no paths.
                           EXPECT_EQ(person.problem(), u"Connection timed out."_s);
                       }),
                IsEmpty());
    EXPECT_LT(longest, brief) << "the chooser froze";

    // As to confirm an item in the Trash of the share.
    const auto asked = Clock::now();
    Clock::duration opening{};
    EXPECT_THAT(choose({.kind = Kind::file, .startFolder = FilePath(home / "share/.Trash-0/files")},
                       [&](const Person& person) {
                           // Counted from before the call, so it covers building the dialog,
                           // reading the start folder and waiting for the window to become active.
                           opening = Clock::now() - asked;
                           // A row named "share" means that the list shows the home folder, the
                           // nearest place that still answers, and not the folder asked for.
                           EXPECT_THAT(person.rows(), Contains(u"share"_s));
                       }),
                IsEmpty());
    EXPECT_LT(opening, brief) << "the chooser froze";
}

TEST_F(DialogsTest, TakesAPathThatAScreenReaderWrites) {
    home.makeFolder("b/inner");
    using Write = std::function<void(QAccessibleInterface&, const QString&)>;
    // Each way changes the field through its accessibility interface with no key event, so a
    // chooser that noticed only typing would miss the new path.
    const std::vector<std::pair<const char*, Write>> writes{
        {"value",
         [](QAccessibleInterface& field, const QString& path) { field.setText(QAccessible::Value, path); }},
        {"replaced text",
         [](QAccessibleInterface& field, const QString& path) {
             field.editableTextInterface()->replaceText(0, field.textInterface()->characterCount(), path);
         }},
        {"inserted text",
         [](QAccessibleInterface& field, const QString& path) {
             // Unlike the replacement above, this passes through an empty field, so the chooser
             // sees two changes.
             field.editableTextInterface()->deleteText(0, field.textInterface()->characterCount());
             field.editableTextInterface()->insertText(0, path);
         }},
    };
    for (const auto& [name, write] : writes) {
        // Return and the button are tried separately, since either could act on a path that is out
        // of date.
        for (const bool byKey : {true, false}) {
            EXPECT_THAT(choose({.kind = Kind::folder},
                               [&](const Person& person) {
                                   QAccessibleInterface* field = QAccessible::queryAccessibleInterface(
                                       &person.find<QLineEdit>(u"Path"_s));
                                   write(*field, QString::fromStdString(home / "b/inner"));
                                   // On failure this leaves only the script; the dialog is then
                                   // cancelled and the check on the answer fails as well.
                                   ASSERT_EQ(field->text(QAccessible::Value),
                                             QString::fromStdString(home / "b/inner"));
                                   if (byKey) {
                                       person.press(Qt::Key_Return);
                                   } else {
                                       person.click(u"Take & Go"_s);
                                   }
                               }),
                        ElementsAre("b/inner"))
                << name << (byKey ? " then Return" : " then a click");
        }
    }
}

TEST_F(DialogsTest, SaysWhyAPathCannotBeChosenAndStaysOpen) {
    home.write("plans/notes.txt", "");
    home.write("plans/Plan.JSON", "");
    EXPECT_THAT(choose({.kind = Kind::jsonFile},
                       [](const Person& person) {
                           person.type("missing.json");
                           EXPECT_EQ(person.problem(), u"No such file or directory."_s);
                           // When a file is wanted, a typed folder is opened and not taken, so the
                           // names that follow are looked up inside plans.
                           person.type("plans");
                           person.type("notes.txt");
                           EXPECT_EQ(person.problem(), u"Choose a JSON file."_s);
                           // The extension is compared without regard to case.
                           person.type("Plan.JSON");
                       }),
                ElementsAre("plans/Plan.JSON"));
    // A file typed where a folder is wanted is refused; the dialog stays open until it is
    // cancelled, hence no paths.
    EXPECT_THAT(choose({.kind = Kind::folder}, [](const Person& person) { person.type("plans/notes.txt"); }),
                IsEmpty());
}

TEST_F(DialogsTest, GathersFoldersFromSeveralPlacesInOrder) {
    for (const char* folder : {"a/1", "a/2", "b/caf\xE9", "c", "unwanted"}) {
        home.makeFolder(folder);
    }
    EXPECT_THAT(choose({},
                       [](const Person& person) {
                           // The home folder lists a, b, c and unwanted as rows 0 to 3. This
                           // folder is added and removed again, so it must leave no trace in the
                           // answer.
                           person.type("~/unwanted", Qt::ControlModifier);
                           person.click(u"Remove"_s);
                           // Opens b, ticks the folder inside it with Space and goes back up.
                           // Clicking b on the way in highlights it, yet b must not be in the
                           // answer.
                           person.clickRow(1);
                           person.press(Qt::Key_Return);
                           person.press(Qt::Key_Down);
                           person.press(Qt::Key_Space);
                           person.press(Qt::Key_Up, Qt::AltModifier);
                           person.clickRow(0);
                           person.press(Qt::Key_Return);
                           // Inside a, both folders are chosen by highlighting them.
                           person.clickRow(0);
                           person.clickRow(1, Qt::ControlModifier);
                           // Already chosen through the highlight, so adding it again must neither
                           // repeat it nor move it.
                           person.type("~/a/1", Qt::ControlModifier);
                           // Return without Ctrl adds c and closes the chooser. The answer keeps
                           // the order of choosing, with b's folder ahead of a's.
                           person.type("~/c");
                       }),
                ElementsAre("b/caf\xE9", "a/1", "a/2", "c"));

    EXPECT_THAT(choose({},
                       [](const Person& person) {
                           // Row 2 is c, added by the button; row 3 is unwanted, only highlighted.
                           person.clickRow(2);
                           person.click(u"Add to List"_s);
                           person.clickRow(3);
                           person.click(u"Take & Go"_s);
                       }),
                ElementsAre("c", "unwanted"))
        << "A folder that is highlighted when the button is pressed is taken";
}

TEST_F(DialogsTest, WhatTheHighlightChoseItUnchooses) {
    for (const char* folder : {"a", "b", "c", "d", "x/1", "x/2"}) {
        home.makeFolder(folder);
    }
    const auto chosenCount = [](const Person& person) {
        return person.find<QListWidget>(u"Chosen folders"_s).count();
    };
    EXPECT_THAT(choose({},
                       [&](const Person& person) {
                           // Rows 0 to 4 are a, b, c, d and x. The second Ctrl+click on c takes it
                           // out again, which leaves a and b.
                           person.clickRow(0);
                           person.clickRow(1, Qt::ControlModifier);
                           person.clickRow(2, Qt::ControlModifier);
                           person.clickRow(2, Qt::ControlModifier);
                           EXPECT_EQ(chosenCount(person), 2);
                           // A plain click replaces the highlight, so a and b go with it. A single
                           // highlighted folder stands in the path field and not in the chosen
                           // list, hence the count of 0.
                           person.clickRow(3);
                           EXPECT_EQ(chosenCount(person), 0);
                           EXPECT_EQ(person.find<QLineEdit>(u"Path"_s).text(),
                                     QString::fromStdString(home / "d"));
                           person.click(u"Take & Go"_s);
                       }),
                ElementsAre("d"));

    EXPECT_THAT(choose({},
                       [&](const Person& person) {
                           // Opens x and highlights both folders in it; they stay chosen after
                           // Alt+Up leaves for the home folder.
                           person.clickRow(4);
                           person.press(Qt::Key_Return);
                           person.clickRow(0);
                           person.press(Qt::Key_A, Qt::ControlModifier);
                           person.press(Qt::Key_Up, Qt::AltModifier);
                           person.clickRow(0);
                           // Ticks a, which from here on no longer depends on the highlight.
                           person.press(Qt::Key_Space);
                           person.press(Qt::Key_A, Qt::ControlModifier);
                           // The two folders in x plus the five in home; a is both ticked and
                           // highlighted but counts once.
                           EXPECT_EQ(chosenCount(person), 7);
                           // The highlight shrinks to c, so b, d and x are dropped while a keeps
                           // its tick. Ctrl+click then adds b after c, and the answer follows that
                           // order of clicks, not the order of rows.
                           person.clickRow(2);
                           person.clickRow(1, Qt::ControlModifier);
                           person.click(u"Take & Go"_s);
                       }),
                ElementsAre("x/1", "x/2", "a", "c", "b"))
        << "Folders chosen in another place and ticked ones stay";
}

TEST_F(DialogsTest, ListsFoldersFirstAndHiddenItemsOnRequest) {
    home.write("all/a file", "");
    for (const char* folder : {"all/day 10", "all/day 2", "all/.hidden"}) {
        home.makeFolder(folder);
    }
    choose({.startFolder = FilePath(home / "all")}, [](const Person& person) {
        // Numbers in names are compared by value, so 2 comes before 10, and "a file" comes last
        // although its name sorts first.
        EXPECT_THAT(person.rows(), ElementsAre(u"day 2"_s, u"day 10"_s, u"a file"_s));
        QTest::keyClick(&person.find(u"Show hidden items"_s), Qt::Key_Space);
        EXPECT_THAT(person.rows(), Contains(u".hidden"_s));
    });
}

TEST_F(DialogsTest, DrawsNamesLetterForLetterButShapesWhatNeedsIt) {
    // The application's font, which turns the x between digits into a multiplication sign and -> into an
    // arrow.
    if (!QFontDatabase::hasFamily(u"Inter"_s)) {
        GTEST_SKIP() << "Inter, whose contextual forms these are, is not installed";
    }
    // The font belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(u"Inter"_s));
    const Names plain{u"32x32"_s, u"a->b"_s, u"1920x1080"_s, u"1x2"_s};
    // Arabic joins its letters.
    const QString shaped = u"\u0633\u0644\u0627\u0645"_s;
    for (const QString& name : plain) {
        home.makeFolder(name.toStdString());
    }
    home.makeFolder(shaped.toStdString());
    // Makes 32x32 the pictures folder, so that the Places list has a name to check. It must be
    // written before the chooser opens.
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/32x32\"\n");

    // Returns whether the text held one of the names under test, so that callers can count real
    // checks; other texts pass unchecked. Matching by contains lets full paths count too.
    const auto check = [&](const QString& where, const QString& text, const QFont& drawn) {
        const bool isPlain =
            std::ranges::any_of(plain, [&](const QString& name) { return text.contains(name); });
        if (isPlain || text.contains(shaped)) {
            // A plain name must be drawn letter for letter, and the Arabic one must not be.
            EXPECT_EQ(drawnLetterForLetter(text, drawn), isPlain)
                << where.toStdString() << ": " << text.toStdString();
        }
        return isPlain || text.contains(shaped);
    };
    choose({.message = u"Choose where to restore \u201C32x32\u201D."_s, .startFolder = FilePath(home.path())},
           [&](const Person& person) {
               const auto& message = person.find<QTextEdit>(u"Message"_s);
               EXPECT_TRUE(check(u"message"_s, message.toPlainText(), message.font()));
               const auto& contents = person.find<QListView>(u"Folder contents"_s);
               const auto& field = person.find<QLineEdit>(u"Path"_s);
               int names = 0;
               for (int row = 0; row < contents.model()->rowCount(); ++row) {
                   const QModelIndex index = contents.model()->index(row, 0);
                   // Resolving fills in whatever the item's font leaves unset from the font of the
                   // view, which gives the font the row is drawn with.
                   names += check(u"list"_s, index.data().toString(),
                                  index.data(Qt::FontRole).value<QFont>().resolve(contents.font()));
                   // Puts the row's path in the field, so the same name is checked there as well.
                   person.clickRow(row);
                   check(u"path"_s, field.text(), field.font());
               }
               // Four plain names and the Arabic one make 5; .config is hidden and has no row.
               EXPECT_EQ(names, plain.size() + 1);
               // Highlighting every row fills the chosen list, which would otherwise have nothing
               // to check.
               person.press(Qt::Key_A, Qt::ControlModifier);
               for (const char* list : {"Chosen folders", "Places"}) {
                   const auto& items = person.find<QListWidget>(QString::fromUtf8(list));
                   names = 0;
                   for (int row = 0; row < items.count(); ++row) {
                       names += check(QString::fromUtf8(list), items.item(row)->text(),
                                      items.item(row)->font().resolve(items.font()));
                   }
                   EXPECT_GT(names, 0) << list;
               }
               person.press(Qt::Key_L, Qt::ControlModifier);
               // Text that is typed, as opposed to text the chooser put in the field itself.
               QTest::keyClicks(person.dialog->focusWidget(), u"~/1x2"_s);
               EXPECT_TRUE(check(u"typed path"_s, field.text(), field.font()));
           });
    QApplication::setFont(font);
}

TEST_F(DialogsTest, TabReachesEveryControlByName) {
    choose({.message = u"Choose."_s}, [](const Person& person) {
        person.click(u"Add to List"_s);
        Names stops;
        // One full lap: the keys start on the path field and come back to it at the eleventh Tab.
        for (int stop = 0; stop < 11; ++stop) {
            person.press(Qt::Key_Tab);
            stops.push_back(nameOf(person.dialog->focusWidget()));
        }
        EXPECT_EQ(stops, (Names{u"Add to List"_s, u"Folder contents"_s, u"Chosen folders"_s, u"Remove"_s,
                                u"Show hidden items"_s, u"Cancel"_s, u"Take & Go"_s, u"Message"_s,
                                u"Places"_s, u"Parent folder"_s, u"Path"_s}));
    });
}

/// The names of what a screen reader hears as having the keys, within `object`.
void gatherFocused(QAccessibleInterface& object, Names& focused) {
    // A parent is noted before its children, so a list comes ahead of its focused row in the names
    // below.
    if (object.state().focused) {
        focused.push_back(object.text(QAccessible::Name));
    }
    for (int child = 0; child < object.childCount(); ++child) {
        gatherFocused(*object.child(child), focused);
    }
}

TEST_F(DialogsTest, OnlyTheControlWithTheKeysSaysThatItHasThem) {
    home.makeFolder("a");
    home.makeFolder("b");
    choose({}, [this](const Person& person) {
        const auto focused = [&] {
            Names names;
            gatherFocused(*QAccessible::queryAccessibleInterface(person.dialog), names);
            return names;
        };
        EXPECT_THAT(focused(), ElementsAre(u"Path"_s));
        person.type("~/a", Qt::ControlModifier);
        EXPECT_THAT(focused(), ElementsAre(u"Path"_s)) << "after a folder is added to the list";
        // A list with a current row reports both itself and that row, as the chosen list does
        // here; the folder contents have no current row yet and report only themselves.
        const std::vector<std::pair<QString, Names>> laps{
            {u"Add to List"_s, {u"Add to List"_s}},
            {u"Folder contents"_s, {u"Folder contents"_s}},
            {u"Chosen folders"_s, {u"Chosen folders"_s, QString::fromStdString(home / "a")}},
            {u"Remove"_s, {u"Remove"_s}},
        };
        for (const auto& [stop, expected] : laps) {
            person.press(Qt::Key_Tab);
            ASSERT_EQ(nameOf(person.dialog->focusWidget()), stop);
            EXPECT_EQ(focused(), expected) << stop.toStdString();
        }
        // Message is no stop on this lap, because the request carries none.
        for (const QString& stop : {u"Show hidden items"_s, u"Cancel"_s, u"Take & Go"_s, u"Places"_s}) {
            person.press(Qt::Key_Tab);
            ASSERT_EQ(nameOf(person.dialog->focusWidget()), stop);
        }
        EXPECT_THAT(focused(), ElementsAre(u"Places"_s, u"Home"_s));
        // Moves from Home to the last place, so that the return by Tab can be told from a list
        // that starts over at its first row.
        person.press(Qt::Key_End);
        person.press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_THAT(focused(), ElementsAre(u"Take & Go"_s));
        person.press(Qt::Key_Tab);
        EXPECT_THAT(focused(), ElementsAre(u"Places"_s, u"Computer"_s))
            << "the keys come back to the row they left";
    });
}

TEST_F(DialogsTest, AListThatHasNotTheKeysSaysNothingOfItsRows) {
    home.makeFolder("a/inner");
    home.makeFolder("b");
    choose({}, [this](const Person& person) {
        korvane::testing::ScreenReader reader;
        const auto tabTo = [&](const QString& name) {
            // The name must belong to a Tab stop, or this loop never ends.
            while (nameOf(person.dialog->focusWidget()) != name) {
                person.press(Qt::Key_Tab);
            }
            // Throws away what the tabbing itself caused, so that the next read holds only the
            // step's own events.
            std::ignore = reader.events();
        };
        const auto enter = [&](const std::string& path) {
            person.press(Qt::Key_L, Qt::ControlModifier);
            QTest::keyClicks(person.dialog->focusWidget(), QString::fromStdString(path));
        };
        // Return on a typed path would take it and close the chooser: a folder is opened by its path alone.
        const std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"adding typed folders",
             [&] {
                 person.type("~/a", Qt::ControlModifier);
                 person.type("~/b", Qt::ControlModifier);
             }},
            {"opening a typed folder", [&] { enter(home / "a/inner/"); }},
            {"Alt+Up from the path", [&] { person.press(Qt::Key_Up, Qt::AltModifier); }},
            {"Alt+Up from the contents",
             [&] {
                 // The steps share one dialog and build on each other: a/inner was opened, the
                 // step before went up to a, and this one goes up to the home folder.
                 tabTo(u"Folder contents"_s);
                 person.press(Qt::Key_Up, Qt::AltModifier);
             }},
            {"unticking a folder",
             [&] {
                 person.press(Qt::Key_Down);
                 person.press(Qt::Key_Down);
                 // Moving between rows of the list that has the keys is rightly heard, so those
                 // events are dropped before the Space under test.
                 std::ignore = reader.events();
                 person.press(Qt::Key_Space);
             }},
            {"ticking it again", [&] { person.press(Qt::Key_Space); }},
        };
        for (const auto& [what, step] : steps) {
            step();
            // A step that closed the chooser would make the silence below meaningless.
            ASSERT_TRUE(person.dialog->isVisible()) << what;
            EXPECT_THAT(reader.events().filter(QRegularExpression("^focus: ")), IsEmpty()) << what;
        }

        tabTo(u"Chosen folders"_s);
        QStringList heard;
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up}) {
            person.press(key);
            heard.append(reader.events());
        }
        const QString a = QString::fromStdString(home / "a");
        const QString b = QString::fromStdString(home / "b");
        EXPECT_THAT(heard, ElementsAre("focus: list item '" + a + "'", "focus: list item '" + b + "'",
                                       "focus: list item '" + a + "'"))
            << "the list that has the keys is heard, row by row";
    });
}

TEST_F(DialogsTest, TheMessageIsSaidOnceAfterTheKeysComeToTheChooser) {
    const QString message =
        u"Choose where to restore \u201Cx\u201D. Existing files will never be overwritten."_s;
    for (const Kind kind : {Kind::file, Kind::folder, Kind::folders}) {
        // Made before the chooser opens, so that the very first focus event is caught.
        korvane::testing::ScreenReader reader;
        QStringList heard;
        choose({.kind = kind, .message = message}, [&](const Person& person) {
            // The message may come some time after the window is active. Each read takes the
            // events away, so they are gathered across the attempts.
            EXPECT_TRUE(waitUntil([&] {
                heard += reader.events();
                return heard.contains("notification: '" + message + "'");
            }));
            person.press(Qt::Key_Tab);
            heard += reader.events();
        });
        // After the Tab, only the next control is heard.
        heard = heard.filter(QRegularExpression("^(notification|focus): "));
        EXPECT_THAT(heard.mid(0, 2), ElementsAre("focus: text 'Path'", "notification: '" + message + "'"))
            << static_cast<int>(kind);
        // Counted over the whole life of the dialog, so a repeat after the Tab would fail here.
        EXPECT_EQ(heard.filter(QRegularExpression("^notification: ")).size(), 1) << static_cast<int>(kind);
    }
}

TEST_F(DialogsTest, OpeningAFolderSaysWhichItIs) {
    home.makeFolder("a/inner");
    choose({.kind = Kind::file, .startFolder = FilePath(home / "a")}, [this](const Person& person) {
        korvane::testing::ScreenReader reader;
        const auto said = [&](const std::string& folder) {
            return "notification: '" + QString::fromStdString(folder) + "'";
        };
        // The ways run in order in one dialog, each starting where the last one ended: a, a/inner,
        // a, a/inner, home. The last only changes what is listed and must say nothing, which the
        // empty string stands for.
        const std::vector<std::tuple<const char*, std::function<void()>, QString>> ways{
            {"typing its path", [&] { person.type(home / "a/inner/"); }, said(home / "a/inner")},
            {"Alt+Up", [&] { person.press(Qt::Key_Up, Qt::AltModifier); }, said(home / "a")},
            {"Return on its row",
             [&] {
                 person.clickRow(0);
                 person.press(Qt::Key_Return);
             },
             said(home / "a/inner")},
            {"a place", [&] { person.find<QListWidget>(u"Places"_s).setCurrentRow(0); }, said(home.path())},
            {"showing hidden items", [&] { person.click(u"Show hidden items"_s); }, {}},
        };
        for (const auto& [way, open, heard] : ways) {
            std::ignore = reader.events();
            open();
            // Compares the whole list, so a folder said twice fails just as silence does.
            EXPECT_EQ(reader.events().filter(QRegularExpression("^notification: ")),
                      heard.isEmpty() ? QStringList() : QStringList{heard})
                << way;
        }
    });
}

TEST_F(DialogsTest, MessagesArePlainAndCompleteOverTheWindow) {
    QWindow window;
    window.show();
    // Each line holds 300 letters without a break, to force wrapping, and there are 32 of them, to
    // force scrolling. The tags show whether the text is taken as markup.
    const QString message = (u"/<b>"_s + QString(300, u'x') + u"</b>\n"_s).repeated(32);
    const auto check = [&](const Person& person) {
        const auto& view = person.find<QTextEdit>(u"Message"_s);
        // If the text were read as rich text, the tags would be missing here.
        EXPECT_EQ(view.toPlainText(), message);
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
        EXPECT_TRUE(view.verticalScrollBar()->isVisible());
        EXPECT_LT(person.dialog->height(), 720);
        // The dialog must attach itself to the window already on screen, though no parent is
        // handed to it.
        EXPECT_EQ(person.dialog->windowHandle()->transientParent(), &window);
    };
    choose({.message = message}, check);
    // An alert returns no paths and so does not go through choose; the script is queued directly,
    // and the Escape that follows it closes the alert.
    whenShown(check);
    DesktopDialogs().alert(u"Couldn’t do it"_s, message);
}

} // namespace
} // namespace korvane::platform
