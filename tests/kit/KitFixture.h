// A test fixture for kit code: the headless harness, a recording platform side and fresh kit state.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "kit/TQUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingPlatform.h"

namespace mivel::test {

class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>();
        platform = std::make_unique<RecordingPlatform>();
        TQUtils::registerNatives();
    }
    void TearDown() override {
        platform.reset();
        harness.reset();
    }
    // A file under the writable folder, returned as a full path.
    std::string writeFile(const std::string& name, const std::string& bytes = "x") const {
        std::string path = harness->writablePath() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::unique_ptr<Harness> harness;
    std::unique_ptr<RecordingPlatform> platform;
};

}  // namespace mivel::test
