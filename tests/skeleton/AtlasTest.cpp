// The atlas reader: pages, regions, number forms, texture hooks and refused text.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/Atlas.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

using skel::Atlas;
using skel::AtlasRegion;

TEST(Atlas, ReadsPagesAndRegionsFromFile) {
    std::string error;
    // Empty hooks mean that no texture is asked for, so the page size comes from the text alone.
    auto atlas = Atlas::loadFile(skeltest::fixturePath("box.atlas"), {}, &error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_EQ(atlas->pages().size(), 1u);
    const skel::AtlasPage& page = *atlas->pages()[0];
    EXPECT_EQ(page.name, "box.png");
    // The page's path is its name placed in the folder of the atlas file.
    EXPECT_EQ(page.path, skeltest::fixturePath("box.png"));
    EXPECT_EQ(page.width(), 64);
    EXPECT_EQ(page.height(), 64);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, skel::TextureFilter::Linear);
    EXPECT_EQ(page.magFilter, skel::TextureFilter::Linear);
    EXPECT_EQ(page.wrapU, skel::TextureWrap::ClampToEdge);

    const AtlasRegion* box = atlas->findRegion("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->page, &page);
    EXPECT_FALSE(box->rotate);
    EXPECT_EQ(box->width, 32);
    // Texture coordinates are pixels divided by the page size: 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(box->u2, 0.5f);
    EXPECT_FLOAT_EQ(box->v2, 0.5f);

    // A rotated region spans its height across the page and its width down it.
    const AtlasRegion* hat = atlas->findRegion("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(hat->rotate);
    EXPECT_EQ(hat->width, 16);
    EXPECT_EQ(hat->height, 24);
    EXPECT_FLOAT_EQ(hat->u, 0.5f);
    EXPECT_FLOAT_EQ(hat->v, 0.0f);
    // The region starts at pixel 32 and its height of 24 runs across, so it ends at 56 of 64. Its
    // width of 16 runs down and ends at 16 of 64. Width and height themselves are kept unrotated.
    EXPECT_FLOAT_EQ(hat->u2, 56.0f / 64);
    EXPECT_FLOAT_EQ(hat->v2, 16.0f / 64);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

// A small atlas text and the one region it must yield. The expected page stays null and is not
// compared, nor are the texture coordinates.
struct RegionCase {
    const char* name;
    const char* text;
    AtlasRegion expected;
};

TEST(Atlas, RegionLinesInEveryNumberForm) {
    // The initialisers follow the member order: page, name, x, y, width, height, offsets, original
    // size, rotate, index. Pixel fields drop their fraction, so 2.7 becomes 2 and 10.9 becomes 10,
    // while offset and original size keep theirs, as in 12.5. Lines left out give an offset of 0,
    // an original size equal to the size, and an index of -1.
    const RegionCase cases[] = {
        {"decimals are truncated for pixels",
         "\np.png\nsize: 100,100\nr\n  rotate: false\n  xy: 2.7, 3.2\n  size: 10.9, 20\n  orig: 12.5, 22\n"
         "  offset: 1.5, -1\n  index: 4\n",
         {nullptr, "r", 2, 3, 10, 20, 1.5f, -1, 12.5f, 22, false, 4}},
        {"negative original height and offset: the flipped picture",
         "\n_slotTextureKey_\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\ntqattachment\n"
         "  rotate: false\n  xy: 0, 0\n  size: 128.000000, 64.000000\n  orig: 128.000000, -64.000000\n"
         "  offset: 0, -64.000000\n  index: -1\n",
         {nullptr, "tqattachment", 0, 0, 128, 64, 0, -64, 128, -64, false, -1}},
        {"rotate given in degrees",
         "\np.png\nr\n  rotate: 90\n  xy: 1, 1\n  size: 4, 8\n  orig: 4, 8\n  offset: 0, 0\n  index: -1\n",
         {nullptr, "r", 1, 1, 4, 8, 0, 0, 4, 8, true, -1}},
        {"split and pad tolerated, orig defaults to size",
         "p.png\nsize: 64, 64\nr\n  rotate: true\n  xy: 0, 0\n  size: 9, 7\n  split: 1, 2, 3, 4\n"
         "  pad: 0, 0, 0, 0\n",
         {nullptr, "r", 0, 0, 9, 7, 0, 0, 9, 7, true, -1}},
        {"line ends with carriage returns",
         "\r\np.png\r\nsize: 8,8\r\nr\r\n  rotate: false\r\n  xy: 4, 4\r\n  size: 4, 4\r\n  index: 2\r\n",
         {nullptr, "r", 4, 4, 4, 4, 0, 0, 4, 4, false, 2}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto atlas = Atlas::parse(c.text, "", {}, &error);
        ASSERT_NE(atlas, nullptr) << error;
        // Exactly one region also proves that lines such as split and pad are not taken for the
        // name of another region.
        ASSERT_EQ(atlas->regions().size(), 1u);
        const AtlasRegion& r = *atlas->regions()[0];
        EXPECT_EQ(r.name, c.expected.name);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
        EXPECT_FLOAT_EQ(r.offsetX, c.expected.offsetX);
        EXPECT_FLOAT_EQ(r.offsetY, c.expected.offsetY);
        EXPECT_FLOAT_EQ(r.originalWidth, c.expected.originalWidth);
        EXPECT_FLOAT_EQ(r.originalHeight, c.expected.originalHeight);
        EXPECT_EQ(r.rotate, c.expected.rotate);
        EXPECT_EQ(r.index, c.expected.index);
    }
}

TEST(Atlas, PagesAreSeparatedByEmptyLines) {
    // The name after an empty line opens a page, while a name inside a page's block opens a
    // region. The last argument is the folder put before the page names.
    auto atlas = Atlas::parse(
        "\na.png\nsize: 8,8\nrepeat: xy\none\n  xy: 0, 0\n  size: 8, 8\n\n"
        "b.png\nsize: 16,16\nfilter: Nearest,MipMapLinearLinear\ntwo\n  xy: 8, 8\n  size: 8, 8\n",
        "pets/dog");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->pages()[0]->path, "pets/dog/a.png");
    EXPECT_EQ(atlas->pages()[0]->wrapU, skel::TextureWrap::Repeat);
    EXPECT_EQ(atlas->pages()[0]->wrapV, skel::TextureWrap::Repeat);
    EXPECT_EQ(atlas->pages()[1]->magFilter, skel::TextureFilter::MipMapLinearLinear);
    const AtlasRegion* two = atlas->findRegion("two");
    ASSERT_NE(two, nullptr);
    // A region belongs to the page it is listed under, which decides the size its coordinates are
    // divided by.
    EXPECT_EQ(two->page, atlas->pages()[1].get());
    // On the 16 pixel page the region begins at 8, so u is 0.5, and ends at 8 + 8 = 16, so v2 is
    // 1.
    EXPECT_FLOAT_EQ(two->u, 0.5f);
    EXPECT_FLOAT_EQ(two->v2, 1.0f);
}

TEST(Atlas, TextureHookGivesHandleAndSizeAndReleasesIt) {
    int texture = 0, releases = 0;
    std::vector<std::string> asked;
    // The first hook supplies handle and size for a page, and the second takes the handle back.
    // The release counter rises only if it gets the very handle that was given out.
    skel::TextureHooks hooks{[&](const skel::AtlasPage& page) {
                                 asked.push_back(page.path);
                                 return skel::PageTexture{&texture, 128, 64};
                             },
                             [&](void* handle) { releases += handle == &texture; }};
    {
        // No size line: the page takes the size the hook reports, and the region coordinates follow it.
        auto atlas =
            Atlas::parse("\nslot.png\nformat: RGBA8888\nr\n  xy: 0, 0\n  size: 128, 64\n", "ui", hooks);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(asked, std::vector<std::string>{"ui/slot.png"});
        EXPECT_EQ(atlas->pages()[0]->texture(), &texture);
        EXPECT_EQ(atlas->pages()[0]->width(), 128);
        EXPECT_FLOAT_EQ(atlas->regions()[0]->u2, 1.0f);
        EXPECT_FLOAT_EQ(atlas->regions()[0]->v2, 1.0f);
    }
    // Leaving the block destroyed the atlas, which must hand the texture back once and not once
    // per region or per use.
    EXPECT_EQ(releases, 1);
}

TEST(Atlas, PageWithoutTextureAsksAgainWhenFirstUsed) {
    int texture = 0, calls = 0;
    bool ready = false;
    // Returns an empty PageTexture until the test sets ready, as if the picture arrived after the
    // atlas was read.
    skel::TextureHooks hooks{[&](const skel::AtlasPage&) {
                                 ++calls;
                                 return ready ? skel::PageTexture{&texture, 32, 32} : skel::PageTexture{};
                             },
                             nullptr};
    auto atlas = Atlas::parse("\np.png\nsize: 64,64\nr\n  xy: 0, 0\n  size: 16, 16\n", "", hooks);
    ASSERT_NE(atlas, nullptr);
    EXPECT_FALSE(atlas->pages()[0]->hasTexture());
    EXPECT_FLOAT_EQ(atlas->regions()[0]->u2, 0.25f);  // from the size line meanwhile
    ready = true;
    // Using the page triggers the second request. The texture reports 32 pixels where the text
    // said 64, so the region is worked out anew: 16 / 32 = 0.5 in place of 16 / 64 = 0.25.
    EXPECT_EQ(atlas->pages()[0]->texture(), &texture);
    EXPECT_FLOAT_EQ(atlas->regions()[0]->u2, 0.5f);
    atlas->pages()[0]->texture();
    // One call when the text was read and one on first use; a page that has its texture does not
    // ask again.
    EXPECT_EQ(calls, 2);
}

TEST(Atlas, MissingPageTextureIsNotLookedForEveryFrame) {
    int texture = 0, calls = 0;
    bool present = false;
    skel::TextureHooks hooks{[&](const skel::AtlasPage&) {
                                 ++calls;
                                 return present ? skel::PageTexture{&texture, 8, 8} : skel::PageTexture{};
                             },
                             nullptr};
    auto atlas = Atlas::parse("\np.png\nr\n  xy: 0, 0\n  size: 8, 8\n", "", hooks);
    ASSERT_NE(atlas, nullptr);
    // Five uses without success cost only one request between them, so a missing picture does not
    // cause a lookup per frame.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(atlas->pages()[0]->texture(), nullptr);
    EXPECT_EQ(calls, 2);  // when read, and on first use
    present = true;
    // After that, an explicit loadTextures() is what makes the page try again. The texture() call
    // below finds the handle already there and adds no request.
    atlas->loadTextures();
    EXPECT_EQ(atlas->pages()[0]->texture(), &texture);
    EXPECT_EQ(calls, 3);
}

TEST(Atlas, RefusesMalformedText) {
    const std::pair<const char*, const char*> cases[] = {
        {"\np.png\nr\n  xy: a, b\n", "line 4: expected 2 numbers"},
        {"\np.png\nr\n  size: 1\n", "expected 2 numbers"},
        {"\np.png\nr\n  rotate: 45\n", "unsupported rotation"},
        {"\np.png\nfilter: Blurry,Linear\n", "unknown filter"},
        {"\np.png\nrepeat: sideways\n", "unknown repeat"},
        {"\np.png\nsize: 1e40, 4\n", "expected 2 numbers"},
        {"\n\n", "atlas has no pages"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        // Cleared for each case, so a message logged by an earlier one cannot satisfy the check
        // below.
        eng::clearLogLines();
        std::string error;
        EXPECT_EQ(Atlas::parse(text, "", {}, &error), nullptr);
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        // The problem is reported twice over, through the error string and in the log.
        EXPECT_TRUE(eng::logContains(problem, "skeleton"));
    }
}

TEST(Atlas, MissingFileIsAnErrorAndFreesNothingTwice) {
    // Atlases may be alive elsewhere, so the counts are compared with this starting value and not
    // with zero.
    int before = Atlas::liveCount();
    std::string error;
    EXPECT_EQ(Atlas::loadFile(skeltest::fixturePath("none.atlas"), {}, &error), nullptr);
    EXPECT_NE(error.find("none.atlas"), std::string::npos);
    // A failed load must not leave a half-built atlas behind in the count.
    EXPECT_EQ(Atlas::liveCount(), before);
    {
        // A page name alone is enough for a valid atlas: size, regions and hooks can all be
        // absent.
        auto a = Atlas::parse("p.png\n", "");
        auto b = Atlas::parse("q.png\n", "");
        EXPECT_EQ(Atlas::liveCount(), before + 2);
    }
    // Both atlases went out of scope with the block, so the count is back where it began.
    EXPECT_EQ(Atlas::liveCount(), before);
}

}  // namespace
