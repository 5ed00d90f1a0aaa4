// Linked into every test binary: runs every reset the process-wide objects registered before each test starts
// and after it ends (its fixture destroyed), so no test can see what an earlier one left behind and the
// suite passes in any order.
#include <gtest/gtest.h>

#include "platform/engine/base/ResetRegistry.h"

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::ResetRegistry::getInstance().resetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { eng::ResetRegistry::getInstance().resetAll(); }
};

// gtest owns the listener; appending before main runs is allowed.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();

}  // namespace
