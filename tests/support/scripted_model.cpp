/*
 * Runs a shell script as the model and trades files with it in a temporary folder: the input of
 * request N comes out as N.request, its answer goes in as N.reply and N.status.
 */
#include "support/scripted_model.h"

namespace korvane::testing {
namespace {

// mkdir succeeds for one process only, so requests that start together still take different
// numbers. The rename makes N.request appear whole.
constexpr std::string_view program = R"sh(
cd "$(dirname "$0")" || exit
n=0
until mkdir $n.turn; do n=$((n + 1)); [ -e "$0" ] || exit; done
cat >$n.arriving && mv $n.arriving $n.request
until [ -s $n.status ]; do sleep 0.02; [ -e "$0" ] || exit; done
cat $n.reply
exit "$(cat $n.status)"
)sh";

} // namespace

ScriptedModel::ScriptedModel()
    : command_("KORVANE_MODEL_COMMAND", "sh '" + folder_.write("model", program) + "'") {}

void ScriptedModel::answer(std::size_t request, std::string_view reply, int exitStatus) const {
    folder_.write(std::to_string(request) + ".reply", reply);
    // The script waits for a status that is not empty, so the reply has to be there first.
    folder_.write(std::to_string(request) + ".status", std::to_string(exitStatus));
}

std::vector<std::string> ScriptedModel::requests() const {
    std::vector<std::string> inputs;
    const auto next = [&] { return folder_ / (std::to_string(inputs.size()) + ".request"); };
    while (std::filesystem::exists(next())) {
        inputs.push_back(readFile(next()));
    }
    return inputs;
}

} // namespace korvane::testing
