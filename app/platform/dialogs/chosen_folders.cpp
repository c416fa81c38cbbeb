/*
 * Keeps a set of folders without duplicates and shows them as rows beside a button that removes
 * the highlighted one. The vector holds the order, the set answers membership, and the widget's
 * rows mirror the vector, so a row number serves as an index into it. Adding and removing must
 * therefore change all three together. Both emit the signal after a real change alone, and that
 * signal refreshes the caption and the enabled state.
 */
#include "platform/dialogs/chosen_folders.h"

#include "platform/dialogs/dialog_look.h"
#include "platform/text/formats.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace korvane::platform {

using namespace Qt::StringLiterals;

ChosenFolders::ChosenFolders() : list_(new KeysOwnList), folderIcon_(iconOf(Glyph::folder)) {
    QLabel* caption = makeLabel({}, TextRole::hint);
    auto* removeButton = new QPushButton(u"Remove"_s);
    list_->setAccessibleName(u"Chosen folders"_s);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setUniformItemSizes(true);
    list_->setFixedHeight(100);
    keepCurrentRowWithTheKeys(*list_);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(8);
    layout->addWidget(caption, 0, 0, 1, 2);
    layout->addWidget(list_, 1, 0);
    layout->addWidget(removeButton, 1, 1, Qt::AlignTop);

    const auto refresh = [this, caption, removeButton] {
        caption->setText(
            folders_.empty()
                ? u"To choose several folders, tick them or add them to this list. They can be in different places."_s
                : counted(folders_.size(), u"folder chosen", u"folders chosen"));
        list_->setEnabled(!folders_.empty());
        removeButton->setEnabled(!folders_.empty());
    };
    // Called once by hand, because no signal has come yet and an empty list must start with its
    // hint and a disabled button.
    refresh();
    connect(this, &ChosenFolders::changed, this, refresh);
    connect(removeButton, &QPushButton::clicked, this, &ChosenFolders::removeHighlighted);
    // The widget context limits Delete to when the list itself has the keys, so it still deletes
    // text in a field.
    new QShortcut(QKeySequence::Delete, list_, this, &ChosenFolders::removeHighlighted, Qt::WidgetShortcut);
}

void ChosenFolders::add(std::span<const FilePath> folders) {
    const std::size_t before = folders_.size();
    for (const FilePath& folder : folders) {
        // The insertion reports false for a folder that is already in, even one repeated within
        // the same span.
        if (included_.insert(folder).second) {
            folders_.push_back(folder);
            list(folder);
        }
    }
    if (folders_.size() > before) {
        list_->setCurrentRow(list_->count() - 1);
        emit changed();
    }
}

void ChosenFolders::remove(const std::set<FilePath>& folders) {
    // Read before the rows are cleared, which loses the selection. If row 2 of three goes, min(2,
    // 1) highlights the new last row; an emptied list gives -1, which is no row.
    const int current = highlightedRow();
    if (std::erase_if(folders_, [&](const FilePath& folder) { return folders.contains(folder); }) == 0) {
        return;
    }
    std::erase_if(included_, [&](const FilePath& folder) { return folders.contains(folder); });
    // Taking the items out one by one would cost the length of the list each time.
    list_->clear();
    for (const FilePath& folder : folders_) {
        list(folder);
    }
    list_->setCurrentRow(std::min(current, list_->count() - 1));
    emit changed();
}

void ChosenFolders::list(const FilePath& folder) {
    auto* item = new QListWidgetItem(folderIcon_, folder.text().replace(u'\n', u' '), list_);
    item->setFont(fontFor(item->text()));
}

int ChosenFolders::highlightedRow() const {
    const QList<QListWidgetItem*> highlighted = list_->selectedItems();
    return highlighted.isEmpty() ? -1 : list_->row(highlighted.first());
}

void ChosenFolders::removeHighlighted() {
    if (const int row = highlightedRow(); row >= 0) {
        // The overload puts a copy into a set, so erasing the vector's element does not pull the
        // argument away.
        remove(folders_[row]);
    }
}

} // namespace korvane::platform
