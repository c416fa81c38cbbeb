// The built program, as a shell or an MCP client meets it.
#include "support/privileges.h"
#include "support/process.h"
#include "support/stopped_share.h"
#include "support/temp_folder.h"

#include <korvane/descriptor.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <regex>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::FieldsAre;
using ::testing::HasSubstr;

const std::string usage = "Usage: korvane scan|plan|mcp --root FOLDER [--root FOLDER] [--prefer FOLDER]";
// Has no newline, so that tests can pad it or end the input in the middle of a line; the two
// requests below bring their own.
const std::string ping = R"({"id":1,"method":"ping"})";
const std::string pong = "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{}}\n";
const std::string initialize = "{\"id\":1,\"method\":\"initialize\"}\n";
const std::string callTool =
    "{\"id\":2,\"method\":\"tools/call\",\"params\":{\"name\":\"scan_duplicates\"}}\n";

// Takes the arguments by value, so putting the program in front leaves the caller's list reusable.
// Outcomes are matched as exit status, output and errors, in that order.
Outcome agent(Command arguments, std::string_view input = "") {
    arguments.insert(arguments.begin(), KORVANE_AGENT);
    return runProgram(arguments, input);
}

// The id is the one in callTool. A tool that fails still gives a JSON-RPC result, marked by
// isError.
std::string toolError(const std::string& text) {
    return R"({"id":2,"jsonrpc":"2.0","result":{"content":[{"text":")" + text +
           R"(","type":"text"}],"isError":true}})" + '\n';
}

struct Pipe {
    Pipe() {
        int ends[2];
        // Close-on-exec keeps stray ends out of the child. If the server inherited the writer of
        // its own input, that input would never end.
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        reader = Descriptor(ends[0]);
        writer = Descriptor(ends[1]);
    }

    void send(std::string_view text) const {
        // Nothing may be reading yet, so the text must fit in the pipe's buffer or this blocks.
        EXPECT_EQ(write(writer.get(), text.data(), text.size()), text.size());
    }

    std::string receiveLine() const {
        std::string line;
        // Reads byte by byte so that nothing after the newline is taken from the next reply. At
        // the end of input it returns what it has, possibly an empty string.
        for (char byte = 0; byte != '\n' && read(reader.get(), &byte, 1) == 1;) {
            line += byte;
        }
        return line;
    }

    Descriptor reader;
    Descriptor writer;
};

class Program : public ::testing::Test {
protected:
    TempHome home;
    std::string root = home.makeFolder("root");
};

TEST_F(Program, PrintsHelpOrItsVersionWhateverFollows) {
    const std::string help = usage +
                             "\nRead-only exact-content scan. MCP roots are fixed at startup. Output can "
                             "contain sensitive paths.\n";
    // Neither an unknown option nor a --root without its folder is an error once help or the
    // version was asked for.
    const std::pair<Command, std::string> cases[] = {
        {{"help", "--bogus"}, help},
        {{"--help"}, help},
        {{"-h", "--root"}, help},
        {{"--version"}, "korvane-agent " KORVANE_VERSION "\n"},
        {{"--version", "scan"}, "korvane-agent " KORVANE_VERSION "\n"},
    };
    for (const auto& [arguments, output] : cases) {
        EXPECT_THAT(agent(arguments), FieldsAre(0, output, "")) << arguments.front();
    }
}

