#pragma once

#include "platform/dialogs/dialogs.h"

#include <QAbstractItemModel>
#include <QDialog>

#include <set>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace korvane::platform {

class Announcer;
class ChosenFolders;
class FolderListing;
class PlacesList;

/// A file chooser that keeps paths as bytes and can gather folders from several places; Qt's does neither.
///
/// The path field always names the candidate: what was typed, else the highlighted item, else the folder that
/// is shown. Accepting takes the candidate. Once folders have been gathered, or several are highlighted, it
/// takes those and whatever is highlighted, and the candidate only if it was typed.
class ChooserDialog : public QDialog {
public:
    explicit ChooserDialog(const ChooserRequest& request);

    /// What was chosen, once the dialog has been accepted.
    [[nodiscard]] const std::vector<FilePath>& answer() const { return answer_; }

    void accept() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void arrange(const ChooserRequest& request);
    void connectControls();

    void list(const FilePath& folder);
    void browse(const FilePath& folder, std::string_view highlightedName = {});
    void followHighlight();
    void chooseHighlighted(const QModelIndexList& rows);
    void awaitTyping();
    void followTyping();
    void propose(const FilePath& item);
    void activate(const QModelIndex& index);
    void gatherCandidate();
    [[nodiscard]] bool checkCandidate();

    ChooserRequest::Kind kind_;
    FilePath candidate_;
    FilePath typingBase_; ///< What a typed relative path starts from.
    bool typed_ = false;
    std::vector<FilePath> answer_;
    std::set<FilePath> chosenByHighlight_; ///< In the folder that is shown.

    ChosenFolders* chosen_; ///< Null unless several folders may be chosen.
    FolderListing* listing_;
    PlacesList* places_;
    QPushButton* upButton_;
    QLineEdit* pathField_;
    QListView* itemView_;
    QCheckBox* hiddenBox_;
    QLabel* problem_;
    Announcer* announcer_;
    QString unsaidMessage_; ///< Said once the dialog first has the keys.
};

} // namespace korvane::platform
