// A libFuzzer target for the MCP server's handling of one line.
#include "agent/json_line.h"
#include "agent/mcp.h"

#include "support/temp_folder.h"

#include <cstdint>
#include <cstdlib>

using namespace korvane::agent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvane::testing::TempFolder root;
    static const Scope scope = Scope::create(std::vector{root.path()}, {}).value();
    McpSession session(scope);
    std::ignore = session.reply_to(R"({"id":0,"method":"initialize"})");

    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (const auto reply = session.reply_to(line)) {
        // A reply is one line that holds one JSON-RPC response.
        const auto parsed = parse_json_line(*reply);
        if (reply->find('\n') != reply->size() - 1 || !parsed || !parsed->contains("id") ||
            parsed->contains("result") == parsed->contains("error")) {
            std::abort();
        }
    }
    return 0;
}
