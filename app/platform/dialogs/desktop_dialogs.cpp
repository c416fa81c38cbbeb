/*
 * Runs widget dialogs modally over the application's window and turns their outcome into plain
 * values. Both entry points build the dialog on the stack and pass it to one helper, which ties it
 * to the window and blocks in an event loop until it closes.
 */
#include "platform/dialogs/desktop_dialogs.h"

#include "platform/dialogs/chooser_dialog.h"
#include "platform/dialogs/dialog_look.h"
#include "platform/dialogs/message_view.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

// Takes the first visible top-level window of plain window type, which passes over dialogs and
// popups. Null when there is none, and the dialog then has no transient parent.
QWindow* applicationWindow() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto found = std::ranges::find_if(
        windows, [](const QWindow* window) { return window->isVisible() && window->type() == Qt::Window; });
    return found == windows.end() ? nullptr : *found;
}

/// The application's window is no widget and cannot be the parent, so the window manager is told directly.
bool runOverApplication(QDialog& dialog) {
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A widget has no window handle until its native window exists, so this must come before the
    // next line.
    dialog.createWinId();
    dialog.windowHandle()->setTransientParent(applicationWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<std::vector<FilePath>> DesktopDialogs::choose(const ChooserRequest& request) {
    ChooserDialog dialog(request);
    // The answer is copied out here, before the dialog is destroyed on return.
    return runOverApplication(dialog) ? std::optional(dialog.answer()) : std::nullopt;
}

// QMessageBox would read the detail as HTML, and cannot wrap a long path.
void DesktopDialogs::alert(const QString& message, const QString& detail) {
    QDialog dialog;
    dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog.setAccessibleName(message);
    dialog.setAccessibleDescription(detail);

    auto* button = new QPushButton(u"OK"_s);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(makeLabel(message, TextRole::heading));
    layout->addWidget(new MessageView(detail));
    layout->addWidget(button, 0, Qt::AlignRight);
    applyDialogLook(dialog, *button);
    button->setFocus();

    constexpr int width = 440;
    // Measured after the look is applied, since fonts, margins and padding decide how high the
    // wrapped text becomes.
    dialog.setFixedSize(width, dialog.heightForWidth(width));
    runOverApplication(dialog);
}

} // namespace korvane::platform
