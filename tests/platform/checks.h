/*
 * Matchers for results that hold a value or an error, adding the error's text to the match
 * explanation, and a helper that gathers entry names.
 */
#pragma once

#include "platform/files/error.h"
#include "support/qt_testing.h"

#include <set>

namespace korvane::testing {

MATCHER(Succeeds, "") {
    if (!arg) {
        *result_listener << arg.error().text.toStdString();
    }
    return arg.has_value();
}

MATCHER_P(FailsWith, number, "") {
    if (!arg) {
        *result_listener << arg.error().text.toStdString();
    }
    return !arg && arg.error().number == number;
}

// Lists direct entries only, without descending into subfolders.
inline std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename());
    }
    return names;
}

} // namespace korvane::testing
