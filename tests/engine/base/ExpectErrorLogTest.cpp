// Error lines fail the test that causes them unless it expects them; an expectation that nothing meets fails
// too, and a tag narrows what an expectation allows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Log.h"
#include "tests/ExpectErrorLog.h"

namespace {

using eng::LogLevel;
using mivel::test::checkErrorLog;
using mivel::test::expectErrorLog;

// The failures the check reports, caught instead of failing this test.
std::vector<std::string> checkFailures() {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The inner scope ends right after the check, which puts the normal reporter back, so
        // later assertions in the calling test fail it as usual.
        checkErrorLog();
    }
    std::vector<std::string> messages;
    // Copies the texts out, because results is destroyed on return.
    for (int i = 0; i < results.size(); ++i)
        messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
}

// Matches by substring, so callers need not repeat the whole message; an empty list gives false.
bool anyContains(const std::vector<std::string>& messages, const std::string& text) {
    for (const std::string& m : messages) {
        if (m.find(text) != std::string::npos) return true;
    }
    return false;
}

// The first check has to come before the error is logged, so that its empty result speaks for the
// warning and info lines alone.
TEST(ExpectErrorLog, AnErrorNobodyExpectedFailsTheTestAndLowerLevelsDoNot) {
    eng::logWrite(LogLevel::Warn, "game", "a warning is no fault");
    eng::logWrite(LogLevel::Info, "game", "nor is news");
    EXPECT_TRUE(checkFailures().empty());
    eng::logWrite(LogLevel::Error, "game", "the save file is gone");
    std::vector<std::string> failures = checkFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(anyContains(failures, "unexpected error log E/game: the save file is gone")) << failures[0];
}

// One expectation covers both lines when it matches, and an empty tag accepts the "game" lines. On
// a mismatch the count is 2 + 1 = 3.
TEST(ExpectErrorLog, AnExpectationAllowsEveryLineItMatchesAndOnlyThose) {
    struct Case {
        const char* what;
        const char* text;
        const char* tag;
        size_t failures;  // two lines unexpected, and the expectation unmet
    } cases[] = {
        {"matching text", "gone", "", 0},
        {"matching text and tag", "gone", "game", 0},
        {"another tag", "gone", "engine", 3},
        {"other text", "broken", "", 3},
    };
    for (const Case& c : cases) {
        expectErrorLog(c.text, c.tag);
        eng::logWrite(LogLevel::Error, "game", "the save file is gone");
        eng::logWrite(LogLevel::Error, "game", "the copy is gone too");
        // Each check also uses up the recorded errors and the expectation; otherwise the counts
        // would grow from one case to the next.
        std::vector<std::string> failures = checkFailures();
        EXPECT_EQ(failures.size(), c.failures) << c.what;
        if (c.failures) {
            // The count covers the first line; these look for the second line and the unmet
            // expectation by text.
            EXPECT_TRUE(anyContains(failures, "unexpected error log E/game: the copy is gone too")) << c.what;
            EXPECT_TRUE(anyContains(failures, std::string("containing \"") + c.text)) << c.what;
        }
    }
}

TEST(ExpectErrorLog, AnExpectedErrorThatNeverComesFailsOnceAndIsThenForgotten) {
    expectErrorLog("is gone", "game");
    std::vector<std::string> failures = checkFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(anyContains(failures, "expected an error log containing \"is gone\" tagged game; none came"));
    // The second check finds nothing, because reporting an unmet expectation also drops it.
    EXPECT_TRUE(checkFailures().empty());
}

// The error is logged before the clearing, so it can reach the check only if errors are kept apart
// from the readable lines. Checking through checkFailures catches the failure it causes, so this
// test can pass.
TEST(ExpectErrorLog, ClearingTheReadableLinesKeepsTheErrorsForTheCheck) {
    eng::logWrite(LogLevel::Error, "game", "lost while the test tidied up");
    eng::clearLogLines();
    EXPECT_TRUE(anyContains(checkFailures(), "lost while the test tidied up"));
}

}  // namespace
