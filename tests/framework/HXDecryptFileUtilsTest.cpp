// The unscrambler in the file layer: installing it, reads of scrambled and plain files of every small size,
// text reads left alone, rejected settings, and reads from two worker threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/HXDecryptFileUtils.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "tests/ExpectErrorLog.h"
#include "tests/framework/ScrambleTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using mivel::test::patternBytes;

// Drives the process-wide file utilities and unscrambler against a temporary resource root. A test
// writes its files through the codec directly, switches unscrambling on with install() or
// setDecryptEnabled(), and compares what getDataFromFile() answers with the bytes it began with.
// Both singletons outlive a test, so unscrambling, the environment variables and the root are
// reset before and after each one.
class HXDecryptFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
        mivel::test::clearScrambleEnvironment();
        decrypt.setDecryptDisabled();
        fu.setResourceRoot(dir.path());
        fu.setSearchPaths({});
    }
    void TearDown() override {
        decrypt.setDecryptDisabled();
        mivel::test::clearScrambleEnvironment();
        // The file utilities live on after `dir` is gone, so they must not keep its path.
        fu.setResourceRoot({});
        eng::setLogToStderr(true);
    }

    // Writes the content scrambled with `settings` and answers its name.
    std::string writeScrambled(const std::string& name, std::vector<uint8_t> content,
                               const HXScrambleSettings& settings = HXScrambleSettings::builtIn()) {
        std::string error;
        auto codec = HXScrambleCodec::create(settings, error);
        EXPECT_NE(codec, nullptr) << error;
        // Encodes in place. `content` was taken by value, so the caller's copy stays plain and
        // serves as the expected result.
        codec->encode(content);
        dir.write(name, std::string(content.begin(), content.end()));
        return name;
    }

    eng::testing::TempDir dir;
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    HXDecryptFileUtils& decrypt = HXDecryptFileUtils::getInstance();
};

TEST_F(HXDecryptFileUtilsTest, InstallIsIdempotentAndReadsScrambledFilesOfEverySize) {
    ASSERT_TRUE(HXDecryptFileUtils::install());
    // The reads below would not give the content back if a second install unscrambled everything
    // twice.
    ASSERT_TRUE(HXDecryptFileUtils::install());
    EXPECT_TRUE(decrypt.isDecryptEnabled());
    // Sizes 0 to 4 lie around the length of the three-byte marker, where a wrong length check
    // would show.
    for (size_t size : {0, 1, 2, 3, 4, 1000}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> content = patternBytes(size, uint32_t(size) + 1);
        std::string name = writeScrambled("asset" + std::to_string(size) + ".bin", content);
        EXPECT_EQ(fu.getDataFromFile(name), content);
        // The marker adds three bytes: content of 4 bytes is stored as 7, and a text read answers
        // all 7.
        EXPECT_EQ(fu.getStringFromFile(name)->size(), size + 3) << "text reads answer the file as stored";
    }
}

TEST_F(HXDecryptFileUtilsTest, PlainFilesReadAsStored) {
    ASSERT_TRUE(HXDecryptFileUtils::install());
    const HXScrambleSettings s = HXScrambleSettings::builtIn();
    // The first three texts are shorter than the marker, so they cannot be compared with it in
    // full. The last holds two of the marker's bytes without the first and must not pass for a
    // marker.
    const std::string cases[] = {"", "{", "{}", "{\"widgetTree\": {}}\n",
                                 std::string{char(s.marker[1]), char(s.marker[2])}};
    for (const std::string& text : cases) {
        // The name is the same for each text, so every read has to see the file as just rewritten.
        dir.write("plain.json", text);
        EXPECT_EQ(fu.getDataFromFile("plain.json"), std::vector<uint8_t>(text.begin(), text.end()));
    }
}

TEST_F(HXDecryptFileUtilsTest, MarkerAloneReadsAsAnEmptyFile) {
    ASSERT_TRUE(HXDecryptFileUtils::install());
    const auto& marker = HXScrambleSettings::builtIn().marker;
    dir.write("marker.bin", std::string(marker.begin(), marker.end()));
    // The read must succeed with no bytes, which is different from a read that finds nothing.
    EXPECT_EQ(fu.getDataFromFile("marker.bin"), std::vector<uint8_t>{});
}

TEST_F(HXDecryptFileUtilsTest, SettingsComeFromTheEnvironmentAtInstall) {
    HXScrambleSettings s = HXScrambleSettings::builtIn();
    s.key = "EnvironmentKey77";
    // The same three bytes as the hexadecimal text 010203 set in the environment, two digits a
    // byte.
    s.marker = {1, 2, 3};
    ::setenv("MIVEL_SCRAMBLE_KEY", s.key.c_str(), 1);
    ::setenv("MIVEL_SCRAMBLE_MARKER", "010203", 1);
    std::vector<uint8_t> content = patternBytes(500);
    writeScrambled("env.bin", content, s);
    // Installed after both variables are set, because install() is the moment they are read.
    ASSERT_TRUE(HXDecryptFileUtils::install());
    EXPECT_EQ(fu.getDataFromFile("env.bin"), content);
    for (const eng::LogLine& line : eng::logLines())
        EXPECT_EQ(line.message.find(s.key), std::string::npos) << "the key is never logged: " << line.message;
}

