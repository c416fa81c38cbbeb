/*
 * Sends each file to a separate process over a socket pair and turns the replies into an image or
 * an error. makePicture keeps one helper to a thread and calls ask, which answers the helper's
 * claims for memory until a picture, an error text or a breakdown ends the exchange. An error text
 * leaves the helper in use, while a breakdown has it killed, reaped and replaced at the next call.
 * The process numbers are shared between threads under one mutex, which starting, ending and
 * quitting all take.
 */
#include "platform/images/picture_helper.h"

#include "platform/images/decode_budget.h"
#include "platform/images/helper_wire.h"
#include "platform/images/readers.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <korvane/descriptor.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace korvane::platform {
namespace {

using Clock = std::chrono::steady_clock;
using images::Ask;
using images::Say;
using images::unreadable;

/// The helpers alive, so that quitting can end them all. A helper is taken out before it is reaped, so that
/// its number is never that of another process.
struct Helpers {
    std::mutex mutex;
    std::set<pid_t> running;
    bool ending = false;
};

Helpers& helpers() {
    // Never destroyed, so that a Helper that goes late, as its thread or the program ends, still
    // finds the mutex and the set.
    static Helpers& all = *new Helpers;
    return all;
}

/// One thread's helper.
class Helper {
public:
    Helper(pid_t process, Descriptor socket) : process_(process), socket_(std::move(socket)) {}
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper() {
        {
            const std::scoped_lock lock(helpers().mutex);
            helpers().running.erase(process_);
        }
        ::kill(process_, SIGKILL);
        while (::waitpid(process_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    [[nodiscard]] pid_t process() const { return process_; }

    /// None when the helper broke off, was killed, or said what cannot be true.
    std::optional<Result<QImage>> ask(int file, Picture what, int longestSide,
                                      std::chrono::milliseconds patience) {
        const Ask question{.what = static_cast<std::uint8_t>(what), .longestSide = longestSide};
        if (!images::sendAll(socket_.get(), &question, sizeof question, file)) {
            return std::nullopt;
        }
        images::DecodeBudget budget(longestSide);
        auto deadline = Clock::now() + patience;
        for (;;) {
            Say said{};
            if (!images::receiveAll(socket_.get(), &said, sizeof said, nullptr, deadline)) {
                return std::nullopt;
            }
            if (said.kind == Say::claim) {
                // Waiting for room in the budget does not count against the helper: after a wait
                // of 3 s the deadline moves 3 s later.
                const auto waited = Clock::now();
                const bool granted = budget.take(said.bytes).has_value();
                deadline += Clock::now() - waited;
                const char answer = granted ? 1 : 0;
                if (!images::sendAll(socket_.get(), &answer, 1)) {
                    return std::nullopt;
                }
            } else if (said.kind == Say::error && said.textUnits > 0 && said.textUnits <= 1000) {
                QString text(said.textUnits, Qt::Uninitialized);
                if (!images::receiveAll(socket_.get(), text.data(), text.size() * sizeof(QChar), nullptr,
                                        deadline)) {
                    return std::nullopt;
                }
                // This is an answer, not a breakdown: the optional holds a value, so makePicture
                // keeps the helper.
                return failure(text);
            } else if (said.kind == Say::picture && said.width > 0 && said.height > 0 &&
                       said.width <= longestSide && said.height <= longestSide) {
                // Rows of 4 bytes a pixel have no padding, so 300 by 200 is read as one run of
                // 240,000 bytes, which must match what the helper sends.
                QImage image(said.width, said.height, QImage::Format_RGB32);
                if (image.isNull() || !images::receiveAll(socket_.get(), image.bits(), image.sizeInBytes(),
                                                          nullptr, deadline)) {
                    return std::nullopt;
                }
                return image;
            } else {
                // After an unknown kind or a size out of range there is no telling where the next
                // message starts, so the helper is given up.
                return std::nullopt;
            }
        }
    }

private:
    pid_t process_;
    Descriptor socket_;
};

std::unique_ptr<Helper> startHelper() {
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        return nullptr;
    }
    Descriptor ours(ends[0]);
    // Our copy closes on return; while it stayed open, the helper's death would not show as the
    // end of the stream.
    const Descriptor theirs(ends[1]);
    // Beside this program where it was built, and where it is installed in the folder of such helpers.
    static const std::string program = [] {
        std::error_code failed;
        const auto folder = std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
        const auto beside = folder / "korvane-pictures";
        const auto installed = folder / KORVANE_HELPERS_FROM_PROGRAMS / "korvane-pictures";
        return (std::filesystem::exists(beside, failed) ? beside : installed).string();
    }();
    std::array<char*, 2> arguments{const_cast<char*>(program.c_str()), nullptr};
    const pid_t parent = ::getpid();

    // Held from the check through the fork to the insert, so that endPictureHelpers either finds
    // the new process or keeps it from being started.
    const std::scoped_lock lock(helpers().mutex);
    if (helpers().ending) {
        return nullptr;
    }
    const pid_t process = ::fork();
    if (process == 0) {
        // Only what is safe between fork and exec. Killed with the thread that started it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would come; a
        // changed parent number shows it.
        if (::getppid() != parent) {
            ::_exit(1);
        }
        // dup2 makes a copy without close-on-exec, but does nothing when both numbers are equal,
        // so the flag is then cleared by hand.
        if (theirs.get() == images::helperSocket) {
            ::fcntl(images::helperSocket, F_SETFD, 0);
        } else {
            ::dup2(theirs.get(), images::helperSocket);
        }
        ::execv(program.c_str(), arguments.data());
        ::_exit(127);
    }
    if (process < 0) {
        return nullptr;
    }
    if (helpers().running.empty() && QCoreApplication::instance() != nullptr) {
        static std::once_flag connected;
        std::call_once(connected, [] {
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, endPictureHelpers);
        });
    }
    helpers().running.insert(process);
    return std::make_unique<Helper>(process, std::move(ours));
}

} // namespace

Result<QImage> makePicture(int file, Picture what, int longestSide, const std::stop_token& stop,
                           std::chrono::milliseconds deadline) {
    // Kept until the thread ends, and then killed with it.
    thread_local std::unique_ptr<Helper> helper;
    if (stop.stop_requested()) {
        return unreadable();
    }
    if (!helper) {
        helper = startHelper();
        if (!helper) {
            return unreadable();
        }
    }
    std::optional<Result<QImage>> made;
    {
        // Leaving this block removes the callback, waiting for it if it is running on another
        // thread, so it cannot signal the number once the reset below has reaped the process.
        const std::stop_callback end(stop, [process = helper->process()] { ::kill(process, SIGKILL); });
        made = helper->ask(file, what, longestSide, deadline);
    }
    if (!made) {
        helper.reset();
        return unreadable();
    }
    return std::move(*made);
}

void endPictureHelpers() {
    const std::scoped_lock lock(helpers().mutex);
    helpers().ending = true;
    // This only signals them; each is reaped by the Helper that owns it.
    for (const pid_t process : helpers().running) {
        ::kill(process, SIGKILL);
    }
}

} // namespace korvane::platform
