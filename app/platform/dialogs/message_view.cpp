/*
 * Shows a message whose height follows from its width: the constructor sets the text and its look,
 * and heightForWidth, switched on through the size policy, tells a layout how tall that text
 * becomes.
 */
#include "platform/dialogs/message_view.h"

#include "platform/dialogs/dialog_look.h"

#include <QtMath>

#include <algorithm>
#include <memory>

namespace korvane::platform {

using namespace Qt::StringLiterals;

MessageView::MessageView(const QString& text) {
    setAccessibleName(u"Message"_s);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setFont(fontFor(text));
    setPlainText(text);

    // Space between paragraphs tells the next path from the wrapped rest of the last one.
    QTextBlockFormat paragraph;
    paragraph.setTopMargin(5);
    QTextCursor everything(document());
    everything.select(QTextCursor::Document);
    everything.mergeBlockFormat(paragraph);

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MessageView::heightForWidth(int width) const {
    // Laying out a copy leaves the width of the visible document alone.
    const std::unique_ptr<QTextDocument> trial(document()->clone());
    trial->setDefaultFont(font());
    trial->setTextWidth(width);
    // With a line spacing of 18 pixels, a text 400 pixels tall gets 180 and scrolls.
    const int tallest = fontMetrics().lineSpacing() * 10;
    return std::min(qCeil(trial->size().height()), tallest);
}

} // namespace korvane::platform
