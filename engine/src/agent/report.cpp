/*
 * Turns a finished report into the text of the JSON plan. `plan_json` builds one ordered document,
 * the `to_json` overloads convert the nested groups, files and issues, and the printed text is
 * measured before it is given out.
 */
#include "agent/report.h"

#include <nlohmann/json.hpp>

namespace korvane::agent {
namespace {

// Counted in bytes of the printed text, and in decimal megabytes: exactly 8,000,000 still passes.
constexpr std::size_t document_size_limit = 8'000'000;

constexpr const char* explanation =
    "Read-only proposal. Hidden, protected, package contents and symbolic links are skipped; symbolic links "
    "are not counted. macOS may download cloud-only files when read. Exact matches cover file data and "
    "resource forks, not tags, permissions or timestamps. Potential savings are not guaranteed. Re-scan and "
    "review in Korvane before moving anything to Trash.";

} // namespace

// The order of the members is part of the format.
using Document = nlohmann::ordered_json;

// The JSON library finds these overloads through the namespace of their argument. That lookup does
// not see into the unnamed namespace, so they have to stay outside it.
static void to_json(Document& json, const FileEvidence& file) {
    json = {{"path", file.path},
            {"bytes", file.bytes},
            {"modified_seconds", file.modified_seconds},
            {"same_storage_as_keeper", file.same_storage_as_keeper}};
}

static void to_json(Document& json, const Group& group) {
    json = {
        {"keeper", group.keeper}, {"candidates", group.candidates}, {"keeper_reason", group.keeper_reason}};
}

static void to_json(Document& json, const Issue& issue) {
    json = {{"path", issue.path}, {"reason", issue.reason}};
}

Result<std::string> plan_json(const Report& report, Layout layout) {
    // A single issue makes `complete` false; items skipped by policy do not.
    const Document document = {{"schema", "tech.brisal.korvane.cleanup-plan.v1"},
                               {"match_type", "sha256_data_and_resource_fork"},
                               {"complete", report.complete()},
                               {"roots", report.roots},
                               {"preferred_folders", report.preferred_folders},
                               {"groups", report.groups},
                               {"issues", report.issues},
                               {"skipped_by_policy", report.skipped_by_policy},
                               {"explanation", explanation}};
    // `dump` throws on a string that is not valid UTF-8, so every text has to be valid by now.
    std::string text = layout == Layout::Indented ? document.dump(2) : document.dump();
    // Indentation counts too, so a report near the limit can pass as Compact and fail as Indented.
    if (text.size() > document_size_limit) {
        return std::unexpected("Result exceeds 8 MB; narrow your folders");
    }
    return text;
}

} // namespace korvane::agent
