/*
 * Turns the program's arguments into one action: printing help or the version, printing a cleanup
 * plan, or serving MCP until the input ends. For the last two the options first become a Scope,
 * which is then what gets scanned. Errors are returned to the caller as text rather than printed.
 */
#include "agent/command_line.h"

#include "agent/mcp.h"
#include "agent/output.h"
#include "agent/scope.h"

namespace korvane::agent {
namespace {

constexpr const char* usage = "Usage: korvane scan|plan|mcp --root FOLDER [--root FOLDER] [--prefer FOLDER]";
constexpr const char* help_notice =
    "Read-only exact-content scan. MCP roots are fixed at startup. Output can contain sensitive paths.";

Result<Scope> scope_from(std::span<const std::string> options, const Scope::Mounts& mounts) {
    std::vector<std::string> roots;
    std::vector<std::string> preferred;
    // Options come in pairs, and the check for a lone last option keeps subspan(2) in range.
    // Whatever follows an option is its folder: "--root --prefer" names a folder "--prefer".
    for (; !options.empty(); options = options.subspan(2)) {
        const std::string& option = options[0];
        if (option != "--root" && option != "--prefer") {
            return std::unexpected("Unknown argument: " + option);
        }
        if (options.size() == 1) {
            return std::unexpected(option + " needs a folder");
        }
        (option == "--root" ? roots : preferred).push_back(options[1]);
    }
    return Scope::create(roots, preferred, mounts);
}

Result<> print_plan(const Scope& scope, const Scope::Mounts& mounts) {
    const auto report = scope.scan(mounts);
    if (!report) {
        return std::unexpected(report.error());
    }
    const auto plan = plan_json(*report, Layout::Indented);
    if (!plan) {
        return std::unexpected(plan.error());
    }
    // The plan goes out before completeness is checked, so an incomplete scan still prints its
    // plan and then ends in an error.
    if (auto written = write_output(*plan + '\n'); !written) {
        return written;
    }
    if (!report->complete()) {
        return std::unexpected("Scan incomplete; inspect issues before using the result");
    }
    return {};
}

} // namespace

Result<> run(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return std::unexpected(usage);
    }
    const std::string& command = arguments.front();
    if (command == "help" || command == "--help" || command == "-h") {
        return write_output(std::string(usage) + '\n' + help_notice + '\n');
    }
    if (command == "--version") {
        return write_output("korvane-agent " KORVANE_VERSION "\n");
    }
    // Read once for the command: it can hold many thousands of mounts. The server reads it for each scan.
    const Scope::Mounts mounts = places::MountTable::read_shared();
    // Runs before the command's name is checked, so "copy --fast" fails with "Unknown argument:
    // --fast" and not with the unknown command.
    const auto scope = scope_from(arguments.subspan(1), mounts);
    if (!scope) {
        return std::unexpected(scope.error());
    }
    if (command == "mcp") {
        return mcp(*scope);
    }
    if (command == "scan" || command == "plan") {
        return print_plan(*scope, mounts);
    }
    return std::unexpected("Unknown command: " + command);
}

} // namespace korvane::agent
