// Slots of skeleton nodes: opacity and fades over time, pictures shown in slots (their atlas text, placement
// and lifetime), and painting into an attachment's region of its page.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "kit/TQSkeletonSlotPicture.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/scene/Scene.h"
#include "platform/skeleton/RegionAttachment.h"
#include "tests/kit/TQSkeletonFixture.h"

namespace {

using mivel::test::filled;
using mivel::test::skeletonFixture;

class SkeletonSlots : public mivel::test::SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        node = createBox();
        ASSERT_NE(node, nullptr);
    }
    const skel::RegionAttachment* regionIn(const std::string& slot) {
        const skel::Attachment* a = node->findSlot(slot)->attachment();
        return a && a->type() == skel::AttachmentType::Region ? static_cast<const skel::RegionAttachment*>(a)
                                                              : nullptr;
    }
    float alpha(const std::string& slot) { return node->findSlot(slot)->color.a; }

    TQSkeletonAnimation* node = nullptr;
};

// ---- opacity and fades ----

TEST_F(SkeletonSlots, OpacityIsStoredAsAlpha) {
    node->setSlotOpacity("box", 51);
    EXPECT_FLOAT_EQ(alpha("box"), 0.2f);
    EXPECT_EQ(node->getSlotOpacity("box"), 51);
    node->findSlot("hat")->color.a = 0.5f;
    EXPECT_EQ(node->getSlotOpacity("hat"), 127);  // truncated, not rounded
    EXPECT_EQ(node->getSlotOpacity("missing"), 255);
    node->setSlotOpacity("missing", 0);
}

TEST_F(SkeletonSlots, FadeOutReachesZeroAndEnds) {
    node->slotFadeTo("box", 0.5f, 0);
    node->update(0.25f);
    EXPECT_NEAR(alpha("box"), 0.5f, 1e-5);
    node->update(0.3f);
    EXPECT_FLOAT_EQ(alpha("box"), 0);
    // Nothing fades any more: a new opacity stays.
    node->setSlotOpacity("box", 255);
    node->update(0.3f);
    EXPECT_FLOAT_EQ(alpha("box"), 1);
}

TEST_F(SkeletonSlots, FadesThatDoNothing) {
    struct Case {
        const char* why;
        const char* slot;
        float duration;
        int opacity;
    } cases[] = {
        {"zero duration", "box", 0, 0},
        {"negative duration", "box", -1, 0},
        {"already there", "box", 1, 255},
        {"no such slot", "missing", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        node->setSlotOpacity("box", 255);
        node->slotFadeTo(c.slot, c.duration, c.opacity);
        // A fade, had one been added, would pull the opacity back towards its target.
        node->setSlotOpacity("box", 100);
        node->update(0.5f);
        EXPECT_EQ(node->getSlotOpacity("box"), 100);
    }
}

TEST_F(SkeletonSlots, FadesMoveOnlyWithRealTimeAndCanBeStopped) {
    node->setSlotOpacity("box", 0);
    node->slotFadeIn("box", 1);
    node->setTimeScale(-1);
    node->update(0);
    node->update(-0.5f);
    EXPECT_FLOAT_EQ(alpha("box"), 0);
    node->update(0.5f);  // a reversed time scale does not reverse a fade
    EXPECT_NEAR(alpha("box"), 0.5f, 1e-5);

    // A new fade of the slot replaces the running one.
    node->slotFadeOut("box", 0.5f);
    node->update(0.25f);
    EXPECT_NEAR(alpha("box"), 0.25f, 1e-5);

    node->stopSlotFadeTo("box");
    node->update(0.25f);
    EXPECT_NEAR(alpha("box"), 0.25f, 1e-5);

    node->slotFadeIn("box", 1);
    node->slotFadeIn("hat", 1);
    node->clearSlotFadeTo();
    node->update(0.5f);
    EXPECT_NEAR(alpha("box"), 0.25f, 1e-5);
}

// ---- the replacement atlas ----

TEST(SkeletonSlotPictureText, UnflippedAndFlippedPictures) {
    EXPECT_EQ(TQSkeletonSlotPicture::atlasText("pic.png", "RGBA8888", {128, 64}, false),
              "\n"
              "pic.png\n"
              "format: RGBA8888\n"
              "filter: Linear,Linear\n"
              "repeat: none\n"
              "tqattachment\n"
              "  rotate: false\n"
              "  xy: 0, 0\n"
              "  size: 128.000000, 64.000000\n"
              "  orig: 128.000000, 64.000000\n"
              "  offset: 0, 0\n"
              "  index: -1\n");
    EXPECT_EQ(TQSkeletonSlotPicture::atlasText("_slotTextureKey_", "RGB565", {128, 64}, true),
              "\n"
              "_slotTextureKey_\n"
              "format: RGB565\n"
              "filter: Linear,Linear\n"
              "repeat: none\n"
              "tqattachment\n"
              "  rotate: false\n"
              "  xy: 0, 0\n"
              "  size: 128.000000, 64.000000\n"
              "  orig: 128.000000, -64.000000\n"
              "  offset: 0, -64.000000\n"
              "  index: -1\n");
}

// ---- pictures shown in slots ----

TEST_F(SkeletonSlots, AFlippedPictureIsDrawnUpsideDownInTheSetupPlace) {
    eng::RefPtr<eng::Texture2D> texture(
        eng::Texture2D::createWithPixels(128, 64, filled(128, 64, 1, 2, 3, 255), true));
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        ASSERT_TRUE(node->setSlotTexture("box", texture.get(), flipped));
        const skel::RegionAttachment* picture = regionIn("box");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name(), "tqattachment");
        EXPECT_EQ(picture->path, "tqattachment");
        ASSERT_NE(picture->region, nullptr);
        EXPECT_EQ(picture->region->page->texture(), texture.get());
        EXPECT_FLOAT_EQ(picture->region->originalHeight, flipped ? -64 : 64);
        EXPECT_FLOAT_EQ(picture->region->offsetY, flipped ? -64 : 0);
        // Placed like the setup "box" (32 x 32 on its bone): the bottom-left corner goes to the top when
        // flipped.
        EXPECT_FLOAT_EQ(picture->width, 32);
        EXPECT_NEAR(picture->offset()[1], flipped ? 16 : -16, 1e-4);
        EXPECT_NEAR(picture->offset()[3], flipped ? -16 : 16, 1e-4);
    }
    // The registered name was only needed while the atlas was read.
    EXPECT_EQ(tq::_getSlotAttachmentTexture(TQSkeletonAnimation::kSlotTextureKey), nullptr);
}

