// Sprite sheets: every frame format, the sheet's texture, skipped frames, aliases and removal.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/data/Plist.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Wraps ready-made key and dict pairs in a whole plist: `frames` goes inside the "frames"
// dictionary, and a metadata dictionary with the format number follows it. Nothing is escaped, so
// the arguments must already be valid XML. An empty `textureFile` leaves the textureFileName key
// out altogether; the default names the picture that SetUp() writes.
std::string sheet(const std::string& frames, int format, const std::string& textureFile = "sheet.png") {
    std::string metadata =
        "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" +
        (textureFile.empty() ? "" : "<key>textureFileName</key><string>" + textureFile + "</string>") +
        "</dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>";
}

// Both caches are singletons, so whatever one test loads would still be there for the next. They
// are therefore emptied before and after each test. The sheets and their picture go into a
// "sheets" folder under the harness's writable path.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        folder_ = harness_.writablePath() + "sheets/";
        std::filesystem::create_directories(folder_);
        Image image;
        // 8 x 4 pixels of 4 bytes, all opaque white. This size is the limit that the frame
        // rectangles below are measured against: {{6,2},{2,2}} just fits, since 6 + 2 = 8 and 2 +
        // 2 = 4.
        image.initWithRgba(std::vector<uint8_t>(8 * 4 * 4, 255), 8, 4);
        image.saveToFile(folder_ + "sheet.png");
    }
    void TearDown() override {
        frames().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    static SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
    // Answers the full path, ready to hand to the cache. The sheet lands beside sheet.png, so a
    // bare file name in its metadata can be found from the sheet's folder. Writing a name again
    // replaces the content, which ASheetIsReadOnce relies on.
    std::string writeSheet(const std::string& name, const std::string& content) {
        std::string path = folder_ + name;
        FileUtils::getInstance().writeStringToFile(content, path);
        return path;
    }

    mivel::test::Harness harness_;
    std::string folder_;
};

// One row for each frame format: `frame` is the input, and the fields after it are what the cache
// must make of it, whichever keys the format uses.
struct FormatCase {
    const char* name;
    int format;
    const char* frame;  // the dict of a frame named "f"
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
};

// Adds the parameter through WithParamInterface because SpriteFrameCacheTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class FrameFormats : public SpriteFrameCacheTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FrameFormats, ReadRectRotationOffsetAndOriginalSize) {
    const FormatCase& c = GetParam();
    std::string path =
        writeSheet("f.plist", sheet(std::string("<key>f</key><dict>") + c.frame + "</dict>", c.format));
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path));
    SpriteFrame* f = frames().getSpriteFrameByName("f");
    // Stops the test here on a missing frame, as the checks below dereference the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), c.rect);
    EXPECT_EQ(f->isRotated(), c.rotated);
    EXPECT_EQ(f->getOffset(), c.offset);
    EXPECT_EQ(f->getOriginalSize(), c.original);
    // The metadata says only "sheet.png", while the lookup uses the full path. Equal pointers show
    // that the name was resolved against the sheet's folder and that the frame uses the cached
    // texture, not a copy of its own.
    EXPECT_EQ(f->getTexture(), TextureCache::getInstance().getTextureForKey(folder_ + "sheet.png"));
}

