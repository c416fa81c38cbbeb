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

ChosenFolders::ChosenFolders() : list_(new QListWidget) {
    QLabel* caption = makeLabel({}, TextRole::hint);
    auto* removeButton = new QPushButton(u"Remove"_s);
    list_->setAccessibleName(u"Chosen folders"_s);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFixedHeight(100);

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
    refresh();
    connect(this, &ChosenFolders::changed, this, refresh);
    connect(removeButton, &QPushButton::clicked, this, &ChosenFolders::removeCurrent);
    new QShortcut(QKeySequence::Delete, list_, this, &ChosenFolders::removeCurrent, Qt::WidgetShortcut);
}

bool ChosenFolders::includes(const FilePath& folder) const {
    return std::ranges::find(folders_, folder) != folders_.end();
}

void ChosenFolders::add(const FilePath& folder) {
    if (includes(folder)) {
        return;
    }
    folders_.push_back(folder);
    list_->setCurrentItem(
        new QListWidgetItem(iconOf(Glyph::folder), folder.text().replace(u'\n', u' '), list_));
    emit changed();
}

void ChosenFolders::remove(const FilePath& folder) {
    if (const auto found = std::ranges::find(folders_, folder); found != folders_.end()) {
        delete list_->takeItem(static_cast<int>(found - folders_.begin()));
        folders_.erase(found);
        emit changed();
    }
}

void ChosenFolders::removeCurrent() {
    if (const int row = list_->currentRow(); row >= 0) {
        remove(folders_[row]);
    }
}

} // namespace korvane::platform
