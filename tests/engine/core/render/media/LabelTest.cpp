// Labels: TrueType text measured with a known system font, line breaking, wrapping and alignment, outline and
// shadow quads, the fallback for missing fonts, system-font labels, and bitmap fonts from a .fnt fixture.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/render/SystemFont.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

using Layer = Label::GlyphQuad::Layer;

// Shared ground for the label tests. Text is measured with one known font, so sizes can be stated
// in exact pixels, and layout is judged through the glyph quads that a label exposes by layer:
// shadow, outline and fill.
class LabelTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so a machine without the font gets this
    // message and not a series of wrong sizes.
    void SetUp() override { ASSERT_FALSE(systemFontPath().empty()) << "fonts-dejavu-core is not installed"; }
    static Label* dejaVu(const std::string& text, float size = 20) {
        return Label::createWithTTF(text, systemFontPath(), size);
    }
    static size_t count(const Label& label, Layer layer) {
        size_t n = 0;
        for (const auto& q : label.getGlyphQuads())
            n += q.layer == layer;
        return n;
    }
    // Smallest rectangle around the quads of one layer, or a default Rect if the layer has none.
    static Rect boundsOf(const Label& label, Layer layer) {
        Rect bounds;
        bool first = true;
        for (const auto& q : label.getGlyphQuads()) {
            if (q.layer != layer) continue;
            // The first area replaces the default rectangle; a union with that one would drag the
            // bounds towards the origin.
            bounds = first ? q.area : bounds.unionWith(q.area);
            first = false;
        }
        return bounds;
    }
    mivel::test::Harness harness_;
};

// The advances add up to 15 + 12 + 6 + 6 + 12 = 51. Later tests use the size 51 x 23 as the sign
// that this font at 20 px was really used.
TEST_F(LabelTest, MeasuresTextWithTheFontsHintedMetrics) {
    // DejaVu Sans at 20 px: H 15, e 12, l 6, l 6, o 12 pixels of advance; a line is 23 pixels.
    Label* label = dejaVu("Hello");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(51, 23));
    EXPECT_EQ(label->getLineHeight(), 23);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::TTF);
    EXPECT_EQ(count(*label, Layer::Fill), 5u);
    // The ink sits inside the box, above the descender.
    Rect ink = boundsOf(*label, Layer::Fill);
    EXPECT_GE(ink.getMinX(), 0);
    EXPECT_LE(ink.getMaxX(), 51);
    EXPECT_GT(ink.getMinY(), 0);
    EXPECT_LE(ink.getMaxY(), 23);
}

// Sizes are given in multiples measured at run time, so the cases hold for whatever width the font
// gives to W.
struct SizeCase {
    const char* name;
    std::string text;
    // Zero leaves that direction free: {5.5, 0} wraps at the width and lets the height grow with
    // the lines.
    Size dimensions;
    int lines;
    Size size;  // in units of the width of "W" and of the line height
};

class LabelSizes : public LabelTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LabelSizes, FollowLinesAndDimensions) {
    const SizeCase& c = GetParam();
    // Measured on a separate label with no dimensions set, so wrapping cannot affect the unit.
    float w = dejaVu("W")->getContentSize().width;
    Label* label = dejaVu(c.text);
    ASSERT_NE(label, nullptr);
    float lineHeight = label->getLineHeight();
    label->setDimensions(c.dimensions.width * w, c.dimensions.height * lineHeight);
    EXPECT_EQ(label->getStringNumLines(), c.lines);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.size.width * w);
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.size.height * lineHeight);
}

