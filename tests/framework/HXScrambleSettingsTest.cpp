// Scrambling settings: which values are rejected, how the file and the environment override the built-in
// values, and that no message ever repeats a value that was read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/HXScrambleCodec.h"
#include "framework/HXScrambleSettings.h"
#include "tests/framework/ScrambleTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

// Loads scrambling settings from three layers and checks both the values and the error text.
// Built-in values come first, a settings file replaces those it names, and environment variables
// replace either; the result must then pass validation. The environment belongs to the whole
// process, so it is cleared before and after each test, or a variable left set would reach the
// next one. Settings files are written to the fixture's temporary directory.
class HXScrambleSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { mivel::test::clearScrambleEnvironment(); }
    void TearDown() override { mivel::test::clearScrambleEnvironment(); }
    eng::testing::TempDir dir;
};

TEST_F(HXScrambleSettingsTest, BoundsThatWouldBreakDecodingAreRejected) {
    struct Case {
        const char* name;
        void (*change)(HXScrambleSettings&);
        const char* complaint;
    };
    // The largest index is base + step - 2, and the table has 256 entries. With 200 and 58 that is
    // 256, one past the end; the edge case below, with 57, gives 255 and is accepted.
    const Case cases[] = {
        {"empty key", [](HXScrambleSettings& s) { s.key.clear(); }, "key is empty"},
        {"zero table modulus", [](HXScrambleSettings& s) { s.tableModulus = 0; }, "table modulus"},
        {"negative table modulus", [](HXScrambleSettings& s) { s.tableModulus = -3; }, "table modulus"},
        {"zero index base", [](HXScrambleSettings& s) { s.indexBase = 0; }, "index base"},
        {"zero index step", [](HXScrambleSettings& s) { s.indexStep = 0; }, "index step"},
        {"index reaching 256", [](HXScrambleSettings& s) { s.indexBase = 200, s.indexStep = 58; }, "257"},
        {"zero result modulus", [](HXScrambleSettings& s) { s.resultModulus = 0; }, "result modulus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HXScrambleSettings s = HXScrambleSettings::builtIn();
        c.change(s);
        EXPECT_NE(s.validate().find(c.complaint), std::string::npos) << s.validate();
        std::string error;
        // create applies the same validation and hands back its text, so such settings never
        // become a codec that divides by zero or reads past the table.
        EXPECT_EQ(HXScrambleCodec::create(s, error), nullptr);
        EXPECT_EQ(error, s.validate());
    }
    HXScrambleSettings edge = HXScrambleSettings::builtIn();
    edge.indexBase = 200;
    edge.indexStep = 57;
    EXPECT_EQ(edge.validate(), "") << "the largest index is then 255";
    EXPECT_EQ(HXScrambleSettings::builtIn().validate(), "");
}

// No file is named, so the variables override the built-in values directly. The marker's hex
// digits may be in either case, and a result modulus above 255 is accepted.
TEST_F(HXScrambleSettingsTest, EnvironmentOverridesEachValue) {
    ::setenv("MIVEL_SCRAMBLE_KEY", "Zebra42", 1);
    ::setenv("MIVEL_SCRAMBLE_MARKER", "0aFf10", 1);
    ::setenv("MIVEL_SCRAMBLE_START", "-12", 1);
    ::setenv("MIVEL_SCRAMBLE_TABLE_MODULUS", "97", 1);
    ::setenv("MIVEL_SCRAMBLE_INDEX_BASE", "17", 1);
    ::setenv("MIVEL_SCRAMBLE_INDEX_STEP", "5", 1);
    ::setenv("MIVEL_SCRAMBLE_RESULT_MODULUS", "300", 1);
    std::string error;
    auto s = HXScrambleSettings::load(error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->key, "Zebra42");
    EXPECT_EQ(s->marker, (std::array<uint8_t, 3>{0x0A, 0xFF, 0x10}));
    EXPECT_EQ(s->start, -12);
    EXPECT_EQ(s->tableModulus, 97);
    EXPECT_EQ(s->indexBase, 17);
    EXPECT_EQ(s->indexStep, 5);
    EXPECT_EQ(s->resultModulus, 300);
}

TEST_F(HXScrambleSettingsTest, FileOverridesBuiltInAndEnvironmentOverridesFile) {
    // Covers what the parser must tolerate: a comment line, a blank line, a CRLF ending that must
    // not end up in the key, leading spaces, and no spaces around the equals sign. The # inside
    // the key belongs to the value.
    std::string path = dir.write("scramble.conf",
                                 "# product settings\n"
                                 "\n"
                                 "key = FromTheFile#9\r\n"
                                 "  start=7\n"
                                 "index_step = 3\n");
    ::setenv("MIVEL_SCRAMBLE_SETTINGS", path.c_str(), 1);
    ::setenv("MIVEL_SCRAMBLE_START", "8", 1);
    std::string error;
    auto s = HXScrambleSettings::load(error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->key, "FromTheFile#9");
    EXPECT_EQ(s->start, 8);
    EXPECT_EQ(s->indexStep, 3);
    EXPECT_EQ(s->indexBase, HXScrambleSettings::builtIn().indexBase);

    std::string other = dir.write("other.conf", "start = 9\n");
    // The explicit path is read instead of the one in MIVEL_SCRAMBLE_SETTINGS, not on top of it,
    // so the key falls back to the built-in one. The variable still beats the file: 8, not 9.
    s = HXScrambleSettings::load(error, other);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->key, HXScrambleSettings::builtIn().key) << "an explicit file replaces the named one";
    EXPECT_EQ(s->start, 8);
}

