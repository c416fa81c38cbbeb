#pragma once

#include "shell/update_check_state.h"
#include "support/qml_test.h"
#include "window/presenter_test.h"

namespace korvane::window {

/// The application's real window over the real model, to be used by mouse and keys through `window`.
class WindowTest : public PresenterTest {
protected:
    WindowTest() { open(); }

    /// As if the application were quit and started again.
    void restart() {
        scene_.reset();
        PresenterTest::restart();
        open();
    }

    /// Waits until the model is idle and the window shows it.
    void settle() {
        PresenterTest::settle();
        window->settle();
    }

    [[nodiscard]] static bool isInSight(const QQuickItem& item) {
        return testing::WindowDriver::isInSight(item);
    }

    const testing::WindowDriver* window = nullptr;

private:
    void open() {
        scene_.emplace("import Korvane.Shell\nMainWindow {}",
                       QVariantMap{{u"finder"_s, QVariant::fromValue(finder.get())},
                                   {u"updates"_s, QVariant::fromValue(&updates_)}});
        window = &**scene_;
    }

    testing::ReducedMotion motion_;
    shell::UpdateCheckState updates_;
    std::optional<testing::QmlScene> scene_;
};

} // namespace korvane::window
