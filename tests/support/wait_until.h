#pragma once

#include <QTest>

namespace korvane::testing {

/// Runs the event loop until the condition holds. False means that it never did; the limit is only there to
/// end a test that has failed.
[[nodiscard]] bool waitUntil(auto condition) {
    return QTest::qWaitFor(condition, 60'000);
}

} // namespace korvane::testing
