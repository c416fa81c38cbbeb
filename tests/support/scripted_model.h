#pragma once

#include "support/temp_folder.h"

#include <vector>

namespace korvane::testing {

/// A real program that is the language model for as long as this lives. Requests count from 0 in the order
/// they start, and each waits until the test has given its answer, which may be done beforehand.
class ScriptedModel {
public:
    ScriptedModel();

    void answer(std::size_t request, std::string_view reply, int exitStatus = 0) const;

    /// What each request so far has read from its standard input.
    [[nodiscard]] std::vector<std::string> requests() const;

private:
    TempFolder folder_;
    ScopedVariable command_;
};

} // namespace korvane::testing