// Format 0 spells each number out under its own key, and its originalHeight of -4 must come back
// as 4. Formats 1 to 3 pack them into brace strings: {{2,1},{3,2}} is x 2, y 1, width 3, height 2.
// Format 3 has key names of its own. A rotated frame keeps its upright size in the rectangle, so
// {4,0,3,2} covers 2 x 3 texels, x 4 to 6 and y 0 to 3. The lambda turns each case's name into the
// test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameFormats,
    ::testing::Values(
        FormatCase{"format0",
                   0,
                   "<key>x</key><integer>1</integer><key>y</key><integer>0</integer><key>width</"
                   "key><integer>3</integer>"
                   "<key>height</key><integer>2</integer><key>offsetX</key><real>0.5</real><key>offsetY</key>"
                   "<real>-1</real><key>originalWidth</key><integer>4</integer><key>originalHeight</key>"
                   "<integer>-4</integer>",
                   {1, 0, 3, 2},
                   false,
                   {0.5f, -1},
                   {4, 4}},
        FormatCase{"format1",
                   1,
                   "<key>frame</key><string>{{2,1},{3,2}}</string><key>offset</key><string>{0,1}</string>"
                   "<key>sourceSize</key><string>{3,4}</string>",
                   {2, 1, 3, 2},
                   false,
                   {0, 1},
                   {3, 4}},
        FormatCase{"format2rotated",
                   2,
                   "<key>frame</key><string>{{4,0},{3,2}}</string><key>offset</key><string>{-1,0}</string>"
                   "<key>rotated</key><true/><key>sourceColorRect</key><string>{{0,1},{3,2}}</string>"
                   "<key>sourceSize</key><string>{5,2}</string>",
                   {4, 0, 3, 2},
                   true,
                   {-1, 0},
                   {5, 2}},
        FormatCase{"format3",
                   3,
                   "<key>spriteOffset</key><string>{1,1}</string><key>spriteSize</key><string>{2,2}</string>"
                   "<key>spriteSourceSize</key><string>{4,4}</string><key>textureRect</key>"
                   "<string>{{6,2},{2,2}}</string><key>textureRotated</key><false/>",
                   {6, 2, 2, 2},
                   false,
                   {1, 1},
                   {4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// One good frame among five bad ones. "short" lacks a size and "words" has no numbers. "outside"
// ends at x 7 + 4 = 11 in a picture 8 wide. "rotatedOutside" is marked as not rotated, so it
// reaches y 6 in a picture 4 high; turned, it would take 6 x 2 texels and fit. "notADict" is a
// string where a dictionary belongs.
TEST_F(SpriteFrameCacheTest, UnreadableFramesAreSkippedAndTheRestLoad) {
    std::string path = writeSheet(
        "mixed.plist", sheet("<key>good</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>"
                             "<key>short</key><dict><key>frame</key><string>{{0,0}}</string></dict>"
                             "<key>words</key><dict><key>frame</key><string>{{a,b},{c,d}}</string></dict>"
                             "<key>outside</key><dict><key>frame</key><string>{{7,0},{4,4}}</string></dict>"
                             "<key>rotatedOutside</key><dict><key>frame</key><string>{{0,0},{2,6}}</string>"
                             "<key>rotated</key><false/></dict>"
                             "<key>notADict</key><string>x</string>",
                             2));
    // Bad frames don't fail the sheet: the call still answers true as long as the rest can be
    // used.
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path));
    EXPECT_EQ(frames().getSpriteFrameCount(), 1u);
    EXPECT_TRUE(frames().hasSpriteFrame("good"));
    // Each dropped frame must be named in the log, or a broken sheet would be hard to trace.
    // Streaming `name` tells which one failed the check.
    for (const char* name : {"short", "words", "outside", "rotatedOutside", "notADict"}) {
        EXPECT_TRUE(logContains(std::string("frame '") + name + "' skipped")) << name;
    }
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsThePngBesideTheSheet) {
    std::string content =
        "<plist><dict><key>frames</key><dict><key>f</key><dict><key>frame</key>"
        "<string>{{0,0},{1,1}}</string></dict></dict></dict></plist>";
    // With no metadata the picture's name comes from the sheet's own, bare.plist giving bare.png.
    // The copy has to exist before the sheet is added, because adding it loads the texture.
    std::filesystem::copy_file(folder_ + "sheet.png", folder_ + "bare.png");
    ASSERT_TRUE(frames().addSpriteFramesWithFile(writeSheet("bare.plist", content)));
    EXPECT_EQ(frames().getSpriteFrameByName("f")->getTexture(),
              TextureCache::getInstance().getTextureForKey(folder_ + "bare.png"));
}

TEST_F(SpriteFrameCacheTest, MissingSheetOrTextureLoadsNothing) {
    EXPECT_FALSE(frames().addSpriteFramesWithFile(folder_ + "absent.plist"));
    EXPECT_TRUE(logContains("no sheet"));
    std::string path = writeSheet(
        "lost.plist",
        sheet("<key>f</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>", 2, "gone.png"));
    // The sheet itself is readable here and its frame is well formed; the missing picture alone
    // makes the load fail. The count below shows that no frame is registered without its texture.
    EXPECT_FALSE(frames().addSpriteFramesWithFile(path));
    EXPECT_TRUE(logContains("no texture 'gone.png'") || logContains("gone.png"));
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
    // A valid plist whose root is an array, so there is no dictionary to look for frames in.
    EXPECT_FALSE(frames().addSpriteFramesWithFile(writeSheet("junk.plist", "<plist><array/></plist>")));
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnce) {
    std::string path = writeSheet(
        "once.plist", sheet("<key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>", 2));
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path));
    // Replaces the file behind the cache's back: "a" is already loaded, and the disk now holds
    // only "b".
    writeSheet("once.plist",
               sheet("<key>b</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>", 2));
    // True here means the sheet is loaded, not that it was read again; the missing "b" proves that
    // the file was left alone.
    EXPECT_TRUE(frames().addSpriteFramesWithFile(path));
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded(path));
    EXPECT_FALSE(frames().hasSpriteFrame("b"));
    // Removing by file drops the frames and also the note that the file was loaded. Without the
    // second part the next add would answer true and bring nothing back.
    frames().removeSpriteFramesFromFile(path);
    EXPECT_FALSE(frames().hasSpriteFrame("a"));
    EXPECT_TRUE(frames().addSpriteFramesWithFile(path));
    EXPECT_TRUE(frames().hasSpriteFrame("b"));
}

