// Stand-ins for the two services that need a person.
#pragma once

#include "platform/desktop/workspace.h"
#include "platform/dialogs/dialogs.h"

#include <deque>
#include <functional>
#include <utility>

namespace korvane::testing {

/// Gives the prepared answers in order, and cancels when there are none left.
class ScriptedDialogs : public platform::Dialogs {
public:
    using Answer = std::optional<std::vector<platform::FilePath>>;

    void willChoose(const std::vector<std::string>& paths) {
        answers_.emplace_back(std::in_place, paths.begin(), paths.end());
    }
    void willCancel() { answers_.emplace_back(); }

    Answer choose(const platform::ChooserRequest& request) override {
        requests.push_back(request);
        if (whileAsked) {
            std::exchange(whileAsked, nullptr)();
        }
        if (answers_.empty()) {
            return std::nullopt;
        }
        Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void alert(const QString& message, const QString& detail) override {
        alerts.emplace_back(message, detail);
    }

    std::vector<platform::ChooserRequest> requests;
    std::vector<std::pair<QString, QString>> alerts;
    /// What happens meanwhile, once, the next time that a person is asked.
    std::function<void()> whileAsked;

private:
    std::deque<Answer> answers_;
};

class RecordingWorkspace : public platform::Workspace {
public:
    void reveal(const platform::FilePath& item) override { revealed.push_back(item); }
    void open(const platform::FilePath& file) override { opened.push_back(file); }

    std::vector<platform::FilePath> revealed;
    std::vector<platform::FilePath> opened;
};

} // namespace korvane::testing
