// The JSON reader: tree shape, the look-up rules the layout readers rely on, and what malformed text gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

// Feeds JSON text to JsonDocument::parse and checks the resulting tree through JsonValue's
// positional access, case-blind key look-up and typed getters. Valid input goes through this
// helper, which reports a null document with its text but still returns it, so a test that might
// get null has to assert before using root(). Values are reached as pointers into the document,
// which must therefore stay alive while they are used. Malformed input is parsed directly, and the
// error string and captured log are compared with the expected source name and byte position.
std::unique_ptr<JsonDocument> parseOk(std::string_view text) {
    auto doc = JsonDocument::parse(text, "test.json");
    EXPECT_NE(doc, nullptr) << text;
    return doc;
}

class JsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The malformed cases log on purpose; the lines stay available to logContains. TearDown
        // turns stderr output back on for later tests.
        setLogToStderr(false);
        clearLogLines();
    }
    void TearDown() override { setLogToStderr(true); }
};

TEST_F(JsonTest, BuildsTheTreeInDocumentOrder) {
    auto doc = parseOk(R"({"name":"boat","size":[1,2.5,-3],"flags":{"on":true,"off":false},"none":null,)"
                       R"("esc":"a\"b\u00e9\n"})");
    const JsonValue& root = doc->root();
    ASSERT_TRUE(root.isObject());
    ASSERT_EQ(root.size(), 5u);
    EXPECT_EQ(root.keyAt(0), "name");
    EXPECT_EQ(root.keyAt(4), "esc");
    // Past the end, keyAt answers an empty string and at answers null, so neither needs a bounds
    // check by the caller.
    EXPECT_EQ(root.keyAt(5), "");
    EXPECT_EQ(root.getString("name"), "boat");
    EXPECT_EQ(root.getString("esc"), "a\"b\xC3\xA9\n");
    const JsonValue* size = root.getArray("size");
    ASSERT_NE(size, nullptr);
    ASSERT_EQ(size->size(), 3u);
    EXPECT_EQ(size->at(1)->asDouble(), 2.5);
    EXPECT_EQ(size->at(2)->asInt(), -3);
    EXPECT_EQ(size->at(3), nullptr);
    EXPECT_TRUE(root.find("none")->isNull());
    EXPECT_TRUE(root.getObject("flags")->getBool("on"));
    int count = 0;
    for (const auto& v : *size)
        count += v->isNumber();
    EXPECT_EQ(count, 3);
}

TEST_F(JsonTest, KeyLookUpIgnoresCaseAndTakesTheFirstMatch) {
    auto doc = parseOk(R"({"FileData":{"Path":"a.png"},"fileData":{"Path":"b.png"},"X":1})");
    const JsonValue& root = doc->root();
    // Both "FileData" and "fileData" match when case is ignored, and the earlier one wins even
    // though the spelling asked for equals neither.
    EXPECT_EQ(root.getObject("filedata")->getString("path"), "a.png");
    EXPECT_EQ(root.getObject("FILEDATA")->getString("PATH"), "a.png");
    EXPECT_EQ(root.getInt("x"), 1);
    // A prefix of a key is no match; the whole length has to agree.
    EXPECT_FALSE(root.has("FileDat"));
    // at also indexes an object's members, so this is the number 1 stored under "X". Look-up on it
    // answers null instead of failing.
    EXPECT_EQ(root.at(2)->find("X"), nullptr) << "look-up on a scalar";
}

