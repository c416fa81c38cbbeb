// One copy of the application's model in the current home, for tests that need two of them as two
// processes. It reads one command a line and answers each with one line:
//   scan FOLDER      compares the contents of the folder          -> "scanned GROUPS"
//   select FOLDER    selects every file inside the folder          -> "selected FILES"
//   move             moves the selection to the Trash              -> "moved FILES"
//   restore          restores the first moved entry, asking for its item in the Trash -> "restored STATUS"
//   exclude FOLDER   excludes the folder                          -> "excluded MILLISECONDS"
//   warning          the warning about the history's lock         -> "warning TEXT"
//   history          what the history holds                       -> "history MOVED RESTORED BATCHES"
//   quit             ends the model                               -> "quitting", then "quit MILLISECONDS"
// It starts with "started MILLISECONDS", the time that making the model took.
// `model_copy hold FILE...` instead holds the locks of the files, as a copy that is stopped while it writes
// them would, says "held", and lets go when its input ends; `model_copy hold-all FILE...` also holds the
// turn to move files, as a copy that is stopped in the middle of a move.
#include "model/finder_model.h"
#include "support/scripted_desktop.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <span>
#include <sstream>
#include <string>

namespace {

using namespace korvane;
using model::FinderModel;
using Clock = std::chrono::steady_clock;

long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void settle(const FinderModel& model) {
    while (model.busy()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

int hold(std::span<char*> files, bool all) {
    for (const char* file : files) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(file);
        const std::string lock =
            (target.parent_path() / ("." + target.filename().string() + ".lock")).string();
        const int descriptor = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The first byte is that of writing the file; that of taking turns to move files stays free.
        struct flock whole{.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_len = all ? 0 : 1};
        if (descriptor < 0 || ::flock(descriptor, LOCK_EX) != 0 ||
            ::fcntl(descriptor, F_OFD_SETLKW, &whole) != 0) {
            return 1;
        }
    }
    std::cout << "held" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}

class Copy {
public:
    Copy() {
        const auto start = Clock::now();
        model_ = std::make_unique<FinderModel>(dialogs_, workspace_);
        std::cout << "started " << millisecondsSince(start) << std::endl;
    }

    void run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        std::string argument;
        words >> command;
        std::getline(words >> std::ws, argument);
        if (command == "scan") {
            model_->selectScanMode(/*sameName=*/false);
            dialogs_.willChoose({argument});
            model_->chooseFolder();
            settle(*model_);
            std::cout << "scanned " << model_->groups().size() << std::endl;
        } else if (command == "select") {
            model::FileSet selection;
            for (const model::MatchGroup& group : model_->groups()) {
                for (const model::MatchFile& file : group.files) {
                    if (platform::FilePath(argument).contains(file.url.bytes())) {
                        selection.insert(file.id);
                    }
                }
            }
            model_->setSelection(selection);
            std::cout << "selected " << selection.size() << std::endl;
        } else if (command == "move") {
            model_->reviewSelection();
            const auto batch = model_->panel().value().review;
            model_->setPanel(std::nullopt);
            model_->trash(batch, /*allowUnverified=*/true);
            settle(*model_);
            // "Moved 2 of 3 files to Trash."
            std::cout << "moved " << model_->receipt().section(u' ', 1, 1).toStdString() << std::endl;
        } else if (command == "restore") {
            const model::CleanupItem item = model_->cleanupHistory().at(0).items.at(0);
            dialogs_.willChoose({item.trashPath.value().bytes()});
            model_->restoreHistoryItem(item);
            settle(*model_);
            std::cout << "restored " << model_->restoreStatus().value_or(QString()).toStdString()
                      << std::endl;
        } else if (command == "exclude") {
            const auto start = Clock::now();
            model_->addProtectedFolder(platform::FilePath(argument));
            std::cout << "excluded " << millisecondsSince(start) << std::endl;
        } else if (command == "warning") {
            std::cout << "warning " << model_->sharingWarning().value_or(QString()).toStdString()
                      << std::endl;
        } else if (command == "history") {
            std::size_t restored = 0;
            for (const model::CleanupBatch& batch : model_->cleanupHistory()) {
                restored += std::ranges::count_if(
                    batch.items, [](const auto& item) { return item.restoredAt.has_value(); });
            }
            std::cout << "history " << model_->movedFilesTotal() << ' ' << restored << ' '
                      << model_->cleanupHistory().size() << std::endl;
        } else if (command == "quit") {
            std::cout << "quitting" << std::endl;
            const auto start = Clock::now();
            model_.reset();
            std::cout << "quit " << millisecondsSince(start) << std::endl;
            QCoreApplication::exit(0);
        }
    }

private:
    testing::ScriptedDialogs dialogs_;
    testing::RecordingWorkspace workspace_;
    std::unique_ptr<FinderModel> model_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && (std::string(argv[1]) == "hold" || std::string(argv[1]) == "hold-all")) {
        return hold(std::span(argv + 2, argc - 2), std::string(argv[1]) == "hold-all");
    }
    const QCoreApplication application(argc, argv);
    Copy copy;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string buffered;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[4096];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        buffered.append(bytes, count);
        for (std::size_t end = buffered.find('\n'); end != std::string::npos; end = buffered.find('\n')) {
            const std::string line = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            input.setEnabled(false);
            copy.run(line);
            input.setEnabled(true);
        }
    });
    return QCoreApplication::exec();
}
