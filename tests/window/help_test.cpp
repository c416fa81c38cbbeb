/*
 * Opens the guide in a small window and checks, by keys alone once it is open, that its last step
 * can be scrolled into sight and that Return closes it.
 */
#include "window/window_test.h"

namespace korvane::window {
namespace {

using Help = WindowTest;

TEST_F(Help, TheWholeGuideCanBeReadInTheSmallestWindow) {
    window->window().resize(840, 560);
    window->click("Guide");
    EXPECT_TRUE(isInSight(window->find("Choose a scan mode")));
    EXPECT_TRUE(isInSight(window->find("Done")));

    window->press(Qt::Key_End);
    // Part of the step's text is enough, provided just one name contains it.
    const QStringList lastStep = window->names().filter("emptying Trash permanently deletes them.");
    ASSERT_EQ(lastStep.size(), 1);
    EXPECT_TRUE(isInSight(window->find(lastStep.first())));

    window->press(Qt::Key_Return);
    EXPECT_FALSE(model->panel());
}

} // namespace
} // namespace korvane::window
