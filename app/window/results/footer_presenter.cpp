/*
 * Words the footer from the selection first and, when nothing is selected, from the kind of
 * results shown. The number and size of the selected files are worked out in update(), which the
 * base class runs before it emits changed(), so the getters only format them. Links and hints come
 * back empty when there is nothing to say.
 */
#include "window/results/footer_presenter.h"

#include "platform/text/formats.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

using platform::byteCountText;
using platform::counted;

QString FooterPresenter::status() const {
    if (hasSelection()) {
        return counted(selectedCount_, u"file selected", u"files selected");
    }
    const std::size_t groups = model().groups().size();
    // Tested before sameNameOnly, so similar photos win if both settings are on. The applied
    // settings are used, being those the texts in this class go by.
    if (model().appliedSettings().similarPhotosOnly) {
        return counted(groups, u"similar photo group", u"similar photo groups");
    }
    return model().appliedSettings().sameNameOnly
               ? counted(groups, u"matching filename", u"matching filenames")
               : counted(groups, u"identical group", u"identical groups");
}

QString FooterPresenter::guidance() const {
    if (hasSelection()) {
        return byteCountText(selectedBytes_) + u" selected for Trash · review before moving"_s;
    }
    if (model().scanNeedsRefresh()) {
        return u"Rescan before reviewing files."_s;
    }
    return model().appliedSettings().similarPhotosOnly
               ? u"Similar photos are suggestions; select only after checking each image."_s
               : u"Select files to review before moving them to Trash."_s;
}

QString FooterPresenter::restoreHint() const {
    // Recognised by the opening of the model's receipt, including the space, so this hint depends
    // on that wording.
    return receipt().startsWith(u"Moved ") ? u"Restore files from Trash in Finder if needed."_s : QString();
}

QString FooterPresenter::issuesLink() const {
    const std::size_t count = model().issues().size();
    return count > 0 ? u"%1 couldn’t be checked…"_s.arg(count) : QString();
}

QString FooterPresenter::historyLink() const {
    // Decided by the number of files and not by bytes, so moved files that were all empty still
    // give a link.
    return model().movedFilesTotal() > 0 ? byteCountText(model().movedBytesTotal()) + u" moved to Trash"_s
                                         : QString();
}

QString FooterPresenter::reviewLabel() const {
    return hasSelection() ? u"Review %1…"_s.arg(counted(selectedCount_, u"File", u"Files"))
                          : u"Review Selection…"_s;
}

void FooterPresenter::update() {
    selectedCount_ = model().selection().size();
    // ByteTotal remembers the set from the last call, which keeps this quick when a single file is
    // ticked.
    selectedBytes_ = byteTotal_(model().groups(), model().selection());
}

} // namespace korvane::window
