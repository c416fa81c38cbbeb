/*
 * Builds shared phrases from the values passed in, without reading the model or keeping state.
 */
#include "window/wording.h"

#include "platform/text/formats.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace korvane::window {

QString foldersSelectedText(std::size_t count) {
    // Has no singular: ScopePresenter::title() shows the folder's name instead when there is just
    // one.
    return u"%1 folders selected"_s.arg(count);
}

QString pathLines(std::span<const platform::FilePath> paths) {
    QStringList lines;
    for (const platform::FilePath& path : paths) {
        lines.append(path.text());
    }
    return lines.join(u'\n');
}

QString locationsText(std::size_t count) {
    return platform::counted(count, u"location", u"locations");
}

QString extraCopiesText(std::size_t count) {
    return platform::counted(count, u"extra copy", u"extra copies");
}

QString searchDuration(double seconds) {
    // With one decimal, 0.04 would read as 0.0, so short times get a text of their own.
    if (seconds < 0.1) {
        return u"Search finished in under 0.1 seconds"_s;
    }
    // QLocale() is the default locale, which decides the decimal sign.
    return u"Search finished in %1 seconds"_s.arg(QLocale().toString(seconds, 'f', 1));
}

} // namespace korvane::window
