/*
 * Runs the user's model command once for a request and hands back what it printed.
 * askLanguageModel() makes a Session, which starts the program, writes the instructions and prompt
 * to its input and then only reacts to signals. Exit, failure to start, the timeout and an
 * overlong answer all lead to conclude(), where the first outcome wins. It queues the reply on the
 * owner and ends the program. endProgram() also runs when the application quits and when the owner
 * destroys the session, and there it drops the handler unanswered.
 */
#include "platform/desktop/language_model.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace korvane::platform {
namespace {

using ReplyHandler = std::function<void(const Result<QString>&)>;

/// `QProcess::splitCommand` knows neither single quotes nor backslashes.
QStringList wordsOf(const QString& command) {
    QStringList words;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar character = command[i];
        if (quote.isNull() && character.isSpace()) {
            inWord = false;
            continue;
        }
        // The first character that is no space starts a word even if it is a quote, so `''` yields
        // an empty argument instead of nothing.
        if (!std::exchange(inWord, true)) {
            words.emplace_back();
        }
        // Within single quotes a backslash stands for itself, and so does one at the very end,
        // which has no character to hold.
        if (character == u'\\' && quote != u'\'' && i + 1 < command.size()) {
            words.last() += command[++i];
        } else if (quote.isNull() && (character == u'"' || character == u'\'')) {
            quote = character;
        } else if (character == quote) {
            quote = QChar();
        } else {
            words.last() += character;
        }
    }
    return words;
}

struct Command {
    QString program; ///< Empty when it is not found.
    QStringList arguments;
};

Command modelCommand() {
    const QStringList words = wordsOf(qEnvironmentVariable("KORVANE_MODEL_COMMAND"));
    if (words.isEmpty()) {
        return {};
    }
    // A name with a slash is taken from the current directory; a bare one is searched for in PATH.
    const QString& name = words.first();
    return {QStandardPaths::findExecutable(name.contains(u'/') ? QFileInfo(name).absoluteFilePath() : name),
            words.sliced(1)};
}

/// One run of the program. It deletes itself when it has an outcome.
class Session : public QObject {
public:
    Session(const LanguageModelRequest& request, QObject& owner, ReplyHandler onReply)
        : QObject(&owner), onReply_(std::move(onReply)) {
        // The connections come before start(), which can report a failure to start while it is
        // still running.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &Session::endProgram);
        connect(&process_, &QProcess::readyReadStandardOutput, this, &Session::guardAgainstFlood);
        connect(&process_, &QProcess::finished, this, &Session::collectReply);
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                conclude(failure(u"The on-device model’s program couldn’t be started."_s));
            }
        });
        QTimer::singleShot(request.patience, this, [this] {
            conclude(failure(u"The on-device model took too long to answer and was stopped."_s));
        });

        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.setChildProcessModifier([] {
            ::setsid();                         // A group of its own, through which to reach its children.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // In case we are killed ourselves.
        });
        const Command command = modelCommand();
        process_.start(command.program, command.arguments);
        // Zero when nothing was started. Otherwise, since the child calls setsid(), its process ID
        // is also the ID of its group.
        group_ = static_cast<pid_t>(process_.processId());
        if (group_ > 0) {
            process_.write((request.instructions + u"\n\n"_s + request.prompt).toUtf8());
            // Closing takes effect once the text is written, and gives a program that reads to the
            // end of its input that end.
            process_.closeWriteChannel();
        }
    }

    ~Session() override {
        endProgram();
        process_.waitForFinished(1000); // Only to collect what is dead already.
    }

private:
    void guardAgainstFlood() {
        constexpr qint64 mostReplyBytes = 1 << 20;
        // Nothing is read before the program finishes, so this counts the whole answer so far.
        // Exactly 1,048,576 bytes still pass.
        if (process_.bytesAvailable() > mostReplyBytes) {
            conclude(failure(u"The on-device model’s answer was far too long, so it was stopped."_s));
        }
    }

    void collectReply(int status, QProcess::ExitStatus how) {
        if (how == QProcess::CrashExit) {
            conclude(failure(u"The on-device model’s program quit unexpectedly."_s));
        } else if (status != 0) {
            conclude(failure(u"The on-device model’s program failed with exit status %1."_s.arg(status)));
        } else {
            conclude(QString::fromUtf8(process_.readAllStandardOutput()));
        }
    }

    void conclude(const Result<QString>& outcome) {
        if (!onReply_) {
            return;
        }
        // Queued, because a failure to start is known before the caller has been returned to.
        QMetaObject::invokeMethod(parent(), std::bind_front(std::move(onReply_), outcome),
                                  Qt::QueuedConnection);
        // The session is deleted later, not here, because a signal of its own member process_ may
        // still be on the stack.
        endProgram();
        deleteLater();
    }

    void endProgram() {
        // Handler and connections go before the kill, so that the death it causes is not reported
        // as a crash.
        onReply_ = nullptr;
        process_.disconnect(this);
        // Zeroed at once, so that a second call, as from the destructor, sends no signal to a
        // number that may have been reused.
        if (const pid_t group = std::exchange(group_, 0); group > 0) {
            process_.kill(); // It may not have its group yet.
            ::kill(-group, SIGKILL);
        }
    }

    ReplyHandler onReply_;
    QProcess process_;
    pid_t group_ = 0;
};

} // namespace

bool isLanguageModelAvailable() {
    return !modelCommand().program.isEmpty();
}

void askLanguageModel(const LanguageModelRequest& request, QObject& owner, ReplyHandler onReply) {
    new Session(request, owner, std::move(onReply));
}

} // namespace korvane::platform