TEST_F(SpriteFrameCacheTest, AliasesShareTheFrameAndGoWithIt) {
    std::string path = writeSheet(
        "alias.plist", sheet("<key>c</key><dict><key>aliases</key><array><string>c-alias</string></array>"
                             "<key>textureRect</key><string>{{0,0},{2,2}}</string></dict>"
                             "<key>d</key><dict><key>textureRect</key><string>{{2,0},{2,2}}</string></dict>",
                             3));
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path));
    // Both names must lead to the same object, not to two equal frames.
    EXPECT_EQ(frames().getSpriteFrameByName("c-alias"), frames().getSpriteFrameByName("c"));
    // A reference from outside the cache, which is what makes "d" count as used in the next call.
    RefPtr<SpriteFrame> held(frames().getSpriteFrameByName("d"));
    // The result counts names, not frame objects. Being listed under two names must not make "c"
    // look used.
    EXPECT_EQ(frames().removeUnusedSpriteFrames(), 2u);  // "c" under both its names
    EXPECT_FALSE(frames().hasSpriteFrame("c-alias"));
    EXPECT_TRUE(frames().hasSpriteFrame("d"));
}

TEST_F(SpriteFrameCacheTest, PurgeDropsUnusedFramesAndThenTheirTextures) {
    std::string path = writeSheet(
        "purge.plist", sheet("<key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>", 2));
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path));
    // A single purge has to empty both caches, so frames go before textures: a texture becomes
    // unused once the frames that show it are gone.
    Director::getInstance().purgeCachedData();
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
    // The sheet must be forgotten along with its frames, or adding it later would be skipped as
    // already loaded.
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded(path));
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingFrameNamesGiveNothing) {
    EXPECT_EQ(frames().getSpriteFrameByName("nope"), nullptr);
    // An unknown name gives no sprite at all rather than an empty one, so callers have to check
    // for null.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope"), nullptr);
    EXPECT_TRUE(logContains("no sprite frame 'nope'"));
}

TEST_F(SpriteFrameCacheTest, SheetFromAParsedDictionary) {
    auto parsed = PlistValue::parse(
        sheet("<key>x</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>", 2));
    ASSERT_TRUE(parsed);
    // The caller supplies the texture here, so the file name in the metadata is not needed. This
    // overload answers how many frames it added, not a bool, and without a texture it adds none.
    EXPECT_EQ(frames().addSpriteFramesWithDictionary(*parsed, solidTexture(4, 4, {})), 1u);
    EXPECT_EQ(frames().addSpriteFramesWithDictionary(*parsed, nullptr), 0u);
}

}  // namespace
}  // namespace eng::testing
