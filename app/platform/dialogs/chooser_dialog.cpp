/*
 * Lets the user pick a file or folder, or gather several folders, by clicking or by typing a path.
 * The state turns on candidate_, the path meant at the moment: browse() and followHighlight() set
 * it through propose(), which also writes it into the path field, while followTyping() derives it
 * from the field's text. list() changes only what is shown. accept() gathers the chosen and
 * highlighted folders and, where needed, the checked candidate into answer_. The disk checks made
 * here run under callWithin() and have a fallback for when no answer comes in time.
 */
#include "platform/dialogs/chooser_dialog.h"

#include "platform/dialogs/chosen_folders.h"
#include "platform/dialogs/dialog_look.h"
#include "platform/dialogs/folder_listing.h"
#include "platform/dialogs/message_view.h"
#include "platform/dialogs/places_list.h"
#include "platform/files/user_folders.h"
#include "platform/threads/bounded_call.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <filesystem>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;
using Kind = ChooserRequest::Kind;

/// False also for one that does not answer soon.
bool isFolder(const FilePath& path) {
    return callWithin(diskPatience,
                      [path] {
                          std::error_code ignored;
                          return std::filesystem::is_directory(path.bytes(), ignored);
                      })
        .value_or(false);
}

/// The path that typed text means while `base` is shown.
FilePath typedPath(const QString& text, const FilePath& base) {
    // What is left of the shown path keeps its bytes, which its text may not spell.
    for (FilePath folder = base; folder != folder.parent(); folder = folder.parent()) {
        // With `/home/ann/docs` shown and `/home/ann/music` typed, the first match is `/home/ann`,
        // and `/music` is joined to its bytes. The slash added to both sides keeps `/home/annex`
        // from matching `/home/ann`. The root itself is not tried, because the loop stops there.
        if (const QString shown = folder.text(); (text + u'/').startsWith(shown + u'/')) {
            return (folder / text.sliced(shown.size()).toStdString()).standardized();
        }
    }
    // Matches `~` alone and `~/docs`, but not `~ann`, which is then read as a name relative to the
    // base.
    if ((text + u'/').startsWith(u"~/")) {
        return (homeFolder() / text.sliced(1).toStdString()).standardized();
    }
    return (text.startsWith(u'/') ? FilePath::fromText(text) : base / text.toStdString()).standardized();
}

} // namespace

// chosen_ stays null unless several folders may be chosen, and the other methods test it to tell
// the two modes apart. arrange() must run before connectControls(), which needs the view's
// selection model.
ChooserDialog::ChooserDialog(const ChooserRequest& request)
    : kind_(request.kind),
      chosen_(kind_ == Kind::folders ? new ChosenFolders : nullptr),
      listing_(new FolderListing(kind_, chosen_, this)),
      places_(new PlacesList),
      upButton_(new QPushButton(iconOf(Glyph::up), {})),
      pathField_(new QLineEdit),
      itemView_(new QListView),
      hiddenBox_(new QCheckBox(u"Show hidden items"_s)),
      problem_(makeLabel({}, TextRole::problem)),
      announcer_(new Announcer(*this)),
      unsaidMessage_(request.message) {
    // A preselected name that begins with a dot could not be highlighted while hidden items are
    // left out.
    hiddenBox_->setChecked(request.preselected.bytes().starts_with('.'));
    arrange(request);
    connectControls();

    const FilePath asked = (request.startFolder.empty() ? homeFolder() : request.startFolder).standardized();
    const FilePath start =
        callWithin(diskPatience, [asked] {
            FilePath folder = asked;
            std::error_code ignored;
            // Climbs to the nearest folder that exists: for `/home/ann/gone/sub` without `gone`,
            // that is `/home/ann`. The root is its own parent and ends the loop. One time limit
            // covers the whole climb.
            while (!std::filesystem::is_directory(folder.bytes(), ignored) && folder != folder.parent()) {
                folder = folder.parent();
            }
            return folder;
        }).value_or(homeFolder());
    browse(start, request.preselected.bytes());
    awaitTyping();
}

