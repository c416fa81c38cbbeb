// The dialogs match the application's window. Their colours come from its palette.
#pragma once

#include <QFont>
#include <QIcon>
#include <QListWidget>

class QAbstractItemView;
class QDialog;
class QLabel;
class QPushButton;

namespace korvane::platform {

/// For a dialog that has its layout. `primary` stands out, and is what Return presses.
void applyDialogLook(QDialog& dialog, QPushButton& primary);

enum class TextRole { heading, hint, problem };

/// A label that wraps, and shows its text as it stands.
[[nodiscard]] QLabel* makeLabel(const QString& text, TextRole role);

/// A font that sets nothing but how the text is drawn: letter for letter, unless it needs the font's shaping
/// (`needsShaping`). A widget or an item takes the rest from its own.
[[nodiscard]] QFont fontFor(const QString& text);

/// Qt tells assistive technology that a list's current row has the keys, also while another control has them.
/// The view keeps a current row only while it has the keys, and gets it back, or its first highlighted row,
/// when they return. Its selection is untouched. For a view that has its model.
void keepCurrentRowWithTheKeys(QAbstractItemView& view);

/// A list that tells assistive technology of a new current row only while it has the keys. Qt 6.4 tells it
/// also while another control has them, as when a typed path highlights a place or adds a chosen folder.
class KeysOwnList : public QListWidget {
protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

/// Tells a screen reader of a change that the keys are not on: a notification with the text comes into sight,
/// which is what a screen reader speaks. It takes no room and shows nothing. For a child of a dialog.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget& parent);

    /// Nothing while the dialog is out of sight.
    void say(const QString& text);
};

enum class Glyph { folder, file, up };

/// Drawn here, because a desktop need not have an icon theme.
[[nodiscard]] QIcon iconOf(Glyph glyph);

} // namespace korvane::platform