TEST_F(SkeletonSlots, PicturesFromFilesGoThroughTheTextureCache) {
    eng::Image image;
    ASSERT_TRUE(image.initWithRgba(filled(8, 4, 200, 0, 0, 255), 8, 4));
    std::string file = harness->writablePath() + "pic.png";
    ASSERT_TRUE(image.saveToFile(file));
    ASSERT_TRUE(node->setSlotTexture("box", file));
    EXPECT_EQ(regionIn("box")->region->page->width(), 8);

    const skel::Attachment* before = node->findSlot("box")->attachment();
    EXPECT_FALSE(node->setSlotTexture("box", harness->writablePath() + "none.png"));
    EXPECT_FALSE(node->setSlotTexture("missing", file));
    EXPECT_EQ(node->findSlot("box")->attachment(), before);
}

// A slot with no setup attachment takes its placement from what it shows, which may be the node's own
// picture.
const char* kPictureSkeleton = R"({
"skeleton": { "spine": "3.8.99" },
"bones": [ { "name": "root" } ],
"slots": [ { "name": "pic", "bone": "root" } ],
"skins": [ { "name": "default", "attachments": { "pic": {
    "frame": { "path": "box", "x": 3, "y": 4, "rotation": 30, "width": 20, "height": 10 },
    "other": { "path": "box", "width": 8, "height": 8 }
} } } ]
})";

class SkeletonSlotPictures : public SkeletonSlots {
protected:
    void SetUp() override {
        SkeletonSlots::SetUp();
        atlas = skel::Atlas::loadFile(skeletonFixture("box.atlas"), tq::skeletonTextureHooks());
        ASSERT_NE(atlas, nullptr);
        std::string file = harness->writablePath() + "picture.json";
        std::ofstream(file) << kPictureSkeleton;
        node = TQSkeletonAnimation::createWithFile(file, atlas.get(), 1);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isOwnsSkeletonData());
        baseline = skel::Atlas::liveCount();
    }
    void TearDown() override {
        harness->step();  // frees the node before the atlas it reads from
        SkeletonSlots::TearDown();
    }

    std::unique_ptr<skel::Atlas> atlas;
    int baseline = 0;
};

TEST_F(SkeletonSlotPictures, NothingIsMadeWithoutAPlacement) {
    EXPECT_FALSE(node->setSlotTexture("pic", page));
    EXPECT_EQ(node->findSlot("pic")->attachment(), nullptr);
    EXPECT_EQ(skel::Atlas::liveCount(), baseline);
}

