// The property-list reader: every value kind, the conversions the sheet, particle and body readers lean on,
// and rejection of malformed files.
#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Plist.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

// Feeds small property lists to the reader and checks either the value tree that comes back or the
// error and log line left when nothing does. The helper below puts a body inside the XML
// declaration, doctype and plist element, while tests about a missing or broken wrapper spell out
// the whole text. Parsing yields an optional, so each successful parse is asserted before the tree
// is walked with typed getters. Rejections are checked through the captured engine log, which the
// fixture empties before every test.
std::string plist(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist>\n"
           "<plist version=\"1.0\">" +
           std::string(body) + "</plist>";
}

// Silences stderr and empties the captured log, so a logContains check cannot be satisfied by a
// line an earlier test left behind. TearDown turns stderr output back on because that setting
// outlives the fixture object.
class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
    }
    void TearDown() override { setLogToStderr(true); }
};

TEST_F(PlistTest, ReadsEveryValueKindInFileOrder) {
    // The entity and the CDATA section must join into one string: "a &amp; b" followed by " <c>"
    // reads as "a & b <c>". The padded integer and the base64 split over two lines show that
    // whitespace inside those elements does not count.
    auto v = PlistValue::parse(plist(R"(
        <dict>
            <key>frames</key>
            <dict>
                <key>boat.png</key>
                <dict>
                    <key>frame</key><string>{{2,4},{60,40}}</string>
                    <key>rotated</key><true/>
                </dict>
                <key>anchor.png</key>
                <dict><key>rotated</key><false/></dict>
            </dict>
            <!-- a comment between members -->
            <key>metadata</key>
            <dict>
                <key>format</key><integer> 3 </integer>
                <key>ptm_ratio</key><real>32.5</real>
                <key>when</key><date>2024-05-01T10:00:00Z</date>
                <key>blob</key><data>
                    AAEC
                    /w==
                </data>
                <key>text</key><string>a &amp; b<![CDATA[ <c>]]></string>
                <key>empty</key><string/>
            </dict>
            <key>list</key><array><integer>-4</integer><real>1e3</real><array/></array>
        </dict>)"));
    ASSERT_TRUE(v.has_value());
    ASSERT_TRUE(v->isDict());
    EXPECT_EQ(v->keyAt(0), "frames");
    EXPECT_EQ(v->keyAt(2), "list");
    const PlistValue* frames = v->getDict("frames");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_EQ(frames->keyAt(0), "boat.png") << "file order, not sorted";
    EXPECT_EQ(frames->at(0)->getString("frame"), "{{2,4},{60,40}}");
    EXPECT_TRUE(frames->at(0)->getBool("rotated"));
    // The default is true here, so a false answer can only have come from the file. The empty
    // string further down is read with the default "x" for the same reason.
    EXPECT_FALSE(frames->at(1)->getBool("rotated", true));

    const PlistValue* meta = v->getDict("metadata");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->find("format")->type(), PlistValue::Type::Integer);
    EXPECT_EQ(meta->getInt("format"), 3);
    EXPECT_DOUBLE_EQ(meta->getDouble("ptm_ratio"), 32.5);
    EXPECT_EQ(meta->find("when")->type(), PlistValue::Type::Date);
    EXPECT_EQ(meta->getString("when"), "2024-05-01T10:00:00Z");
    // AAEC decodes to the bytes 0, 1, 2 and /w== to the single byte 255.
    EXPECT_EQ(meta->find("blob")->asData(), (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(meta->getString("text"), "a & b <c>");
    EXPECT_TRUE(meta->find("empty")->isString());
    EXPECT_EQ(meta->getString("empty", "x"), "");

    const PlistValue* list = v->getArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(0)->asInt(), -4);
    EXPECT_EQ(list->at(1)->asDouble(), 1000);
    EXPECT_TRUE(list->at(2)->isArray());
    // An index equal to the size answers null instead of reading past the end.
    EXPECT_EQ(list->at(3), nullptr);
}

TEST_F(PlistTest, GettersConvertNumbersAndNumericStringsAndOtherwiseAnswerTheDefault) {
    auto v = PlistValue::parse(plist(R"(<dict>
        <key>r</key><real>-7.9</real>
        <key>i</key><integer>5</integer>
        <key>t</key><true/>
        <key>s</key><string> 12 </string>
        <key>sf</key><string>2.5</string>
        <key>empty</key><string></string>
        <key>word</key><string>abc</string>
        <key>yes</key><string>YES</string>
        <key>big</key><integer>9000000000</integer>
        <key>arr</key><array/>
        <key>dup</key><integer>1</integer>
        <key>dup</key><integer>2</integer>
    </dict>)"));
    ASSERT_TRUE(v.has_value());
    // Expected answers for one key when getInt and getDouble are given -1 as the default and
    // getBool is given false. A -1 therefore means that no conversion took place.
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Reals and numeric strings are cut toward zero for int (-7.9 gives -7, "2.5" gives 2), and
    // 9000000000 is clamped to INT_MAX while staying exact as a double. "YES" counts as true but
    // is no number, so its numeric getters fall back to -1.
    const Case cases[] = {
        {"r", -7, -7.9, true},   {"i", 5, 5, true},          {"t", 1, 1, true},
        {"s", 12, 12, true},     {"sf", 2, 2.5, true},       {"empty", -1, -1, false},
        {"word", -1, -1, false}, {"yes", -1, -1, true},      {"big", INT_MAX, 9e9, true},
        {"arr", -1, -1, false},  {"missing", -1, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v->getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_DOUBLE_EQ(v->getDouble(c.key, -1), c.asDouble) << c.key;
        EXPECT_EQ(v->getBool(c.key, false), c.asBool) << c.key;
    }
    EXPECT_FLOAT_EQ(v->getFloat("sf"), 2.5f);
    EXPECT_EQ(v->getString("i", "dflt"), "dflt") << "numbers are not strings";
    EXPECT_EQ(v->getInt("dup"), 1) << "first member wins";
    EXPECT_EQ(v->getDict("arr"), nullptr);
    EXPECT_EQ(v->find("i")->find("x"), nullptr) << "look-up on a scalar";
}

TEST_F(PlistTest, AcceptsABareValueWithoutThePlistWrapper) {
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before the
    // first element.
    auto v = PlistValue::parse("\xEF\xBB\xBF<array><string>x</string></array>");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->at(0)->asString(), "x");
}

TEST_F(PlistTest, MalformedFilesGiveNothingAndNameSourceAndPosition) {
    // Every entry must yield no value at all: one bad member rejects the whole document, and no
    // partial tree is returned.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key>",                       // cut short
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>a</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><integer>1.5</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
        "<plist><real>abc</real></plist>",
        "<plist><data>AB$C</data></plist>",
        "<plist><data>A</data></plist>",
        "<plist><array><float>1</float></array></plist>",
        "<plist></plist>",
    };
    for (const char* text : cases) {
        // Clearing inside the loop ties the log check to this entry; otherwise the line from the
        // previous one would satisfy it.
        clearLogLines();
        std::string error;
        EXPECT_FALSE(PlistValue::parse(text, "particles/bad.plist", &error).has_value()) << text;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind("particles/bad.plist: plist error at byte ", 0), 0u) << text << " -> " << error;
        EXPECT_TRUE(logContains("particles/bad.plist: plist error", kEngineTag)) << text;
    }
    std::string error;
    PlistValue::parse("<plist><dict><key>a</key><real>x</real></dict></plist>", "p", &error);
    // The real element opens at offset 25 counted from zero, after 7 bytes of plist tag, 6 of dict
    // and 12 of key. Position 26 is thus its '<' counted from one, and not the bad text, which
    // starts at offset 31.
    EXPECT_EQ(error, "p: plist error at byte 26: bad <real>");
}

