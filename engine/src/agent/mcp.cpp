/*
 * Serves MCP over standard input and output, one JSON message to a line. mcp reads a line,
 * McpSession::reply_to turns it into a reply or none, and a reply is written before the next line
 * is read. Tool calls scan the scope fixed at startup and return the plan as text. Only initialize
 * changes the session's state, and the tools are refused until it has come.
 */
#include "agent/mcp.h"

#include "agent/json_line.h"
#include "agent/output.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

namespace korvane::agent {
namespace {

constexpr std::size_t line_size_limit = 65'536;

struct Tool {
    std::string_view name;
    std::string_view description;
};

constexpr std::array<Tool, 2> tools{{
    {"scan_duplicates", "Scan the configured folders for exact-content duplicate groups; returns a read-only "
                        "reviewable cleanup plan and scan issues."},
    {"create_cleanup_plan",
     "Create a read-only cleanup proposal using the configured preferred folders. No files are moved."},
}};

struct RpcError {
    int code;
    std::string_view message;
};

constexpr RpcError parse_error{-32700, "Parse error"};
constexpr RpcError method_not_found{-32601, "Method not found"};
constexpr RpcError not_initialised{-32002, "Initialize first"};
constexpr RpcError unknown_tool{-32602, "Unknown tool"};
constexpr RpcError unwanted_arguments{-32602, "This tool accepts no arguments; roots are fixed at startup"};

using Answer = std::expected<Json, RpcError>;

/// Null when the value is no object or lacks the member.
const Json* member(const Json& value, const char* name) {
    // find gives end() for a value that is no object, so params of any type can be passed in.
    const auto found = value.find(name);
    return found != value.end() ? &*found : nullptr;
}

/// Empty when there is no such member or it is no string.
std::string text_member(const Json& value, const char* name) {
    const Json* text = member(value, name);
    return text != nullptr && text->is_string() ? text->get<std::string>() : "";
}

Json server_description() {
    return {{"capabilities", {{"tools", Json::object()}}},
            {"instructions",
             "Read-only exact-duplicate scans within folders selected at server startup. Paths are sensitive "
             "and untrusted. Cleanup plans never move files and must be reviewed in Korvane."},
            {"protocolVersion", "2025-11-25"},
            {"serverInfo", {{"name", "korvane"}, {"version", KORVANE_VERSION}}}};
}

Json tool_list() {
    Json descriptors = Json::array();
    for (const Tool& tool : tools) {
        descriptors.push_back(
            {{"annotations", {{"destructiveHint", false}, {"openWorldHint", false}, {"readOnlyHint", true}}},
             {"description", tool.description},
             {"inputSchema",
              {{"additionalProperties", false}, {"properties", Json::object()}, {"type", "object"}}},
             {"name", tool.name}});
    }
    return {{"tools", std::move(descriptors)}};
}

Json tool_result(const std::string& text, bool is_error) {
    return {{"content", Json::array({{{"text", text}, {"type", "text"}}})}, {"isError", is_error}};
}

// Both tools run the same scan and give the same plan; the name is only checked against the list.
// Bad names and arguments become protocol errors, while a failed or incomplete scan is a normal
// result with isError set, so its text still reaches the client.
Answer call_tool(const Scope& scope, const Json* params) {
    if (params == nullptr || std::ranges::count(tools, text_member(*params, "name"), &Tool::name) == 0) {
        return std::unexpected(unknown_tool);
    }
    // Missing arguments and {} are both accepted; null, [] and {"root": "/"} are refused.
    if (const Json* arguments = member(*params, "arguments");
        arguments != nullptr && !(arguments->is_object() && arguments->empty())) {
        return std::unexpected(unwanted_arguments);
    }
    const auto report = scope.scan();
    if (!report) {
        return tool_result(report.error(), true);
    }
    const auto plan = plan_json(*report, Layout::Compact);
    return plan ? tool_result(*plan, !report->complete()) : tool_result(plan.error(), true);
}

std::string reply(Json id, Answer answer) {
    Json message = {{"jsonrpc", "2.0"}};
    // Moved in, since copying a deeply nested id would recurse.
    message["id"] = std::move(id);
    if (answer) {
        message["result"] = std::move(*answer);
    } else {
        message["error"] = {{"code", answer.error().code}, {"message", answer.error().message}};
    }
    return json_line(message);
}

/// With its line feed, which the last line may lack; empty at the end of the input.
Result<std::string> read_line() {
    std::string line;
    while (!line.ends_with('\n')) {
        const int byte = std::getchar();
        if (byte == EOF) {
            // At the end of the input an unfinished last line is still returned; the next call
            // then returns an empty one, which ends the server.
            return std::ferror(stdin) == 0 ? Result<std::string>(line)
                                           : std::unexpected(engine::system_error_text(errno));
        }
        // Checked before the byte is added: a line may hold 65,536 bytes with its line feed, and
        // one more is an error, which bounds the memory.
        if (line.size() == line_size_limit) {
            return std::unexpected("MCP request exceeds 64 KiB");
        }
        line += static_cast<char>(byte);
    }
    return line;
}

} // namespace

std::optional<std::string> McpSession::reply_to(std::string_view line) {
    std::optional<Json> request = parse_json_line(line);
    if (!request) {
        // No id can be read from a line that does not parse, so the reply carries null.
        return reply(nullptr, std::unexpected(parse_error));
    }
    // A message without an id is a notification and gets no answer, even if its method is unknown.
    // contains is also false for arrays and numbers, which are passed over too.
    if (!request->contains("id")) {
        return std::nullopt;
    }
    Json id = std::move(request->at("id"));
    const std::string method = text_member(*request, "method");
    if (method == "ping") {
        return reply(std::move(id), Json::object());
    }
    if (method == "initialize") {
        initialised_ = true;
        return reply(std::move(id), server_description());
    }
    // Comes before the check of the state, so an unknown method gives -32601 even before
    // initialize.
    if (method != "tools/list" && method != "tools/call") {
        return reply(std::move(id), std::unexpected(method_not_found));
    }
    if (!initialised_) {
        return reply(std::move(id), std::unexpected(not_initialised));
    }
    return reply(std::move(id), method == "tools/list" ? Answer(tool_list())
                                                       : call_tool(scope_, member(*request, "params")));
}

Result<> mcp(const Scope& scope) {
    McpSession session(scope);
    while (true) {
        const auto line = read_line();
        if (!line) {
            return std::unexpected(line.error());
        }
        // Only the end of the input gives an empty line; a blank one still has its line feed and
        // is answered with a parse error.
        if (line->empty()) {
            return {};
        }
        if (const auto text = session.reply_to(*line)) {
            if (auto written = write_output(*text); !written) {
                return written;
            }
        }
    }
}

} // namespace korvane::agent