TEST_F(HXScrambleSettingsTest, UnreadableValuesFailWithoutRepeatingThem) {
    struct Case {
        const char* name;
        const char* variable;  // set to `value`, or null to load `file` instead
        const char* file;
        const char* complaint;
    };
    // The file cases below spell out the same text. If one changed without the other, the last
    // check in the loop would look for something that was never read and prove nothing.
    const char* secret = "s3cretValue";
    const Case cases[] = {
        {"marker not hex", "MIVEL_SCRAMBLE_MARKER", nullptr, "MIVEL_SCRAMBLE_MARKER is not 6 hex digits"},
        {"number with text", "MIVEL_SCRAMBLE_START", nullptr, "MIVEL_SCRAMBLE_START is not a 32-bit integer"},
        {"bad line", nullptr, "key = abc\ns3cretValue\n", "bad.conf:2: expected name = value"},
        {"bad value", nullptr, "index_base = s3cretValue\n",
         "bad.conf:1: index_base is not a 32-bit integer"},
        {"unknown name", nullptr, "colour = s3cretValue\n", "bad.conf:1: unknown setting 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A variable left from the case before could make load fail first, with the wrong message.
        mivel::test::clearScrambleEnvironment();
        if (c.variable) ::setenv(c.variable, secret, 1);
        if (c.file) ::setenv("MIVEL_SCRAMBLE_SETTINGS", dir.write("bad.conf", c.file).c_str(), 1);
        std::string error;
        EXPECT_FALSE(HXScrambleSettings::load(error));
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
        EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
}

TEST_F(HXScrambleSettingsTest, OutOfRangeAndMalformedNumbersAndMarkersAreRejected) {
    struct Case {
        const char* variable;
        const char* value;
    };
    // 2147483648 is one above the 32-bit maximum. An empty number, a leading plus, five or eight
    // hex digits and the letter g are refused too, rather than read in part.
    const Case cases[] = {
        {"MIVEL_SCRAMBLE_START", "2147483648"}, {"MIVEL_SCRAMBLE_START", ""},
        {"MIVEL_SCRAMBLE_START", "+5"},         {"MIVEL_SCRAMBLE_MARKER", "9d2ce"},
        {"MIVEL_SCRAMBLE_MARKER", "9d2ce7aa"},  {"MIVEL_SCRAMBLE_MARKER", "9d2cg7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        mivel::test::clearScrambleEnvironment();
        ::setenv(c.variable, c.value, 1);
        std::string error;
        EXPECT_FALSE(HXScrambleSettings::load(error));
        EXPECT_NE(error.find(c.variable), std::string::npos) << error;
    }
}

TEST_F(HXScrambleSettingsTest, MissingSettingsFileFails) {
    ::setenv("MIVEL_SCRAMBLE_SETTINGS", (dir / "absent.conf").c_str(), 1);
    std::string error;
    // A file that was asked for must exist; load does not fall back to the built-in values.
    EXPECT_FALSE(HXScrambleSettings::load(error));
    EXPECT_NE(error.find("absent.conf"), std::string::npos) << error;
}

TEST_F(HXScrambleSettingsTest, EmptyKeyFromTheEnvironmentIsRejected) {
    ::setenv("MIVEL_SCRAMBLE_KEY", "", 1);
    std::string error;
    // An empty variable counts as set: it replaces the built-in key, and validation then refuses
    // it. The message is therefore validation's own and names no variable.
    EXPECT_FALSE(HXScrambleSettings::load(error));
    EXPECT_EQ(error, "the key is empty");
}

}  // namespace