// An empty string has no lines and no size, while a trailing newline opens another line, which
// makes three in BreaksAtNewlines. When a width is set, the label reports that width and not the
// text's, so wrapped text is 5.5 wide although its lines are shorter. A box with both sides fixed
// keeps its size even if three lines do not fit into a height of one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSizes,
    ::testing::Values(SizeCase{"Empty", "", {}, 0, {0, 0}}, SizeCase{"OneLine", "WWW", {}, 1, {3, 1}},
                      SizeCase{"BreaksAtNewlines", "WW\nWWWW\n", {}, 3, {4, 3}},
                      SizeCase{"TrailingSpacesDoNotCount", "WW  ", {}, 1, {2, 1}},
                      // Five W's fit in a width of five and a half; the sixth goes to the next line.
                      SizeCase{"WrapsAtTheWidth", "WWW WWW", {5.5f, 0}, 2, {5.5f, 2}},
                      SizeCase{"BreaksAWordWithoutSpaces", "WWWWWWW", {5.5f, 0}, 2, {5.5f, 2}},
                      SizeCase{"FixedBoxEvenWhenOverflowing", "W\nW\nW", {2, 1}, 3, {2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
    // Measured from the left edge of the box.
    float expectedX;  // of the ink's centre in a 200 x 100 box, within a few pixels
    // Measured upwards from the bottom edge of the box.
    float expectedY;
};

class LabelAlignment : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

// The ink is compared by its centre and with a few pixels of slack, because glyph shapes do not
// fill their advance or the line height exactly.
TEST_P(LabelAlignment, PlacesTheLinesInTheBox) {
    const AlignCase& c = GetParam();
    Label* label = Label::createWithTTF("WWWW", systemFontPath(), 20, {200, 100}, c.h, c.v);
    ASSERT_NE(label, nullptr);
    // The box keeps its given size; alignment only moves the lines inside it.
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    Rect ink = boundsOf(*label, Layer::Fill);
    EXPECT_NEAR(ink.getMidX(), c.expectedX, 4);
    EXPECT_NEAR(ink.getMidY(), c.expectedY, 5);
}

// Across, the centre is 80 / 2 = 40 for left, 200 / 2 = 100 for centre and 200 - 40 = 160 for
// right. Upwards, the line's bottom is at 100 - 23 = 77 for top, (100 - 23) / 2 = 38.5 for centre
// and 0 for bottom, each plus 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelAlignment,
    // The line is 80 wide and 23 tall; W's ink runs from the baseline (5 above the line's bottom) to the cap
    // height, so its centre is about 12 above the line's bottom.
    ::testing::Values(AlignCase{"LeftTop", TextHAlignment::Left, TextVAlignment::Top, 40, 100 - 23 + 12},
                      AlignCase{"CentreCentre", TextHAlignment::Center, TextVAlignment::Center, 100,
                                38.5f + 12},
                      AlignCase{"RightBottom", TextHAlignment::Right, TextVAlignment::Bottom, 160, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, OutlineWidensTheBoxAndAddsARingPerGlyph) {
    Label* plain = dejaVu("Hi");
    Label* outlined = dejaVu("Hi");
    ASSERT_TRUE(plain && outlined);
    outlined->enableOutline({0, 0, 255, 255}, 2);
    EXPECT_TRUE(outlined->isOutlineEnabled());
    EXPECT_EQ(outlined->getTTFConfig().outlineSize, 2);
    // Copies taken before the effects change, so the plain size can be compared again at the end.
    Size p = plain->getContentSize(), o = outlined->getContentSize();
    // An outline of 2 pixels is added on both sides, hence 4 in each direction.
    EXPECT_EQ(o, Size(p.width + 4, p.height + 4));
    EXPECT_EQ(count(*outlined, Layer::Outline), 2u);
    EXPECT_EQ(count(*outlined, Layer::Fill), 2u);
    // Each ring is larger than its glyph on every side.
    Rect ring = boundsOf(*outlined, Layer::Outline), fill = boundsOf(*outlined, Layer::Fill);
    EXPECT_LT(ring.getMinX(), fill.getMinX());
    EXPECT_GT(ring.getMaxY(), fill.getMaxY());

    outlined->enableShadow({0, 0, 0, 128}, {3, -3});
    EXPECT_EQ(count(*outlined, Layer::Shadow), 4u);  // a copy of both rings and both glyphs
    // Quads are drawn in list order, so the shadow has to come first and the fill last to end up
    // on top.
    EXPECT_EQ(outlined->getGlyphQuads().front().layer, Layer::Shadow);
    EXPECT_EQ(outlined->getGlyphQuads().back().layer, Layer::Fill);

    // Without an argument it takes away outline and shadow together, and the box shrinks back to
    // the plain size.
    outlined->disableEffect();
    EXPECT_EQ(outlined->getContentSize(), p);
    EXPECT_EQ(count(*outlined, Layer::Outline) + count(*outlined, Layer::Shadow), 0u);
}

// Shadow and fill share one texture and go out in a single draw, so their order rests on the order
// of the vertices alone.
TEST_F(LabelTest, DrawsInOneCallInTheTextColourTimesTheNodes) {
    Label* label = dejaVu("Hi");
    ASSERT_NE(label, nullptr);
    label->setTextColor({255, 0, 0, 255});
    label->setOpacity(128);
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    // Installed before the frame is drawn, so that the backend sees its vertices.
    CapturingBackend& backend = useCapturingRenderer();
    drawFrame(*label);
    ASSERT_EQ(backend.draws.size(), 1u);
    const std::vector<Vertex>& v = backend.draws[0].vertices;
    // Two glyphs in two layers make four quads, each sent as two triangles of three vertices.
    ASSERT_EQ(v.size(), 4u * 6u);
    EXPECT_EQ(v.front().color, (Color4B{0, 0, 0, 128}));   // shadow first
    // The node's opacity of 128 scales the text colour's alpha to 128, and premultiplying then
    // scales red from 255 to 128.
    EXPECT_EQ(v.back().color, (Color4B{128, 0, 0, 128}));  // premultiplied red fill last
    EXPECT_EQ(backend.draws[0].blend, BlendFunc::alphaPremultiplied());
}

TEST_F(LabelTest, AMissingFontFallsBackToTheSystemFontWithALogLine) {
    // Drops earlier lines, so the match below can come only from this call.
    clearLogLines();
    Label* label = Label::createWithTTF("Hello", "fonts/not-there.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logContains("fonts/not-there.ttf", kEngineTag));
    EXPECT_EQ(label->getFontPath(), systemFontPath());
    // The configuration keeps the path that was asked for, while getFontPath names the file in
    // use.
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/not-there.ttf");
    EXPECT_EQ(label->getContentSize(), Size(51, 23));
}

TEST_F(LabelTest, AFileThatIsNotAFontFallsBackToo) {
    clearLogLines();
    // This file exists and can be read, so the fallback is triggered by its contents and not by a
    // failed lookup.
    Label* label = Label::createWithTTF("Hello", mediaFixture("digits.fnt"), 20);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logContains("digits.fnt"));
    EXPECT_EQ(label->getContentSize(), Size(51, 23));
}

TEST_F(LabelTest, SystemFontLabelsUseTheSystemFont) {
    Label* label = Label::createWithSystemFont("Hello", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::System);
    // The requested name is remembered, but the measured size is that of the system font.
    EXPECT_EQ(label->getSystemFontName(), "Arial");
    EXPECT_EQ(label->getContentSize(), Size(51, 23));

    Label* fresh = Label::create();
    fresh->setString("Hello");
    EXPECT_EQ(fresh->getSystemFontSize(), Label::kDefaultFontSize);
    EXPECT_GT(fresh->getContentSize().width, 0);
    // Text at the default size is narrower than the 51 pixels it takes at 20 px.
    EXPECT_LT(fresh->getContentSize().width, 51);
}

TEST_F(LabelTest, SwitchesBetweenFontFilesAndTheSystemFont) {
    Label* label = dejaVu("Hello", 10);
    ASSERT_NE(label, nullptr);
    // Setting a system font size is enough to leave the font file behind; the label switches kind
    // and lays its text out again at 20 px.
    label->setSystemFontSize(20);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::System);
    EXPECT_EQ(label->getContentSize(), Size(51, 23));
    // The way back: a font file configuration replaces the system font, and 10 px gives a narrower
    // label.
    ASSERT_TRUE(label->setTTFConfig({systemFontPath(), 10}));
    EXPECT_EQ(label->getFontKind(), Label::FontKind::TTF);
    EXPECT_LT(label->getContentSize().width, 51);
}

// ---- bitmap fonts
// -----------------------------------------------------------------------------------------------

TEST_F(LabelTest, ParsesTheBitmapFontDescription) {
    BitmapFont* font = BitmapFont::get(mediaFixture("digits.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lineHeight(), 14);
    EXPECT_EQ(font->description().base, 11);
    ASSERT_EQ(font->pageCount(), 1u);
    ASSERT_NE(font->page(0), nullptr);
    EXPECT_EQ(font->page(0)->getContentSize(), Size(32, 16));
    const BitmapFont::Glyph* one = font->glyph(U'1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->rect, Rect(8, 0, 8, 12));
    EXPECT_EQ(one->offset, Vec2(1, 1));
    EXPECT_EQ(one->advance, 7);
    EXPECT_EQ(font->glyph(U'2'), nullptr);  // its page 3 does not exist
    EXPECT_EQ(font->kerning(U'0', U'1'), -2);
    // Kerning depends on the order of the pair; a pair without an entry gives 0.
    EXPECT_EQ(font->kerning(U'1', U'0'), 0);
}

// Traces pen positions through two lines. The height is two lines of 14, and y points up, so the
// first line occupies the upper half.
TEST_F(LabelTest, LaysOutBitmapTextWithAdvancesAndKerning) {
    Label* label = Label::createWithBMFont(mediaFixture("digits.fnt"), "0 0\n01");
    ASSERT_NE(label, nullptr);
    // Line one: 0 at 0, space at 9, 0 at 14, 23 wide. Line two: 0 at 0, 1 kerned back to 7, 14 wide.
    EXPECT_EQ(label->getContentSize(), Size(23, 28));
    const auto& quads = label->getGlyphQuads();
    // The space moves the pen but produces no quad.
    ASSERT_EQ(quads.size(), 4u);
    // The glyph's top lies 1 below the line's top, so its bottom is at 28 - 1 - 12 = 15.
    EXPECT_EQ(quads[0].area, Rect(0, 28 - 1 - 12, 8, 12));
    EXPECT_EQ(quads[1].area, Rect(14, 15, 8, 12));
    // The pen stands at 9 - 2 = 7 after kerning, and the glyph's own offset adds 1.
    EXPECT_EQ(quads[3].area, Rect(7 + 1, 14 - 1 - 12, 8, 12));
    EXPECT_EQ(quads[3].source, Rect(8, 0, 8, 12));

    // The offset shifts where glyphs are read from the page, here from (8, 0) to (10, 3); the
    // layout does not depend on it.
    ASSERT_TRUE(label->setBMFontFilePath(mediaFixture("digits.fnt"), {2, 3}));
    EXPECT_EQ(label->getGlyphQuads()[3].source, Rect(10, 3, 8, 12));
}

TEST_F(LabelTest, BitmapLabelsDrawFromTheirPageTintedByTheTextColour) {
    Label* label = Label::createWithBMFont(mediaFixture("digits.fnt"), "01", TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    label->setTextColor({0, 255, 0, 255});
    CapturingBackend& backend = useCapturingRenderer();
    drawFrame(*label);
    ASSERT_EQ(backend.draws.size(), 1u);
    // Asking for the font again has to lead to the same page texture, or this comparison of
    // pointers would fail.
    EXPECT_EQ(backend.draws[0].texture, BitmapFont::get(mediaFixture("digits.fnt"))->page(0));
    // Two glyphs of six vertices, with no effect layers.
    EXPECT_EQ(backend.draws[0].vertices.size(), 12u);
    EXPECT_EQ(backend.draws[0].vertices[0].color, (Color4B{0, 255, 0, 255}));
}

// A description needs a common line and at least one glyph to be accepted. Each attempt uses a
// different name, so each log check can match only its own failure.
TEST_F(LabelTest, BadBitmapFontsGiveNoLabel) {
    clearLogLines();
    EXPECT_EQ(Label::createWithBMFont("fonts/none.fnt", "1"), nullptr);
    EXPECT_TRUE(logContains("fonts/none.fnt"));
    EXPECT_FALSE(BitmapFont::parse("info face=\"x\"\nchar id=48 x=0 y=0 width=1 height=1\n", "nocommon.fnt"));
    EXPECT_TRUE(logContains("nocommon.fnt"));
    EXPECT_FALSE(BitmapFont::parse("common lineHeight=10\npage id=0 file=\"a.png\"\n", "noglyphs.fnt"));
    EXPECT_TRUE(logContains("noglyphs.fnt"));
    // Junk between good lines is skipped.
    auto parsed = BitmapFont::parse(
        "common lineHeight=10 base=8\n==garbage = \"unclosed\npage id=0 file=\"a.png\"\n"
        "char id=65 x=1 y=2 width=3 height=4 xadvance=5\n",
        "junk.fnt");
    // The unreadable line costs only itself: the page and glyph lines after it are still taken in.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->glyphs.size(), 1u);
    EXPECT_EQ(parsed->glyphs.at(U'A').rect, Rect(1, 2, 3, 4));
}

TEST_F(LabelTest, DecodesUtf8AndReplacesMalformedBytes) {
    // Sequences of one, two, three and four bytes in a row.
    EXPECT_EQ(utf8ToUtf32("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82"), U"a\u00e9\u20ac\U0001F642");
    EXPECT_EQ(utf8ToUtf32("\xc3"), U"\uFFFD");                        // cut short
    // Each refused byte gives one replacement character, so two bad bytes become two characters.
    EXPECT_EQ(utf8ToUtf32("\xc0\xaf"), U"\uFFFD\uFFFD");              // overlong
    // The z after the three refused bytes comes through intact, which shows that decoding resumes
    // at the next good byte.
    EXPECT_EQ(utf8ToUtf32("\xed\xa0\x80z"), U"\uFFFD\uFFFD\uFFFDz");  // a surrogate
}

}  // namespace
}  // namespace eng::testing