// Objects of one kind share a key list and repeated values share a string; each object must still answer its
// own keys and values when a later one differs from it at the first key, in the middle, at the end, only in
// case, or only in its values.
TEST_F(JsonTest, ObjectsWithRepeatedKeysEachKeepTheirOwnKeysAndValues) {
    // The object named "g" contains another object of the usual shape, so the inner one is read
    // while the outer is still unfinished. "j" stops after one key, and "i" goes on past the usual
    // three.
    auto doc = parseOk(R"([{"name":"a","x":1,"kind":"Image"},{"name":"b","x":2,"kind":"Image"},)"
                       R"({"name":"c","y":3,"kind":"Image"},{"name":"d","x":4,"KIND":"Label"},)"
                       R"({"nom":"e","x":5,"kind":"Image"},{"name":"f","x":6,"kind":"Image"},)"
                       R"({"name":"g","x":[{"name":"h","x":7,"kind":"Image"}],"kind":"Label"},)"
                       R"({"name":"i","x":8,"kind":"Image","more":true},{"name":"j"}])");
    struct Member {
        const char* key;
        std::string value;  // as text: strings as they are, numbers in decimal, containers as "[n]"
    };
    const std::vector<std::vector<Member>> expected = {
        {{"name", "a"}, {"x", "1"}, {"kind", "Image"}},
        {{"name", "b"}, {"x", "2"}, {"kind", "Image"}},
        {{"name", "c"}, {"y", "3"}, {"kind", "Image"}},
        {{"name", "d"}, {"x", "4"}, {"KIND", "Label"}},
        {{"nom", "e"}, {"x", "5"}, {"kind", "Image"}},
        {{"name", "f"}, {"x", "6"}, {"kind", "Image"}},
        {{"name", "g"}, {"x", "[1]"}, {"kind", "Label"}},
        {{"name", "i"}, {"x", "8"}, {"kind", "Image"}, {"more", "true"}},
        {{"name", "j"}},
    };
    // Turns a value into comparable text so that one table can hold members of different types. An
    // array with one element becomes "[1]", whatever the element is.
    auto text = [](const JsonValue& v) {
        if (v.isString()) return v.asString();
        if (v.isBool()) return std::string(v.asBool() ? "true" : "false");
        if (v.isNumber()) return std::to_string(v.asInt());
        std::string container = "[";
        container += std::to_string(v.size());
        container += ']';
        return container;
    };
    const JsonValue& root = doc->root();
    // Both sizes are asserted before indexing, as a shorter tree would make at return null and the
    // dereference below crash.
    ASSERT_EQ(root.size(), expected.size());
    for (size_t o = 0; o < expected.size(); ++o) {
        SCOPED_TRACE(o);
        const JsonValue& object = *root.at(o);
        ASSERT_EQ(object.size(), expected[o].size());
        for (size_t m = 0; m < expected[o].size(); ++m) {
            EXPECT_EQ(object.keyAt(m), expected[o][m].key);
            EXPECT_EQ(text(*object.at(m)), expected[o][m].value);
            // Compares pointers: look-up by key must reach the very member at that position, not
            // one with an equal value. This works because no object in the table repeats a key,
            // even ignoring case.
            EXPECT_EQ(object.find(expected[o][m].key), object.at(m));
        }
    }
    EXPECT_EQ(root.at(3)->getString("kind"), "Label") << "found ignoring case";
    EXPECT_EQ(root.at(2)->find("x"), nullptr);
    EXPECT_EQ(root.at(4)->find("name"), nullptr);
    EXPECT_EQ(root.at(6)->getArray("x")->at(0)->getString("name"), "h");
}

// A repeated key or value is recognised by its first bytes and, past them, by the rest in pieces that depend
// on its length; texts that differ in a single byte anywhere, at every length around those pieces' edges,
// must each keep their own text.
TEST_F(JsonTest, TextsThatDifferInOneByteAreNotShared) {
    std::string json = "[";
    std::vector<std::string> texts;
    for (size_t length : {1, 11, 12, 13, 15, 16, 17, 27, 28, 29, 45}) {
        const std::string base(length, 'a');
        // Covers the first, middle and last byte and both sides of offset 12. Positions may
        // coincide, as for length 1 where three of them are 0; that only adds identical objects to
        // the array.
        for (size_t at : {size_t(0), length / 2, size_t(11), size_t(12), length - 1}) {
            if (at >= length) continue;
            std::string other = base;
            other[at] = 'b';
            // The base text is written again before each variant, so the near-identical pair
            // always follows one another.
            for (const std::string& t : {base, other}) {
                // At size 1 the string holds just the opening bracket, so the first object gets no
                // comma.
                json += json.size() > 1 ? "," : "";
                // The text is used as a key and as a value, so sharing is tested for both. For "a"
                // this gives {"a":1,"v":"a"}.
                json += "{\"" + t + "\":1,\"v\":\"" + t + "\"}";
                texts.push_back(t);
            }
        }
    }
    auto doc = parseOk(json + "]");
    const JsonValue& root = doc->root();
    ASSERT_EQ(root.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(root.at(i)->keyAt(0), texts[i]);
        EXPECT_EQ(root.at(i)->getString("v"), texts[i]);
        EXPECT_EQ(root.at(i)->getInt(texts[i]), 1);
    }
}