TEST_F(SkeletonSlotPictures, OnePicturePerSlotWhateverTheSlotShows) {
    ASSERT_TRUE(node->setAttachment("pic", "frame"));
    ASSERT_TRUE(node->setSlotTexture("pic", page));
    EXPECT_EQ(skel::Atlas::liveCount(), baseline + 1);

    // Again, placed like the picture it replaces (the slot's only placement).
    ASSERT_TRUE(node->setSlotTexture("pic", page, true));
    const skel::RegionAttachment* picture = regionIn("pic");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), "tqattachment");
    EXPECT_FLOAT_EQ(picture->x, 3);
    EXPECT_FLOAT_EQ(picture->y, 4);
    EXPECT_FLOAT_EQ(picture->rotation, 30);
    EXPECT_FLOAT_EQ(picture->width, 20);
    EXPECT_FLOAT_EQ(picture->height, 10);
    EXPECT_EQ(skel::Atlas::liveCount(), baseline + 1);

    // The slot moved on to another attachment: the next picture still replaces the old one.
    ASSERT_TRUE(node->setAttachment("pic", "other"));
    ASSERT_TRUE(node->setSlotTexture("pic", page));
    EXPECT_FLOAT_EQ(regionIn("pic")->width, 8);
    EXPECT_EQ(skel::Atlas::liveCount(), baseline + 1);

    node->clearSlotTexture("pic");
    EXPECT_EQ(node->findSlot("pic")->attachment(), nullptr);
    EXPECT_EQ(skel::Atlas::liveCount(), baseline);
}

TEST_F(SkeletonSlotPictures, TheNodeFreesItsPicturesAndReleasesTheirTextures) {
    ASSERT_TRUE(node->setAttachment("pic", "frame"));
    unsigned references = page->getReferenceCount();
    ASSERT_TRUE(node->setSlotTexture("pic", page));
    EXPECT_EQ(page->getReferenceCount(), references + 1);
    harness->step();  // the node was only in the pool
    EXPECT_EQ(skel::Atlas::liveCount(), baseline);
    EXPECT_EQ(page->getReferenceCount(), references);
}

// ---- painting into attachment regions ----

TEST_F(SkeletonSlots, PaintingReplacesExactlyTheRegionOfThePage) {
    auto pixelAt = [this](int x, int y) {
        const uint8_t* p = page->getPixels().data() + (size_t(y) * 64 + size_t(x)) * 4;
        return std::vector<uint8_t>(p, p + 4);
    };
    eng::Image red;
    ASSERT_TRUE(red.initWithRgba(filled(32, 32, 255, 0, 0, 128), 32, 32));
    eng::Image small;
    ASSERT_TRUE(small.initWithRgba(filled(16, 16, 255, 0, 0, 255), 16, 16));

    struct Case {
        const char* why;
        const char* slot;
        const char* attachment;
        const eng::Image* image;
        bool painted;
    } cases[] = {
        {"another size", "box", "", &small, false},  {"a rotated region", "hat", "", &red, false},
        {"a bounding box", "hit", "", &red, false},  {"no such slot", "missing", "", &red, false},
        {"the shown region", "box", "", &red, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(node->setSlotAttachmentTexture(c.slot, c.attachment, c.image), c.painted);
    }
    // Premultiplied like the page; the rest of the page is untouched.
    EXPECT_EQ(pixelAt(0, 0), (std::vector<uint8_t>{128, 0, 0, 128}));
    EXPECT_EQ(pixelAt(31, 31), (std::vector<uint8_t>{128, 0, 0, 128}));
    EXPECT_EQ(pixelAt(32, 0), (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(0, 32), (std::vector<uint8_t>{10, 20, 30, 255}));

    // Without a picture the region is cleared; an attachment named but not shown is found in the skin.
    node->setAttachment("box", "");
    ASSERT_TRUE(node->setSlotAttachmentTexture("box", "box", nullptr));
    EXPECT_EQ(pixelAt(5, 5), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Nothing named and nothing shown: the setup attachment.
    ASSERT_TRUE(node->setSlotAttachmentTexture("box", "", &red));
    EXPECT_EQ(pixelAt(5, 5), (std::vector<uint8_t>{128, 0, 0, 128}));

    EXPECT_FALSE(node->setSlotAttachmentTexture("box", "", harness->writablePath() + "none.png"));
}

}  // namespace
