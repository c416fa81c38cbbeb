/*
 * Words the link to the cleanup history from the model's total of moved files; a total of zero
 * gives an empty string.
 */
#include "window/welcome/welcome_presenter.h"

#include "platform/text/formats.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

QString WelcomePresenter::historyLink() const {
    const std::size_t moved = model().movedFilesTotal();
    if (moved == 0) {
        return {};
    }
    return u"View cleanup history · %1 in Trash"_s.arg(platform::counted(moved, u"item", u"items"));
}

} // namespace korvane::window