void ChooserDialog::arrange(const ChooserRequest& request) {
    setWindowTitle(request.prompt);
    upButton_->setObjectName(u"square"_s);
    upButton_->setAccessibleName(u"Parent folder"_s);
    upButton_->setToolTip(upButton_->accessibleName());
    pathField_->setAccessibleName(u"Path"_s);
    pathField_->setPlaceholderText(u"Type a path"_s);
    itemView_->setAccessibleName(u"Folder contents"_s);
    // Setting the model gives the view a new selection model, so this has to precede the
    // connection to selectionChanged.
    itemView_->setModel(listing_);
    keepCurrentRowWithTheKeys(*itemView_);
    itemView_->setUniformItemSizes(true);
    itemView_->setTextElideMode(Qt::ElideMiddle);
    itemView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemView_->setSelectionMode(chosen_ != nullptr ? QListView::ExtendedSelection
                                                   : QListView::SingleSelection);

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(8);
    pathRow->addWidget(upButton_);
    pathRow->addWidget(pathField_, 1);
    auto* browser = new QVBoxLayout;
    browser->addLayout(pathRow);
    browser->addWidget(itemView_, 1);
    if (chosen_ != nullptr) {
        auto* addButton = new QPushButton(u"Add to List"_s);
        new QShortcut(Qt::CTRL | Qt::Key_Return, this, addButton, &QPushButton::click);
        addButton->setToolTip(u"Add this folder to the list below (Ctrl+Return)"_s);
        connect(addButton, &QPushButton::clicked, this, &ChooserDialog::gatherCandidate);
        pathRow->addWidget(addButton);
        browser->addWidget(chosen_);
    }
    auto* body = new QHBoxLayout;
    body->addWidget(places_);
    body->addLayout(browser, 1);

    auto* cancelButton = new QPushButton(u"Cancel"_s);
    // A button takes a single `&` as the mark of a shortcut key; doubled, it is shown as one.
    auto* acceptButton = new QPushButton(QString(request.prompt).replace(u'&', u"&&"_s));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(acceptButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    hiddenBox_->setMinimumWidth(places_->width() + 4);
    footer->addWidget(hiddenBox_);
    footer->addWidget(problem_, 1);
    footer->addWidget(cancelButton);
    footer->addWidget(acceptButton);

    auto* layout = new QVBoxLayout(this);
    if (!request.message.isEmpty()) {
        layout->addWidget(new MessageView(request.message));
    }
    layout->addLayout(body, 1);
    layout->addLayout(footer);
    applyDialogLook(*this, *acceptButton);
    const int height = (chosen_ != nullptr ? 600 : 500) + (request.message.contains(u'\n') ? 80 : 0);
    resize(QSize(800, height).boundedTo(screen()->availableSize() * 0.92));
}

void ChooserDialog::connectControls() {
    connect(places_, &PlacesList::picked, this, [this](const FilePath& folder) { browse(folder); });
    // Not `textEdited`, which a screen reader or voice control setting the text through the accessibility
    // interface never sends.
    connect(pathField_, &QLineEdit::textChanged, this, &ChooserDialog::followTyping);
    connect(itemView_, &QListView::doubleClicked, this, &ChooserDialog::activate);
    connect(itemView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChooserDialog::followHighlight);
    connect(hiddenBox_, &QCheckBox::toggled, this, [this] {
        // Copied, because browse() gives candidate_ a new value before it looks the name up. The
        // item is highlighted again only if it lies directly in the shown folder.
        const FilePath item = candidate_;
        browse(listing_->folder(), item.parent() == listing_->folder() ? item.name() : "");
    });
    connect(upButton_, &QPushButton::clicked, this, [this] { browse(listing_->folder().parent()); });
    // A button's own shortcut acts after an animation, by when the next key may have been typed.
    new QShortcut(Qt::ALT | Qt::Key_Up, this, upButton_, &QPushButton::click);
    new QShortcut(Qt::CTRL | Qt::Key_L, this, this, &ChooserDialog::awaitTyping);
}

void ChooserDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // As the keys come, a screen reader says the dialog and the path, but not the message, which is no label.
    // It is said once, after them.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unsaidMessage_.isEmpty()) {
        QTimer::singleShot(0, announcer_,
                           [this, message = std::exchange(unsaidMessage_, {})] { announcer_->say(message); });
    }
}