TEST_F(Program, AnswersABadCommandLineWithOneErrorLine) {
    // The order of checks shows in which error wins. A --root without a value is reported before
    // the missing folder is looked up, so parsing comes first. The word after --root is taken as a
    // folder even if it looks like an option. Without roots, delete fails on their number, not on
    // its name.
    const std::pair<Command, std::string> cases[] = {
        {{}, usage},
        {{"scan", "--help"}, "Unknown argument: --help"},
        {{"scan", "--root=" + root}, "Unknown argument: --root=" + root},
        {{"scan", "--root", "missing", "--root"}, "--root needs a folder"},
        {{"mcp", "--root", root, "--prefer"}, "--prefer needs a folder"},
        {{"scan", "--root", "--prefer"},
         "Cannot access folder --prefer: No such file or directory (os error 2)"},
        {{"plan", "--root", root, "--prefer", home.path()},
         "Preferred folders must be inside an allowed root"},
        {{"delete"}, "Provide between 1 and 32 --root folders"},
        {{"Scan", "--root", root}, "Unknown command: Scan"},
        {{"plan", "--root", home.makeFolder(".local/share/Trash/files"), "--root", root},
         "Trash folders and the folders inside them are not supported as agent scan roots"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_THAT(agent(arguments), FieldsAre(1, "", "korvane: " + message + '\n'));
    }
}

TEST_F(Program, PrintsThePlanToTheByte) {
    for (const std::string& file :
         {home.write("root/\"\\\b\t\n\f\r\x1F\x7Fé", "same"), home.write("kept/a", "same")}) {
        // The second entry, the modification time, is 500 ns after -86,400 s. Rounding down gives
        // the -86400 expected below, while cutting off towards zero would give -86399.
        const timespec before1970[] = {{-86'400, 0}, {-86'400, 500}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), before1970, 0), 0);
    }
    // The link shares the storage and the time of kept/a, which becomes the keeper, so it is the
    // candidate marked as same storage.
    fs::create_hard_link(home / "kept/a", home / "root/link");
    // A hidden file with matching contents must stay out of the group and appear as the one
    // skipped by policy.
    home.write("root/.profile", "same");

    // Each ~ stands for the home folder and is replaced before the comparison, so the text can't
    // use that character otherwise. The raw string is interrupted for the byte 7F, which is
    // printed unescaped.
    const std::string layout = R"({
  "schema": "tech.brisal.korvane.cleanup-plan.v1",
  "match_type": "sha256_data_and_resource_fork",
  "complete": true,
  "roots": [
    "~/root",
    "~/kept"
  ],
  "preferred_folders": [
    "~/kept"
  ],
  "groups": [
    {
      "keeper": {
        "path": "~/kept/a",
        "bytes": 4,
        "modified_seconds": -86400,
        "same_storage_as_keeper": false
      },
      "candidates": [
        {
          "path": "~/root/\"\\\b\t\n\f\r\u001f)"
                               "\x7F"
                               R"(é",
          "bytes": 4,
          "modified_seconds": -86400,
          "same_storage_as_keeper": false
        },
        {
          "path": "~/root/link",
          "bytes": 4,
          "modified_seconds": -86400,
          "same_storage_as_keeper": true
        }
      ],
      "keeper_reason": "Preferred folder priority 1"
    }
  ],
  "issues": [],
  "skipped_by_policy": 1,
  "explanation": "Read-only proposal. Hidden, protected, package contents and symbolic links are skipped; symbolic links are not counted. macOS may download cloud-only files when read. Exact matches cover file data and resource forks, not tags, permissions or timestamps. Potential savings are not guaranteed. Re-scan and review in Korvane before moving anything to Trash."
}
)";
    for (const char* command : {"scan", "plan"}) {
        // The preferred folder is given before the root that contains it, so it can't be checked
        // until all arguments are read. The roots keep their order from the command line.
        EXPECT_THAT(agent({command, "--root", root, "--prefer", home / "kept", "--root", home / "kept"}),
                    FieldsAre(0, std::regex_replace(layout, std::regex("~"), home.path()), ""));
    }
}