// Empty containers are read without a call of their own; the members after them must still be where they are.
TEST_F(JsonTest, EmptyContainersAreEmptyAndTheMembersAfterThemAreRead) {
    auto doc = parseOk(R"({"a":[],"b":{},"c":[[],{},[{}]],"d":"after"})");
    const JsonValue& root = doc->root();
    ASSERT_EQ(root.size(), 4u);
    EXPECT_TRUE(root.find("a")->isArray());
    EXPECT_EQ(root.find("a")->size(), 0u);
    // An empty container must still give a usable iterator pair, so that a range-for over it runs
    // zero times.
    EXPECT_EQ(root.find("a")->begin(), root.find("a")->end());
    EXPECT_TRUE(root.find("b")->isObject());
    EXPECT_EQ(root.find("b")->find("x"), nullptr);
    EXPECT_EQ(root.find("b")->keyAt(0), "");
    const JsonValue* c = root.getArray("c");
    // Three elements prove that the empty array and object before [{}] were each consumed as one
    // whole element.
    ASSERT_EQ(c->size(), 3u);
    EXPECT_TRUE(c->at(1)->isObject());
    EXPECT_EQ(c->at(2)->at(0)->size(), 0u);
    EXPECT_EQ(root.getString("d"), "after");
}

TEST_F(JsonTest, GettersAnswerTheDefaultForMissingOrWrongTypedMembers) {
    auto doc = parseOk(R"({"n":7.9,"s":"7","b":true,"o":{},"a":[]})");
    const JsonValue& r = doc->root();
    // Types are not converted: the string "7" is no number, so the default comes back.
    EXPECT_EQ(r.getInt("s", -1), -1);
    EXPECT_EQ(r.getFloat("b", 2.f), 2.f);
    EXPECT_EQ(r.getDouble("missing", 4.0), 4.0);
    EXPECT_EQ(r.getString("n", "dflt"), "dflt");
    EXPECT_EQ(r.getString("missing", "dflt"), "dflt");
    EXPECT_EQ(r.find("n")->asString(), "");
    // asBool on the value itself answers its default for a number, while getBool on a present
    // member of the wrong type answers false. Switching between the two changes results.
    EXPECT_EQ(r.find("n")->asBool(true), true);
    EXPECT_EQ(r.getArray("o"), nullptr);
    EXPECT_NE(r.getObject("a"), nullptr) << "getObject also answers arrays";
    EXPECT_EQ(r.getObject("n"), nullptr);
}

TEST_F(JsonTest, IntegerViewTruncatesTowardZeroAndClamps) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // Fractions are cut, not rounded, so 0.99999 gives 0 and -7.9 gives -7. Values outside the int
    // range stop at its nearest end, while asDouble keeps the magnitude: 3000000000 reads as
    // 2147483647 or 3e9.
    const Case cases[] = {
        {"7.9", 7, 7.9},
        {"-7.9", -7, -7.9},
        {"0.99999", 0, 0.99999},
        {"1e3", 1000, 1000},
        {"-0", 0, 0},
        {"3000000000", 2147483647, 3e9},
        {"-1e300", -2147483647 - 1, -1e300},
        {"18446744073709551615", 2147483647, 18446744073709551615.0},
    };
    for (const Case& c : cases) {
        auto doc = parseOk(std::string("[") + c.text + "]");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->root().at(0)->asInt(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(doc->root().at(0)->asDouble(), c.asDouble) << c.text;
    }
    // The first number is -(2^53 + 1), which a double cannot hold; a detour through double would
    // end in 992 instead of 993.
    auto doc = parseOk("[-9007199254740993, 1e30]");
    EXPECT_EQ(doc->root().at(0)->asInt64(), -9007199254740993) << "integers keep all 64 bits";
    EXPECT_EQ(doc->root().at(1)->asInt64(), INT64_MAX);
}