void ChooserDialog::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return opens or takes the one highlighted item instead of pressing the dialog's button. With
    // none or several highlighted, QDialog handles the key as usual.
    if (isReturn && focusWidget() == itemView_ && itemView_->selectionModel()->selectedRows().size() == 1) {
        activate(itemView_->selectionModel()->selectedRows().first());
    } else {
        QDialog::keyPressEvent(event);
    }
}

// Leaves the path field and candidate_ to the caller, so that followTyping() can use it without
// overwriting what is being typed. The highlight's record is emptied first, so that a later change
// of selection finds none of the old folder's entries to drop.
void ChooserDialog::list(const FilePath& folder) {
    // Folders chosen elsewhere stay chosen.
    chosenByHighlight_.clear();
    const auto shown = listing_->show(folder, hiddenBox_->isChecked());
    problem_->setText(shown ? QString() : u"Couldn’t open this folder: "_s + shown.error().text);
    places_->highlight(folder);
    upButton_->setEnabled(folder != folder.parent());
}

void ChooserDialog::browse(const FilePath& folder, std::string_view highlightedName) {
    // Only the listing shows where the chooser now is, and the keys stay where they were. A folder opened by
    // typing its path is told once the path is taken, not at each slash.
    const bool opened = folder != listing_->folder() || typed_;
    // `opened` is settled before this, because list() changes the shown folder and propose()
    // clears typed_. The folder is proposed before the highlight, whose change of selection then
    // proposes the item in its place through followHighlight().
    list(folder);
    propose(folder);
    itemView_->setCurrentIndex(listing_->find(highlightedName));
    if (opened) {
        announcer_->say(folder.text());
    }
}

void ChooserDialog::followHighlight() {
    const QModelIndexList rows = itemView_->selectionModel()->selectedRows();
    if (chosen_ != nullptr) {
        chooseHighlighted(rows);
    }
    problem_->clear();
    // With several rows highlighted the last one in the selection becomes the candidate; with
    // none, the shown folder does.
    propose(rows.isEmpty() ? listing_->folder() : listing_->path(rows.last()));
}

/// Shift-click and Ctrl-click choose several, as they do everywhere else, and what they chose they unchoose.
void ChooserDialog::chooseHighlighted(const QModelIndexList& rows) {
    std::set<FilePath> highlighted;
    std::vector<FilePath> added;
    // A single highlighted row is only being looked at. The loop then sees no rows, and what an
    // earlier highlight had added is dropped below.
    for (const QModelIndex& row : rows.size() > 1 ? rows : QModelIndexList()) {
        FilePath folder = listing_->path(row);
        // A folder that is in the list for another reason is not recorded, so removing the
        // highlight leaves it there.
        if (!chosen_->includes(folder)) {
            chosenByHighlight_.insert(folder);
            added.push_back(folder);
        }
        highlighted.insert(std::move(folder));
    }
    std::set<FilePath> dropped;
    // The insertion collects what is erased and is true for each such folder, since the set holds
    // no duplicates. If A and B were highlighted and now B and C are, A is dropped and C added.
    std::erase_if(chosenByHighlight_, [&](const FilePath& folder) {
        return !highlighted.contains(folder) && dropped.insert(folder).second;
    });
    chosen_->remove(dropped);
    chosen_->add(added);
}

void ChooserDialog::awaitTyping() {
    pathField_->setFocus();
    pathField_->selectAll();
}

