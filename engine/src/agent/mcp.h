// The Model Context Protocol server: JSON-RPC 2.0, one message a line.
#pragma once

#include "agent/result.h"
#include "agent/scope.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvane::agent {

/// The conversation with one client. The scope must outlive it.
class McpSession {
public:
    explicit McpSession(const Scope& scope) : scope_(scope) {}

    /// The reply to a line of any bytes, with its line feed; nothing when the message is no request.
    [[nodiscard]] std::optional<std::string> reply_to(std::string_view line);

private:
    const Scope& scope_;
    bool initialised_ = false;
};

/// Serves standard input and output until the input ends. It fails when either cannot be used any longer, or
/// when a line is longer than 64 KiB.
[[nodiscard]] Result<> mcp(const Scope& scope);

} // namespace korvane::agent
