// What every test of the application includes.
#pragma once

#include "platform/files/file_path.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <QPointF>

#include <gmock/gmock.h>

#include <ostream>

// GoogleTest finds PrintTo through the namespace of its argument, here the global one, and uses it
// to show values in failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace korvane::platform {

// FilePath is found the same way, hence this namespace.
inline void PrintTo(const FilePath& path, std::ostream* out) {
    *out << path.bytes();
}

} // namespace korvane::platform
