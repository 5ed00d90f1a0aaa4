// Linked into every test binary. Before each test starts and after it ends (its fixture destroyed), runs
// every reset the process-wide objects registered, so no test can see what an earlier one left behind and the
// suite passes in any order. When a test ends, fails it for each error-level log line it did not expect.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "tests/ExpectErrorLog.h"

namespace mivel::test {
namespace {

struct ExpectedError {
    std::string text, tag;
    bool seen = false;

    bool matches(const eng::LogLine& line) const {
        return (tag.empty() || tag == line.tag) && line.message.find(text) != std::string::npos;
    }
};

std::vector<ExpectedError>& expectedErrors() {
    static std::vector<ExpectedError> expected;
    return expected;
}

class BetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        eng::ResetRegistry::getInstance().resetAll();
        eng::takeErrorLines();
        expectedErrors().clear();
    }
    // Runs before the result printer's, so a failure added here is reported with the test. The test's own
    // resets run first: an error a scene logs while it is torn down is the test's too.
    void OnTestEnd(const ::testing::TestInfo&) override {
        eng::ResetRegistry::getInstance().resetAll();
        checkErrorLog();
    }
};

// gtest owns the listener; appending before main runs is allowed.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BetweenTests);
    return true;
}();

}  // namespace

void expectErrorLog(std::string text, std::string tag) {
    expectedErrors().push_back({std::move(text), std::move(tag)});
}

void checkErrorLog() {
    std::vector<ExpectedError>& expected = expectedErrors();
    for (const eng::LogLine& line : eng::takeErrorLines()) {
        bool allowed = false;
        for (ExpectedError& e : expected) {
            if (e.matches(line)) allowed = e.seen = true;
        }
        if (!allowed)
            ADD_FAILURE()
                << "unexpected error log E/" << line.tag << ": " << line.message
                << "\n(a test that provokes it on purpose says so with mivel::test::expectErrorLog)";
    }
    for (const ExpectedError& e : expected) {
        if (!e.seen)
            ADD_FAILURE() << "expected an error log containing \"" << e.text << "\""
                          << (e.tag.empty() ? "" : " tagged " + e.tag) << "; none came";
    }
    expected.clear();
}

}  // namespace mivel::test
