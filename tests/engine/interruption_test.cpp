/*
 * Stops or breaks engine calls at chosen progress questions and checks what is left of their
 * results. Each test first runs a call undisturbed, then installs a `goOn` or `move` that answers
 * false or throws at a certain point. Because each call empties `questions` first,
 * questions.size() tells the callback where it is.
 */
#include "engine_client.h"

#include <new>

namespace korvane::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class Interruption : public ::testing::Test, public EngineClient {
protected:
    Interruption() {
        for (const char* place : {"", "one/", "one/two/"}) {
            setResourceFork(folder.write(place + std::string("small"), "small"), "fork");
            // At 65,536 bytes a read, this takes three reads, the last of 18,928 bytes, so a stop
            // can also fall in the middle of a file.
            folder.write(place + std::string("large"), std::string(150'000, 'l'));
        }
    }
};

TEST_F(Interruption, AStopAtAnyQuestionEndsTheWalkWithoutAnotherCall) {
    ASSERT_TRUE(scan());
    // The filter sees 8 entries, six files and two folders, with a question for each. Six more
    // questions follow, one for each file.
    ASSERT_THAT(questions, SizeIs(8 + 6));
    for (std::size_t stop = questions.size(); stop > 0; --stop) {
        SCOPED_TRACE(stop);
        goOn = [&] { return questions.size() < stop; };
        EXPECT_FALSE(scan());
        EXPECT_THAT(questions, SizeIs(stop));
        // The question comes before the filter: a stop at question 1 leaves nothing filtered, one
        // at question 5 leaves four, and from question 9 on all 8 have been seen.
        EXPECT_THAT(filtered, SizeIs(std::min<std::size_t>(stop - 1, 8)));
        EXPECT_THAT(files, IsEmpty());
        EXPECT_THAT(issues, IsEmpty());
    }
}

TEST_F(Interruption, AStopAtAnyQuestionEndsTheComparisonWithoutAResult) {
    ASSERT_TRUE(scan());
    ASSERT_TRUE(compare());
    ASSERT_THAT(sets, SizeIs(2));
    // Saved before the loop, because each comparison empties `questions`.
    const std::size_t last = questions.size();
    for (std::size_t stop = 1; stop <= last; ++stop) {
        SCOPED_TRACE(stop);
        goOn = [&] { return questions.size() < stop; };
        EXPECT_FALSE(compare());
        // A stop in the middle of a file is confirmed by one more question.
        EXPECT_THAT(questions, SizeIs(stop == 1 || stop == last ? stop : stop + 1));
        EXPECT_THAT(sets, IsEmpty());
        EXPECT_THAT(issues, IsEmpty());
    }
}

TEST_F(Interruption, AStopThatIsNotConfirmedCostsOnlyTheFileBeingRead) {
    ASSERT_TRUE(scan());
    // Answers false once, at question 2, and true when asked to confirm. The engine takes this as
    // a failure of the file it was reading, "one/small", and compares the rest.
    goOn = [&] { return questions.size() != 2; };
    ASSERT_TRUE(compare());
    EXPECT_EQ(issues, (Issues{{"one/small", "Comparison cancelled"}}));
    EXPECT_EQ(sets, (Sets{{"one/two/small", "small"}, {"large", "one/large", "one/two/large"}}));
}

TEST_F(Interruption, AnExceptionBecomesAnIssueAndKeepsTheCountOfMovedFiles) {
    ASSERT_TRUE(scan());
    // "large" is moved first and counts as 1. The exception for "small" must not lose that count,
    // nor pass through the C interface.
    move = [](const std::string& path) { return path == "small" ? throw 1 : true; };
    EXPECT_EQ(trash({choice("large", "one/large"), choice("small", "one/small")}), 1);
    EXPECT_EQ(issues, (Issues{{"small", "The operation failed unexpectedly."}}));

    goOn = [&] { return questions.size() == 3 ? throw std::bad_alloc() : true; };
    EXPECT_FALSE(compare());
    EXPECT_EQ(issues, (Issues{{".", "There is not enough memory."}}));
    // `goOn` still throws at the third question, so the scan fails in the same way. Its issue
    // names the root, while that of the comparison names ".".
    EXPECT_FALSE(scan());
    EXPECT_EQ(issues, (Issues{{folder.path(), "There is not enough memory."}}));
}

} // namespace
} // namespace korvane::testing