// Only the literal true is true for a present member; only a missing member takes the default.
TEST_F(JsonTest, PresentNonTrueBooleanReadsFalseEvenWithTrueDefault) {
    auto doc = parseOk(R"({"t":true,"f":false,"one":1,"str":"true","nul":null,"obj":{}})");
    const JsonValue& r = doc->root();
    EXPECT_TRUE(r.getBool("t", false));
    // The default is true here, so a getter that fell back to it for a wrong type would fail for
    // "one", "str", "nul" and "obj".
    for (const char* key : {"f", "one", "str", "nul", "obj"})
        EXPECT_FALSE(r.getBool(key, true)) << key;
    EXPECT_TRUE(r.getBool("missing", true));
}

TEST_F(JsonTest, SkipsBomAndNeedsNoTrailingNul) {
    std::string text = "\xEF\xBB\xBF{\"a\":12}garbage";
    // A view that stops right after the closing brace: the parser must not read the bytes behind it.
    auto doc = parseOk(std::string_view(text.data(), text.size() - 7));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->root().getInt("a"), 12);
    // The key must be free of the three BOM bytes.
    EXPECT_EQ(doc->root().keyAt(0), "a");
    // A document may be a bare scalar, with blanks around it.
    auto scalar = parseOk(" \"only\" ");
    EXPECT_EQ(scalar->root().asString(), "only");
}

TEST_F(JsonTest, MalformedTextGivesNoDocumentAndNamesSourceAndPosition) {
    struct Case {
        std::string text;
        // Zero-based offset of the byte where reading cannot go on. In the first case that is the
        // } at 13, after the comma promised another element. When the text simply ends too soon it
        // equals the length, such as 4 for "[[[[".
        size_t position;
    };
    const Case cases[] = {
        {R"({"a": [1, 2, })", 13},
        {"[1 2]", 3},
        {"{\"a\":1} x", 8},
        {"\xEF\xBB\xBF[1 2]", 6},  // positions count the skipped BOM
        {"[\"ok\", \"\xFF\"]", 8},
        {"{\"a\":\"unclosed", 14},
        {"", 0},
        {"\xEF\xBB\xBF", 3},
        {"[[[[", 4},
    };
    for (const Case& c : cases) {
        clearLogLines();
        std::string error;
        EXPECT_EQ(JsonDocument::parse(c.text, "game/json/bad.json", &error), nullptr) << c.text;
        std::string where = "game/json/bad.json: JSON error at byte " + std::to_string(c.position);
        // rfind with start 0 can match only at the beginning, so this checks that the message
        // starts with the source name and position.
        EXPECT_EQ(error.rfind(where, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(logContains(where, kEngineTag)) << c.text;
    }
}

TEST_F(JsonTest, DeepNestingIsRejectedOrReadWithoutCrash) {
    // Depth 100000 is well-formed JSON, yet must be refused before recursion could exhaust the
    // stack; 200 levels must still be read.
    std::string deep(100000, '[');
    EXPECT_EQ(JsonDocument::parse(deep + std::string(100000, ']')), nullptr);
    std::string fine = std::string(200, '[') + "1" + std::string(200, ']');
    auto doc = parseOk(fine);
    const JsonValue* v = &doc->root();
    // Steps down through the 200 arrays until it reaches the number inside.
    while (v->isArray())
        v = v->at(0);
    EXPECT_EQ(v->asInt(), 1);
}

TEST_F(JsonTest, ParseFileReadsBytesThroughTheHook) {
    testing::TempDir dir;
    dir.write("layout.json", "{\"a\":1}XYZ");
    dir.write("broken.json", "{\"a\":");
    FileUtils& fu = FileUtils::getInstance();
    fu.setResourceRoot(dir.path());
    // Cuts three bytes off each file, so layout.json is valid only if the hook ran: {"a":1}XYZ
    // becomes {"a":1}. The files need at least three bytes, or the size would wrap around.
    fu.setDataHook([](const std::string&, std::vector<uint8_t>& b) { b.resize(b.size() - 3); });
    auto doc = JsonDocument::parseFile("layout.json");
    std::string error;
    EXPECT_EQ(JsonDocument::parseFile("broken.json", &error), nullptr);
    EXPECT_EQ(JsonDocument::parseFile("missing.json"), nullptr);
    // The hook and root are reset before the ASSERT, which would leave the function on failure;
    // this fixture's TearDown does not restore them.
    fu.setDataHook(nullptr);
    fu.setResourceRoot({});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->root().getInt("A"), 1);
    EXPECT_NE(error.find("broken.json: JSON error at byte"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
