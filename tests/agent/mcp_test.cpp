/*
 * Feeds single lines of JSON to an McpSession held in memory and compares the replies byte for
 * byte. The session remembers whether it has seen an initialize request, so tests that call tools
 * send one first. Expected replies are assembled as text with object keys in alphabetical order,
 * so a change of key order or spacing fails here as well as a change of content.
 */
#include "agent/mcp.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace korvane::agent {
namespace {

using namespace std::string_literals;

// Both arguments go in as they are: the message must need no JSON escaping, and the id is raw
// JSON, so null stays unquoted.
std::string errorReply(int code, const std::string& message, const std::string& id = "1") {
    return R"({"error":{"code":)" + std::to_string(code) + R"(,"message":")" + message + R"("},"id":)" + id +
           R"(,"jsonrpc":"2.0"})" + '\n';
}

std::string resultReply(const std::string& result, const std::string& id = "1") {
    return R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":)" + result + "}\n";
}

std::string repeated(const std::string& text, int count) {
    std::string whole;
    while (count-- > 0) {
        whole += text;
    }
    return whole;
}

class Mcp : public ::testing::Test {
protected:
    // The params are raw JSON text, which lets a test send null, a number or broken shapes. The
    // fixed id 1 matches the default of the two reply builders.
    std::optional<std::string> request(const std::string& method, const std::string& params = "{}") {
        return session.reply_to(R"({"id":1,"method":")" + method + R"(","params":)" + params + "}\n");
    }

    // Members are initialised in the order of declaration, and the two below each need the one
    // before, so the order must stay.
    testing::TempFolder folder;
    Scope scope = Scope::create(std::vector{folder.path()}, {}).value();
    McpSession session{scope};
};

TEST_F(Mcp, OffersItsToolsOnlyAfterAnInitializeRequest) {
    // Without an id this is a notification: it gets no reply and does not unlock the tools either,
    // as the next line shows.
    EXPECT_EQ(session.reply_to(R"({"method":"initialize"})"), std::nullopt);
    EXPECT_EQ(request("tools/list"), errorReply(-32002, "Initialize first"));
    EXPECT_EQ(request("tools/call"), errorReply(-32002, "Initialize first"));
    // An unknown method is named as such even before initialization.
    EXPECT_EQ(request("resources/list"), errorReply(-32601, "Method not found"));

    const std::string description = resultReply(
        R"({"capabilities":{"tools":{}},"instructions":"Read-only exact-duplicate scans within folders selected )"
        R"(at server startup. Paths are sensitive and untrusted. Cleanup plans never move files and must be )"
        R"(reviewed in Korvane.","protocolVersion":"2025-11-25","serverInfo":{"name":"korvane","version":")" KORVANE_VERSION
        R"("}})");
    EXPECT_EQ(request("initialize"), description);
    // A repeated initialize is answered alike, and params of the wrong type do not matter.
    EXPECT_EQ(request("initialize", "7"), description);

    const auto tool = [](const std::string& name, const std::string& text) {
        return R"({"annotations":{"destructiveHint":false,"openWorldHint":false,"readOnlyHint":true},)"
               R"("description":")" +
               text +
               R"(","inputSchema":{"additionalProperties":false,"properties":{},"type":"object"},"name":")" +
               name + R"("})";
    };
    const std::string scan =
        tool("scan_duplicates", "Scan the configured folders for exact-content duplicate "
                                "groups; returns a read-only reviewable cleanup plan and scan issues.");
    const std::string plan =
        tool("create_cleanup_plan", "Create a read-only cleanup proposal using the configured "
                                    "preferred folders. No files are moved.");
    EXPECT_EQ(request("tools/list"), resultReply(R"({"tools":[)" + scan + ',' + plan + "]}"));
}

TEST_F(Mcp, ChecksTheToolsNameAndThenThatItGetsNoArguments) {
    request("initialize");
    // The escaped NUL makes a name of 16 characters, which a comparison that stops at NUL would
    // take for the 15 of the real one. The last case has a wrong name and arguments too, and the
    // name is what gets reported.
    for (const char* params :
         {"null", R"(["scan_duplicates"])", R"({"name":["scan_duplicates"]})",
          R"({"name":"scan_duplicates\u0000"})", R"({"name":"rm","arguments":{"a":1}})"}) {
        EXPECT_EQ(request("tools/call", params), errorReply(-32602, "Unknown tool")) << params;
    }
    // An explicit null is refused, although leaving the arguments out or sending {} is accepted.
    for (const std::string arguments : {"null", "[]", R"({"root":"/"})"}) {
        EXPECT_EQ(request("tools/call", R"({"name":"scan_duplicates","arguments":)" + arguments + '}'),
                  errorReply(-32602, "This tool accepts no arguments; roots are fixed at startup"));
    }
}