TEST_F(PlistTest, DeepNestingIsRejectedWithoutCrash) {
    std::string open, close;
    // The tags are balanced, so depth is the only reason to refuse this text.
    for (int i = 0; i < 5000; ++i)
        open += "<array>", close += "</array>";
    EXPECT_FALSE(PlistValue::parse(plist(open + close)).has_value());
    EXPECT_TRUE(logContains("nested too deeply", kEngineTag));
}

TEST_F(PlistTest, ParseFileReadsThroughTheFileLayer) {
    testing::TempDir dir;
    dir.write(
        "game/P009/P009Maze.plist",
        plist("<dict><key>metadata</key><dict><key>ptm_ratio</key><integer>32</integer></dict></dict>"));
    FileUtils& fu = FileUtils::getInstance();
    fu.setResourceRoot(dir.path());
    auto v = PlistValue::parseFile("game/P009/P009Maze.plist");
    auto missing = PlistValue::parseFile("game/none.plist");
    // The root is reset before any assertion because a failing ASSERT returns at once and would
    // leave the shared FileUtils pointing at this test's folder. Both reads have to come before
    // this line.
    fu.setResourceRoot({});
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->getDict("metadata")->getFloat("ptm_ratio"), 32.f);
    EXPECT_FALSE(missing.has_value());
    EXPECT_TRUE(logContains("game/none.plist", kEngineTag));
}

}  // namespace
}  // namespace eng
