/*
 * Works out the shortened text whenever the text, font, line limit or width changes. The cut goes
 * through three steps: flatten the line breaks, lay the whole text out, and if it is too long,
 * search for the largest number of characters that fits around an ellipsis. The place of the
 * ellipsis is kept for copy, which needs it to get back to the original text.
 */
#include "style/text/middle_cut.h"

#include "platform/text/text.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <ranges>
#include <vector>

namespace korvane::style {
namespace {

/// Where each character starts, and where the last one ends.
std::vector<qsizetype> characterBoundaries(const QString& text) {
    std::vector<qsizetype> boundaries{0};
    const platform::CharacterBreaks breaks(text);
    // Cuts are made only at these boundaries, so no surrogate pair is split. An empty text gives
    // just the 0.
    while (boundaries.back() < text.size()) {
        boundaries.push_back(breaks.after(boundaries.back()));
    }
    return boundaries;
}

} // namespace

MiddleCut::MiddleCut(QObject* parent) : QObject(parent) {
    connect(this, &MiddleCut::contentChanged, this, &MiddleCut::cut);
    connect(this, &MiddleCut::widthChanged, this, &MiddleCut::cut);
}

qreal MiddleCut::naturalWidth() const {
    // The last glyph may reach beyond its advance.
    return std::ceil(QFontMetricsF(font_).horizontalAdvance(flattened())) + 1;
}

void MiddleCut::copy(int start, int end) const {
    // With 10 units shown as 5 and the ellipsis at 2, position 3 becomes 3 + 10 - 5 = 8.
    const auto original = [this](qsizetype position) {
        return position > ellipsisAt_ ? position + text_.size() - shown_.size() : position;
    };
    if (start < end) {
        QGuiApplication::clipboard()->setText(text_.mid(original(start), original(end) - original(start)));
    }
}

QString MiddleCut::flattened() const {
    QString flat = text_;
    // One unit replaces one unit here, so positions in the flat text hold for text_ too.
    std::ranges::replace_if(flat, [](QChar unit) { return unit.isSpace() && !unit.isPrint(); }, u' ');
    return flat.replace(QChar::LineSeparator, u' ').replace(QChar::ParagraphSeparator, u' ');
}

bool MiddleCut::fits(const QString& candidate) const {
    QTextLayout layout(candidate, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Stops at one line over the limit, which already settles the answer without laying out the
    // rest.
    for (QTextLine line; layout.lineCount() <= maximumLineCount_ && (line = layout.createLine()).isValid();) {
        line.setLineWidth(width_);
    }
    layout.endLayout();
    return layout.lineCount() <= maximumLineCount_;
}

void MiddleCut::cut() {
    QString shown = maximumLineCount_ > 0 ? flattened() : text_;
    ellipsisAt_ = shown.size();
    if (maximumLineCount_ > 0 && width_ > 0 && !fits(shown)) {
        const std::vector<qsizetype> boundaries = characterBoundaries(shown);
        const int count = static_cast<int>(boundaries.size()) - 1;
        // An odd character goes to the end: keeping 5 leaves 2 in front and 3 behind.
        const auto keeping = [&](int kept) {
            return shown.first(boundaries[kept / 2]) + u'…' +
                   shown.sliced(boundaries[count - (kept + 1) / 2]);
        };
        const auto counts = std::views::iota(1, count);
        const auto tooMany =
            std::ranges::partition_point(counts, [&](int kept) { return fits(keeping(kept)); });
        // The counts start at 1, so if 5 is the first that fails, its index 4 is the last that
        // fits. If none fits, 0 leaves the ellipsis alone.
        const int kept = static_cast<int>(tooMany - counts.begin());
        ellipsisAt_ = boundaries[kept / 2];
        shown = keeping(kept);
    }
    if (shown != shown_) {
        shown_ = shown;
        emit shownChanged();
    }
}

} // namespace korvane::style