TEST_F(Program, ObeysTheLimitsOfAPlan) {
    const std::string first = home.write("root/set/0", "");
    // With the file above this makes 10,000, of which one is the keeper and 9,999 are candidates.
    for (int number = 1; number < 10'000; ++number) {
        fs::create_hard_link(first, root + "/set/" + std::to_string(number));
    }
    const Outcome full = agent({"scan", "--root", root});
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(nlohmann::json::parse(full.output).at("groups").at(0).at("candidates").size(), 9'999);

    const std::string oneMore = home.write("root/one more", "");
    // At 10,001 files the report is still printed with its issue, but the status and the error
    // line tell a script not to rely on it.
    EXPECT_THAT(agent({"scan", "--root", root}),
                FieldsAre(1, HasSubstr("Result exceeds 10000 matching files; narrow your folders"),
                          "korvane: Scan incomplete; inspect issues before using the result\n"));

    // Each of these bytes takes six in JSON.
    fs::remove(oneMore);
    // A folder name of 200 such bytes takes 1,200 in JSON, so 10,000 paths need over 12 MB. This
    // time no report is printed at all.
    fs::rename(root + "/set", root + '/' + std::string(200, '\x01'));
    const std::string tooLarge = "Result exceeds 8 MB; narrow your folders";
    EXPECT_THAT(agent({"scan", "--root", root}), FieldsAre(1, "", "korvane: " + tooLarge + '\n'));
    // The server hands the same failure to the client as a tool error and still ends with status
    // 0.
    EXPECT_THAT(agent({"mcp", "--root", root}, initialize + callTool),
                FieldsAre(0, EndsWith(toolError(tooLarge)), ""));
}

TEST_F(Program, ScansAndPlansBesideAShareThatStoppedAnswering) {
    REQUIRE_ROOT_MOUNTS();
    // The share is put outside the scanned root, so the scan has no need to touch it. Being
    // declared first, this folder also outlives the share.
    const TempFolder elsewhere;
    std::optional<StoppedShare> share;
    SKIP_IF_UNAVAILABLE(share.emplace(elsewhere.makeFolder("server"), elsewhere.makeFolder("share")));
    share->stop();
    home.write("root/a", "the same");
    home.write("root/b", "the same");
    // A run that looked at the share would wait for as long as it is stopped.
    for (const char* command : {"scan", "plan"}) {
        // If the program hangs, timeout ends it after 60 seconds with status 124, and the test
        // fails instead of hanging too.
        const Outcome outcome = runProgram({"timeout", "60", KORVANE_AGENT, command, "--root", root});
        EXPECT_EQ(outcome.status, 0) << command << ": " << outcome.errors;
        EXPECT_THAT(outcome.output, HasSubstr(root + "/b")) << command;
    }
}

TEST_F(Program, FailsWhenItsOnlyRootCannotBeListed) {
    REQUIRE_PERMISSION_CHECKS();
    // Takes the owner's access away as well. With nothing scanned there is no partial report, just
    // the error.
    fs::permissions(root, fs::perms::none);
    EXPECT_THAT(agent({"scan", "--root", root}),
                FieldsAre(1, "", "korvane: Permission denied (os error 13)\n"));
}

TEST_F(Program, FailsWhenItsOutputCannotBeWritten) {
    // Each write to this device fails as if the disk were full.
    const Descriptor fullDisk(open("/dev/full", O_WRONLY | O_CLOEXEC));
    // Takes the writer out of a temporary Pipe, whose reader closes at the end of the statement.
    // The program has to survive the broken pipe long enough to report it.
    const Descriptor nobodyReads = Pipe().writer;
    for (const auto& [output, message] : {std::pair{fullDisk.get(), "No space left on device (os error 28)"},
                                          {nobodyReads.get(), "Broken pipe (os error 32)"}}) {
        for (const char* command : {"help", "scan", "mcp"}) {
            const Pipe input;
            const Pipe errors;
            // Gives mcp a reply to write; the other commands don't need it. The input stays open,
            // so the server must stop because of the failed write and not because its input ended.
            input.send(initialize);
            ASSERT_EQ(Process({KORVANE_AGENT, command, "--root", root},
                              {input.reader.get(), output, errors.writer.get()})
                          .wait(),
                      1);
            // The error line is short enough to wait in the pipe until the program has ended.
            EXPECT_EQ(errors.receiveLine(), std::string("korvane: ") + message + '\n');
        }
    }
}

TEST_F(Program, ServesLinesOfUpTo64KiBUntilItsInputEndsOrFails) {
    const Command serve{"mcp", "--root", root};
    // With its newline this line has 65,536 bytes, exactly 64 KiB. Trailing spaces are valid JSON
    // whitespace, so it still counts as a ping.
    const std::string longest = ping + std::string(65'535 - ping.size(), ' ');
    EXPECT_THAT(agent(serve), FieldsAre(0, "", ""));
    // The last line has a space where the newline would be, again 65,536 bytes, and is answered
    // although the input ends there. The {} between gets no reply.
    EXPECT_THAT(agent(serve, longest + "\n{}\n" + longest + ' '), FieldsAre(0, pong + pong, ""));
    // One byte more ends the server: the ping before it has been answered, the one after it is
    // never served.
    EXPECT_THAT(agent(serve, ping + '\n' + longest + " \n" + ping),
                FieldsAre(1, pong, "korvane: MCP request exceeds 64 KiB\n"));
    // A NUL spoils its own line alone; the server goes on to the next.
    EXPECT_THAT(agent(serve, ping + '\0' + '\n' + ping),
                FieldsAre(0, EndsWith("\"id\":null,\"jsonrpc\":\"2.0\"}\n" + pong), ""));
    // The shell can open a folder for reading, but reading from it fails, which is how the input
    // error is produced.
    EXPECT_THAT(runProgram({"sh", "-c", R"("$0" mcp --root "$1" < "$1")", KORVANE_AGENT, root}),
                FieldsAre(1, "", "korvane: Is a directory (os error 21)\n"));
}

TEST_F(Program, RefusesToScanARootThatWasReplacedUnderTheRunningServer) {
    Pipe requests;
    Pipe replies;
    Process server({KORVANE_AGENT, "mcp", "--root", root}, {requests.reader.get(), replies.writer.get()});
    // Closes the test's own copy of the writer, so that receiveLine sees the end and returns if
    // the server dies, instead of waiting forever.
    replies.writer = {};
    const auto ask = [&](const std::string& line) {
        requests.send(line);
        return replies.receiveLine();
    };
    ask(initialize);

    const std::string replaced =
        toolError("An allowed folder was replaced or redirected; restart the server after checking it");
    fs::rename(root, home / "moved");
    EXPECT_EQ(ask(callTool), toolError("Allowed root unavailable: No such file or directory (os error 2)"));
    fs::create_symlink(home / "moved", root);
    // The link leads to the very folder that was allowed, yet is refused: the root itself must not
    // be a link.
    EXPECT_EQ(ask(callTool), replaced);
    fs::remove(root);
    fs::create_directory(root);
    // A new folder under the old name is not enough either, since it is a different folder.
    EXPECT_EQ(ask(callTool), replaced);
    // Renaming onto an empty folder replaces it. With the original back in place the same server
    // scans again, so a refusal is not remembered.
    fs::rename(home / "moved", root);
    EXPECT_THAT(ask(callTool), EndsWith("\"isError\":false}}\n"));

    // Closing the last writer ends the server's input, which is its normal way to finish.
    requests.writer = {};
    EXPECT_EQ(server.wait(), 0);
}

} // namespace
} // namespace korvane::testing
