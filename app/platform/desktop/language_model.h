// The language model is a local program, which the user names in the variable KORVANE_MODEL_COMMAND: for
// example `ollama run MODEL`. No shell reads that command; quotes and backslashes only hold words together.
#pragma once

#include "platform/files/error.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace korvane::platform {

/// Whether the program is found. Any thread may ask.
[[nodiscard]] bool isLanguageModelAvailable();

struct LanguageModelRequest {
    QString instructions;
    QString prompt;
    /// Long enough for a slow machine to load a model from disk first.
    std::chrono::milliseconds patience = std::chrono::minutes(2);
};

/// Starts the program for this request alone, and returns at once. `onReply` is called later, from the event
/// loop of `owner`, which must live on the calling thread. If `owner` is destroyed first or the application
/// quits, it is never called. However the request ends, the program ends with it, and so do its children.
void askLanguageModel(const LanguageModelRequest& request, QObject& owner,
                      std::function<void(const Result<QString>&)> onReply);

} // namespace korvane::platform
