/*
 * Draws images and PDF pages through makePicture and watches the helper processes that do the
 * work. Helpers are looked up as children of the thread that asked, so several tests ask on a
 * thread of their own and note its id. The fixture's looping file keeps a helper busy until a
 * deadline, a stop request or a kill ends it. Each of these ends has to give the same error text
 * and leave no helper behind.
 */
#include "platform/files/files.h"
#include "platform/images/picture_helper.h"

#include "support/crafted_pictures.h"
#include "support/pictures.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace korvane::platform {
namespace {

const QString unreadable = u"This image couldn’t be read."_s;

// Signal 0 only asks whether the process exists. A dead process that nobody has collected still
// exists, so ESRCH also shows that it was waited for.
bool isGone(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

class PictureHelper : public ::testing::Test {
protected:
    Descriptor open(const std::string& name, const std::string& bytes) {
        return openRegularFile(FilePath(folder.write(name, bytes)), Links::refuse).value();
    }

    /// Asks for the first page of the looping file on a thread of its own, and returns that thread's helper
    /// once it is busy with it.
    pid_t startLooping(const std::stop_token& stop) {
        asking = std::jthread([this, stop] {
            thread = static_cast<pid_t>(::syscall(SYS_gettid));
            // Written without a lock, so it may be read only after asking has been joined. The
            // hour keeps the deadline from ending the helper before the test does.
            made = makePicture(loop.get(), Picture::page, 200, stop, 1h);
        });
        pid_t helper = 0;
        EXPECT_TRUE(testing::waitUntil([&] {
            const std::vector<pid_t> helpers =
                thread == 0 ? std::vector<pid_t>() : testing::childProcesses(thread);
            helper = helpers.empty() ? 0 : helpers.front();
            // A helper that is still starting uses little processor time; more than 20 ticks show
            // that it is at work on the file.
            return helper != 0 && testing::processorTicks(helper) > 20;
        }));
        return helper;
    }

    testing::TempFolder folder;
    // open() writes into folder, which therefore has to be declared above.
    Descriptor loop = open("loop.pdf", testing::pdfOfSelfListingPages());
    std::atomic<pid_t> thread = 0;
    Result<QImage> made;
    // Declared last and so destroyed first: its destructor joins the thread before the members
    // that the thread uses are gone.
    std::jthread asking;
};

TEST_F(PictureHelper, DrawsThePageOfAPdfAndKeepsItsHelperForTheNextFile) {
    const Descriptor page = open("page.pdf", testing::pdfOfRectangles(2));
    const Descriptor photo = open("photo.png", testing::encoded(testing::quarters(), "png"));
    // A new thread has no helper from an earlier test, so exactly one child is expected after the
    // first picture, and the same one after the second.
    std::jthread([&] {
        const auto drawn = makePicture(page.get(), Picture::page, 200);
        ASSERT_TRUE(drawn) << drawn.error().text.toStdString();
        EXPECT_EQ(drawn->size(), QSize(150, 200));
        EXPECT_EQ(drawn->pixel(100, 100), qRgb(255, 255, 255));
        const std::vector<pid_t> helpers = testing::childProcesses(static_cast<pid_t>(::syscall(SYS_gettid)));
        ASSERT_EQ(helpers.size(), 1);
        EXPECT_EQ(makePicture(photo.get(), Picture::image, 100)->size(), QSize(100, 50));
        EXPECT_EQ(testing::childProcesses(static_cast<pid_t>(::syscall(SYS_gettid))), helpers);
    }).join();
}

TEST_F(PictureHelper, EndsAHelperAtItsDeadline) {
    const auto drawn = makePicture(loop.get(), Picture::page, 200, {}, 500ms);
    EXPECT_EQ(drawn ? QString() : drawn.error().text, unreadable);
    // Looked at without waiting, so the helper has to be collected by the time makePicture
    // returns.
    EXPECT_THAT(testing::childProcesses(static_cast<pid_t>(::syscall(SYS_gettid))), ::testing::IsEmpty());
}

TEST_F(PictureHelper, EndsAHelperWhoseWorkIsNoLongerWanted) {
    std::stop_source stop;
    const pid_t helper = startLooping(stop.get_token());
    stop.request_stop();
    asking.join();
    EXPECT_EQ(made ? QString() : made.error().text, unreadable);
    EXPECT_TRUE(isGone(helper));
}

TEST_F(PictureHelper, AHelperThatDiesIsUnreadableAndTheNextFileGetsAnother) {
    const pid_t helper = startLooping({});
    ASSERT_EQ(::kill(helper, SIGKILL), 0);
    asking.join();
    EXPECT_EQ(made ? QString() : made.error().text, unreadable);
    EXPECT_TRUE(isGone(helper));

    const Descriptor photo = open("photo.png", testing::encoded(testing::quarters(), "png"));
    EXPECT_EQ(makePicture(photo.get(), Picture::image, 100)->size(), QSize(100, 50));
}

TEST_F(PictureHelper, BoundsWhatAPageCanCost) {
    for (const testing::CraftedPicture& document : testing::hostileDocuments()) {
        if (document.name == "pages-listing-themselves.pdf") {
            continue; // Ended by its deadline, above.
        }
        const Descriptor file = open(document.name, document.bytes);
        std::jthread([&] {
            const auto drawn = makePicture(file.get(), Picture::page, 2400, {}, 2s);
            // The empty string stands for a picture that was drawn. Drawing and refusing are both
            // accepted, but no other error is.
            EXPECT_THAT(drawn ? QString() : drawn.error().text,
                        ::testing::AnyOf(QString(), unreadable, u"The image is too large."_s))
                << document.name;
        }).join();
    }
    // Covers only children that have ended and been waited for. The value is that of the largest
    // one, not a sum, in kB: 512 << 10 is 512 MiB.
    rusage children{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    if (!testing::sanitized) {
        EXPECT_LE(children.ru_maxrss, 512 << 10) << "kB";
    }
}

} // namespace
} // namespace korvane::platform