TEST_F(Mcp, ReturnsTheCompactPlanAndFlagsAnIncompleteOne) {
    request("initialize");
    const auto complete = request("tools/call", R"({"name":"scan_duplicates"})").value();
    // The plan is JSON inside a JSON string, hence the backslash before each of its quotes.
    EXPECT_TRUE(complete.starts_with(
        R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"{\"schema\":\"tech.brisal.korvane.cleanup-plan.v1\",)"
        R"(\"match_type\":\"sha256_data_and_resource_fork\",\"complete\":true,\"roots\":[\")" +
        folder.path() +
        R"(\"],\"preferred_folders\":[],\"groups\":[],\"issues\":[],\"skipped_by_policy\":0,)"))
        << complete;
    // The s suffix makes this a std::string; adding a char to a plain literal would move the
    // pointer instead.
    EXPECT_TRUE(complete.ends_with(R"(Trash.\"}","type":"text"}],"isError":false}})"s + '\n')) << complete;

    // The byte FF cannot occur in UTF-8, so the path is reported with U+FFFD in its place and the
    // result becomes an error.
    folder.write("\xFF", "");
    const auto incomplete = request("tools/call", R"({"name":"create_cleanup_plan","arguments":{}})").value();
    EXPECT_TRUE(incomplete.contains(R"(\"issues\":[{\"path\":\")" + folder / "\uFFFD" +
                                    R"(\",\"reason\":\"Path is not valid UTF-8; skipped\"}])"));
    EXPECT_TRUE(incomplete.ends_with("\"isError\":true}}\n")) << incomplete;
}

TEST_F(Mcp, EchoesAnyIdInTheCompactLayout) {
    // Nesting this deep would exhaust the stack of code that recurses per level without a bound.
    // The object takes 13,000 * 4 + 1 + 13,000 = 65,001 bytes.
    const std::string deepArray = std::string(32'000, '[') + std::string(32'000, ']');
    const std::string deepObject = repeated(R"({"":)", 13'000) + '0' + std::string(13'000, '}');
    // The two large integers would lose digits as doubles. Escapes are reduced to the shortest
    // form, and object keys come back sorted by their bytes: A, z, é.
    const std::pair<std::string, std::string> ids[] = {
        {"null", "null"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
        {R"("\/\u00e9\ud83d\ude00\u0000\u001F\b\u007f\"")", "\"/é😀\\u0000\\u001f\\b\x7F\\\"\""},
        {R"( {"é": [ ], "z": [1, {}], "A\n": true} )", R"({"A\n":true,"z":[1,{}],"é":[]})"},
        {deepArray, deepArray},
        {deepObject, deepObject},
    };
    for (const auto& [id, echo] : ids) {
        EXPECT_EQ(session.reply_to(R"({"method":"ping","id":)" + id + "}\r\n"), resultReply("{}", echo));
        // The same values serve as a method: with an id present, even a method that is no string
        // gets an error, not silence.
        EXPECT_EQ(session.reply_to(R"({"method":)" + id + R"(,"id":1})"),
                  errorReply(-32601, "Method not found"));
    }
}

TEST_F(Mcp, GivesTheParseErrorForAllButExactlyOneJsonText) {
    const std::string ping = R"({"id":1,"method":"ping"})";
    // Some cases differ by a byte from valid input. Appending '\0' to a std::string keeps it as a
    // real character, and ED A0 80 is a surrogate encoded as if it were UTF-8.
    const std::string lines[] = {
        "\n",
        std::string(65'000, '['),
        ping + '\0',
        ping + '\0' + "more",
        ping + ping,
        ping + " // comment",
        ping + '\f',
        "\uFEFF" + ping,
        R"({"id":1,})",
        R"({"id":01})",
        R"({"id":NaN})",
        R"({"id":1e999})",
        R"({"id":"\ud800"})",
        R"({"id":"\udc00\ud800"})",
        "{\"id\":\"\xFF\"}",
        "{\"id\":\"\xED\xA0\x80\"}",
        "{\"id\":\"\t\"}",
    };
    for (const std::string& line : lines) {
        // The id is null since none can be read from a broken line.
        EXPECT_EQ(session.reply_to(line), errorReply(-32700, "Parse error", "null")) << line.substr(0, 80);
    }
}

TEST_F(Mcp, IsSilentOnWhatIsNoRequest) {
    // These are all valid JSON: three are no objects, a batch among them, and the last has no id
    // to reply to.
    for (const char* line : {"null", R"("id")", R"([{"id":1,"method":"ping"}])", R"({"method":"unknown"})"}) {
        EXPECT_EQ(session.reply_to(line), std::nullopt) << line;
    }
}

} // namespace
} // namespace korvane::agent