// A scrambled pack must stay readable whatever the machine's environment says: a rejected value is named at
// error level, never repeated, and the built-in settings are used.
TEST_F(HXDecryptFileUtilsTest, RejectedSettingsKeepTheBuiltInOnesAndNameTheValue) {
    struct Case {
        const char* variable;
        const char* value;
        const char* complaint;
    };
    // The complaint is text the error line has to contain. It tells which setting was refused
    // without quoting the value.
    const Case cases[] = {
        {"MIVEL_SCRAMBLE_KEY", "", "the key is empty"},
        {"MIVEL_SCRAMBLE_INDEX_BASE", "0", "index base"},
        {"MIVEL_SCRAMBLE_INDEX_STEP", "250", "257"},
        {"MIVEL_SCRAMBLE_TABLE_MODULUS", "0", "table modulus"},
        {"MIVEL_SCRAMBLE_RESULT_MODULUS", "0", "result modulus"},
        {"MIVEL_SCRAMBLE_START", "many", "MIVEL_SCRAMBLE_START"},
        {"MIVEL_SCRAMBLE_MARKER", "secret", "MIVEL_SCRAMBLE_MARKER"},
    };
    std::vector<uint8_t> content = patternBytes(64);
    // Written once with the built-in settings, so each case below can read it only if install()
    // fell back to them.
    std::string name = writeScrambled("kept.bin", content);
    mivel::test::expectErrorLog("scrambling settings rejected", "TQUtils");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // Without this reset a variable set by the previous case would still be there and could be
        // the one rejected.
        decrypt.setDecryptDisabled();
        mivel::test::clearScrambleEnvironment();
        eng::clearLogLines();
        ::setenv("MIVEL_SCRAMBLE_KEY", "AnotherKeyThatIsNeverLogged", 1);
        ::setenv(c.variable, c.value, 1);
        // The rejected value drops the whole set. With MIVEL_SCRAMBLE_START as "many" the other
        // key is usable by itself, yet the file reads correctly only if that key is ignored too.
        EXPECT_TRUE(HXDecryptFileUtils::install());
        EXPECT_TRUE(decrypt.isDecryptEnabled());
        bool named = false;
        for (const eng::LogLine& line : eng::logLines()) {
            // The line must begin with the install message, so a complaint logged from elsewhere
            // does not count.
            if (line.message.find(c.complaint) != std::string::npos &&
                line.message.find("HXDecryptFileUtils::install: scrambling settings rejected") == 0)
                named = line.level == eng::LogLevel::Error;
            EXPECT_EQ(line.message.find("AnotherKeyThatIsNeverLogged"), std::string::npos) << line.message;
            // An empty value is found in every string, and a lone 0 may turn up in an unrelated
            // number. That leaves 250, many and secret to look for.
            if (std::string(c.value).size() > 2) {
                EXPECT_EQ(line.message.find(c.value), std::string::npos) << line.message;
            }
        }
        EXPECT_TRUE(named) << "one error line names what was rejected";
        EXPECT_EQ(fu.getDataFromFile(name), content) << "read with the built-in settings";
    }
    HXScrambleSettings broken = HXScrambleSettings::builtIn();
    broken.key.clear();
    // Puts known settings in use first, so that the refused change has something to leave
    // untouched.
    ASSERT_TRUE(decrypt.setDecryptEnabled(HXScrambleSettings::builtIn()));
    EXPECT_FALSE(decrypt.setDecryptEnabled(broken));
    EXPECT_EQ(fu.getDataFromFile(name), content) << "a rejected change keeps the settings in use";
}

TEST_F(HXDecryptFileUtilsTest, DisablingRestoresReadsAsStored) {
    std::vector<uint8_t> content = patternBytes(100);
    std::string name = writeScrambled("toggle.bin", content);
    ASSERT_TRUE(decrypt.setDecryptEnabled(HXScrambleSettings::builtIn()));
    std::vector<uint8_t> direct = *fu.getDataFromFile(name);
    EXPECT_EQ(direct, content);
    decrypt.setDecryptDisabled();
    std::vector<uint8_t> stored = *fu.getDataFromFile(name);
    EXPECT_EQ(stored.size(), content.size() + 3);
    decrypt.decryptData(stored);
    EXPECT_EQ(stored.size(), content.size() + 3) << "decryptData does nothing while unscrambling is off";
    ASSERT_TRUE(decrypt.setDecryptEnabled(HXScrambleSettings::builtIn()));
    // Works in place on the buffer that was left alone above, taking it from 103 bytes to 100.
    decrypt.decryptData(stored);
    EXPECT_EQ(stored, content);
}

// The preloader reads layouts and skeletons on two workers while the main thread may read too.
TEST_F(HXDecryptFileUtilsTest, TwoWorkersReadScrambledFilesAtOnce) {
    ASSERT_TRUE(HXDecryptFileUtils::install());
    std::vector<std::vector<uint8_t>> contents;
    std::vector<std::string> names;
    for (size_t i = 0; i < 8; ++i) {
        // Each file has its own length, from 1000 to 56433 bytes, so a buffer mixed up between the
        // threads gives a mismatch.
        contents.push_back(patternBytes(1000 + i * 7919, uint32_t(i) + 3));
        names.push_back(writeScrambled("worker/" + std::to_string(i) + ".bin", contents.back()));
    }
    // Both threads count here, hence the atomics. The vectors are complete before the threads
    // start and are only read afterwards.
    std::atomic<int> wrong{0}, done{0};
    auto work = [&] {
        for (int round = 0; round < 40; ++round) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (fu.getDataFromFile(names[i]) != contents[i]) ++wrong;
                ++done;
            }
        }
    };
    std::thread first(work), second(work);
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
    // Two workers, 40 rounds and 8 files make 640 reads. Without this count, zero wrong reads
    // could also mean that none took place.
    EXPECT_EQ(done.load(), 2 * 40 * 8);
}

}  // namespace