void ChooserDialog::followTyping() {
    const QString text = pathField_->text();
    pathField_->setFont(fontFor(text));
    typed_ = !text.isEmpty();
    // Relative text is read against the folder shown before typing began, not the one listed
    // since. From `/home/ann`, `docs/` lists `/home/ann/docs`, and going on to `docs/old` still
    // means `/home/ann/docs/old`.
    candidate_ = typedPath(text, typingBase_);
    problem_->clear();
    // The listing follows only at a slash or an emptied field, not at each letter. isFolder()
    // comes last because it may have to wait for the disk.
    if ((text.endsWith(u'/') || text.isEmpty()) && candidate_ != listing_->folder() && isFolder(candidate_)) {
        list(candidate_);
    }
}

void ChooserDialog::propose(const FilePath& item) {
    candidate_ = item;
    typingBase_ = listing_->folder();
    typed_ = false;
    // Otherwise textChanged would reach followTyping(), which would take the proposal for typed
    // text and set typed_ again. That is also why the font is set here.
    const QSignalBlocker proposing(pathField_);
    pathField_->setText(item.text());
    pathField_->setFont(fontFor(pathField_->text()));
}

void ChooserDialog::activate(const QModelIndex& index) {
    if (listing_->isFolder(index)) {
        browse(listing_->path(index));
    } else {
        // Proposing first makes this file the candidate that accept() then checks.
        propose(listing_->path(index));
        accept();
    }
}

/// Says what is wrong when the candidate cannot be chosen.
bool ChooserDialog::checkCandidate() {
    std::error_code error;
    // The error travels with the status, so that a disk that does not answer is reported as a
    // timeout in the same way as any other failure.
    const auto status =
        callWithin(diskPatience, [candidate = candidate_]() {
            std::error_code found;
            return std::pair(std::filesystem::status(candidate.bytes(), found), found);
        }).value_or(std::pair(std::filesystem::file_status(), std::make_error_code(std::errc::timed_out)));
    if (status.second) {
        problem_->setText(Error::fromErrno(status.second.value()).text + u'.');
    } else if (suits(kind_, candidate_, is_directory(status.first))) {
        return true;
    } else if (is_directory(status.first)) {
        // A folder that does not suit the request is opened, not refused. browse() gets a copy,
        // since it takes a reference and propose() assigns to candidate_ on the way.
        browse(FilePath(candidate_));
    } else {
        problem_->setText(kind_ == Kind::jsonFile ? u"Choose a JSON file."_s
                                                  : u"Choose a folder, not a file."_s);
    }
    return false;
}

void ChooserDialog::gatherCandidate() {
    if (checkCandidate()) {
        // Once added on purpose, the folder no longer depends on the highlight and stays when that
        // moves on.
        chosenByHighlight_.erase(candidate_);
        chosen_->add(candidate_);
        // Clears typed_, so that accept() does not check the same path again. The field is then
        // selected, ready for the next path.
        propose(candidate_);
        awaitTyping();
    }
}

void ChooserDialog::accept() {
    std::vector<FilePath> taken;
    if (chosen_ != nullptr) {
        // What is highlighted or typed when the button is pressed is never left out.
        taken = chosen_->folders();
        // The highlighted rows are added even when only one is highlighted, which
        // chooseHighlighted() does not put into the list.
        for (const QModelIndex& row : itemView_->selectionModel()->selectedRows()) {
            taken.push_back(listing_->path(row));
        }
    }
    // The candidate counts if it was typed, or if there is nothing else to take. If it fails the
    // check, the dialog stays open with the reason shown or the folder opened.
    if (typed_ || taken.empty()) {
        if (!checkCandidate()) {
            return;
        }
        taken.push_back(candidate_);
    }
    std::set<FilePath> seen;
    // Keeps the first of equal paths and the order: A and B chosen with B highlighted gives A, B.
    std::erase_if(taken, [&](const FilePath& folder) { return !seen.insert(folder).second; });
    // Stored before QDialog::accept() closes the dialog, so that the answer is there for whoever
    // is told of its end.
    answer_ = std::move(taken);
    QDialog::accept();
}

} // namespace korvane::platform
