// Skeleton instances: world transforms, region placement, skins, setup pose, bounds and hit polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/BoundingBoxAttachment.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonBounds.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

using skeltest::loadFixture;
using skeltest::readSkeleton;

constexpr float kEps = 1e-4f;

struct WorldCase {
    const char* bone;
    float worldX, worldY, rotation, scaleX, scaleY;
};

TEST(Pose, WorldTransformsOfTheFixtureBones) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    // bone: (10, 20) turned 90°; man: 5 along bone's x axis (so up), stretched 2× along its own x.
    const WorldCase cases[] = {
        {"root", 0, 0, 0, 1, 1},
        {"bone", 10, 20, 90, 1, 1},
        {"man", 10, 25, 90, 2, 1},
        {"cargo01", -30, 0, 0, 1, 1},
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.bone);
        skel::Bone* bone = skeleton.findBone(c.bone);
        ASSERT_NE(bone, nullptr);
        EXPECT_NEAR(bone->worldX, c.worldX, kEps);
        EXPECT_NEAR(bone->worldY, c.worldY, kEps);
        EXPECT_NEAR(bone->worldRotation(), c.rotation, kEps);
        EXPECT_NEAR(bone->worldScaleX(), c.scaleX, kEps);
        EXPECT_NEAR(bone->worldScaleY(), c.scaleY, kEps);
    }
    skel::Bone& man = *skeleton.findBone("man");
    eng::Vec2 p = man.localToWorld({1, 1});  // x axis points up at length 2, y axis points left
    EXPECT_NEAR(p.x, 9, kEps);
    EXPECT_NEAR(p.y, 27, kEps);
    eng::Vec2 back = man.worldToLocal(p);
    EXPECT_NEAR(back.x, 1, kEps);
    EXPECT_NEAR(back.y, 1, kEps);
    EXPECT_EQ(skeleton.findBone("nobody"), nullptr);
}

TEST(Pose, SkeletonPositionScaleAndInheritanceModes) {
    auto loaded = readSkeleton(R"({"bones":[
        {"name":"root","rotation":90},
        {"name":"child","parent":"root","x":10,"scaleX":3},
        {"name":"fixed","parent":"child","x":1,"transform":"onlyTranslation"},
        {"name":"sheared","parent":"root","shearY":-90},
        {"name":"unscaled","parent":"child","transform":"noScale"}]})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    skeleton.x = 100;
    skeleton.scaleX = -1;  // mirrored
    skeleton.updateWorldTransform();
    skel::Bone& child = *skeleton.findBone("child");
    // root turned 90° then mirrored in x: its x axis still points up, its y axis now points right.
    EXPECT_NEAR(child.worldX, 100, kEps);
    EXPECT_NEAR(child.worldY, 10, kEps);
    EXPECT_NEAR(child.worldScaleX(), 3, kEps);
    // onlyTranslation: placed through the parents, but not turned or scaled by them.
    skel::Bone& fixed = *skeleton.findBone("fixed");
    EXPECT_NEAR(fixed.worldX, 100, kEps);
    EXPECT_NEAR(fixed.worldY, 13, kEps);
    EXPECT_NEAR(fixed.a, -1, kEps);  // only the mirroring applies
    EXPECT_NEAR(fixed.d, 1, kEps);
    // A shear of -90° on y lays the y axis onto the x axis.
    skel::Bone& sheared = *skeleton.findBone("sheared");
    EXPECT_NEAR(sheared.b, sheared.a, kEps);
    EXPECT_NEAR(sheared.d, sheared.c, kEps);
    // noScale: turned with the parents, at unit length.
    skel::Bone& unscaled = *skeleton.findBone("unscaled");
    EXPECT_NEAR(unscaled.worldScaleX(), 1, kEps);
    EXPECT_NEAR(unscaled.worldRotation(), child.worldRotation(), kEps);
}

// Corners of a region attachment in bone space: bottom-left, top-left, top-right, bottom-right.
std::vector<float> corners(const skel::RegionAttachment& region) {
    return std::vector<float>(region.offset(), region.offset() + 8);
}

TEST(Pose, RegionCornersAndTheVerticalFlipOfANegativeOriginalHeight) {
    const char* kFlipped =
        "\n_slotTextureKey_\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\ntqattachment\n"
        "  rotate: false\n  xy: 0, 0\n  size: 128.000000, 64.000000\n  orig: 128.000000, -64.000000\n"
        "  offset: 0, -64.000000\n  index: -1\n";
    const char* kUpright =
        "\n_slotTextureKey_\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\ntqattachment\n"
        "  rotate: false\n  xy: 0, 0\n  size: 128.000000, 64.000000\n  orig: 128.000000, 64.000000\n"
        "  offset: 0, 0\n  index: -1\n";
    auto make = [](const char* text, std::unique_ptr<skel::Atlas>& atlas) {
        atlas = skel::Atlas::parse(text, "",
                                   {skel::TextureHooks{[](const skel::AtlasPage&) {
                                                           static int texture;
                                                           return skel::PageTexture{&texture, 128, 64};
                                                       },
                                                       nullptr}});
        skel::AtlasAttachmentLoader loader(*atlas);
        std::string error;
        auto region = loader.newRegionAttachment(nullptr, "tqattachment", "tqattachment", error);
        region->x = 3;
        region->width = 128;
        region->height = 64;
        region->updateOffset();
        return region;
    };
    std::unique_ptr<skel::Atlas> a, b;
    auto upright = make(kUpright, a);
    auto flipped = make(kFlipped, b);
    EXPECT_EQ(corners(*upright), (std::vector<float>{-61, -32, -61, 32, 67, 32, 67, -32}));
    EXPECT_EQ(corners(*flipped), (std::vector<float>{-61, 32, -61, -32, 67, -32, 67, 32}));
    // Same texture coordinates per corner, so the picture shows upside down.
    float uvUp[8], uvFlip[8];
    upright->computeUVs(uvUp);
    flipped->computeUVs(uvFlip);
    EXPECT_EQ(std::vector<float>(uvUp, uvUp + 8), (std::vector<float>{0, 1, 0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(std::vector<float>(uvFlip, uvFlip + 8), std::vector<float>(uvUp, uvUp + 8));
}

TEST(Pose, RegionOnABoneAndARotatedAtlasRegion) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skel::Slot& box = *skeleton.findSlot("box");
    const auto& region = *static_cast<const skel::RegionAttachment*>(box.attachment());
    float world[8];
    region.computeWorldVertices(box.bone(), world);
    // A 32×32 square centred on the bone at (10, 20), turned 90°: its bottom-left corner lies at
    // bottom-right.
    const float expected[8] = {26, 4, -6, 4, -6, 36, 26, 36};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(world[i], expected[i], kEps) << i;

    // The hat region lies turned counter-clockwise on the page: the picture's bottom-left is the rectangle's
    // bottom-right, its top-left the rectangle's bottom-left.
    const auto& hat = *static_cast<const skel::RegionAttachment*>(skeleton.findSlot("hat")->attachment());
    float uvs[8];
    hat.computeUVs(uvs);
    const float hatUVs[8] = {0.875f, 0.25f, 0.5f, 0.25f, 0.5f, 0, 0.875f, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(uvs[i], hatUVs[i]) << i;
}

TEST(Pose, SkinsFallBackToTheDefaultSkin) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    int hatSlot = skeleton.findSlotIndex("hat"), boxSlot = skeleton.findSlotIndex("box");
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->name(), "hat");

    ASSERT_TRUE(skeleton.setSkin("yifu"));
    EXPECT_EQ(skeleton.skin()->name(), "yifu");
    // The hat placeholder now shows the costume's picture; the box has none in the costume and keeps its own.
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->name(), "yifuHat");
    EXPECT_EQ(skeleton.getAttachment(hatSlot, "hat")->name(), "yifuHat");
    EXPECT_EQ(skeleton.getAttachment(boxSlot, "box")->name(), "box");
    EXPECT_EQ(skeleton.getAttachment("box", "boxHit")->type(), skel::AttachmentType::BoundingBox);
    EXPECT_EQ(skeleton.getAttachment("box", "nothing"), nullptr);

    EXPECT_FALSE(skeleton.setSkin("pirate"));
    EXPECT_EQ(skeleton.skin()->name(), "yifu");
    skeleton.setSkin(loaded.data->defaultSkin);
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->name(), "hat");
    skeleton.setSkin(nullptr);
    EXPECT_EQ(skeleton.skin(), nullptr);
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->name(), "hat");

    // With no skin before, the setup attachments come from the new skin where it has them.
    skel::Skeleton fresh(*loaded.data);
    fresh.setSkin("yifu");
    EXPECT_EQ(fresh.findSlot("hat")->attachment()->name(), "yifuHat");
    fresh.setSlotsToSetupPose();
    EXPECT_EQ(fresh.findSlot("hat")->attachment()->name(), "yifuHat");
}

TEST(Pose, SetAttachmentAndSetupPose) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    EXPECT_TRUE(skeleton.setAttachment("box", "boxHit"));
    EXPECT_EQ(skeleton.findSlot("box")->attachment()->name(), "boxHit");
    EXPECT_FALSE(skeleton.setAttachment("box", "missing"));
    EXPECT_FALSE(skeleton.setAttachment("nobody", "box"));
    EXPECT_EQ(skeleton.findSlot("box")->attachment()->name(), "boxHit");
    EXPECT_TRUE(skeleton.setAttachment("hat", ""));
    EXPECT_EQ(skeleton.findSlot("hat")->attachment(), nullptr);

    skeleton.findSlot("box")->color.a = 0.25f;
    std::swap(skeleton.drawOrder()[0], skeleton.drawOrder()[2]);
    skeleton.findBone("bone")->rotation = 10;
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.findSlot("box")->attachment()->name(), "box");
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->name(), "hat");
    EXPECT_FLOAT_EQ(skeleton.findSlot("box")->color.a, 1);
    EXPECT_EQ(skeleton.drawOrder()[0], skeleton.findSlot("box"));
    EXPECT_FLOAT_EQ(skeleton.findBone("bone")->rotation, 10);  // bones are left alone
    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.findBone("bone")->rotation, 90);
}

TEST(Pose, BoundsCoverEveryRegionAndMeshVertex) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skeleton.setAttachment("hat", "");
    auto box = skeleton.bounds();
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->origin.x, -6, kEps);
    EXPECT_NEAR(box->origin.y, 4, kEps);
    EXPECT_NEAR(box->size.width, 32, kEps);
    EXPECT_NEAR(box->size.height, 32, kEps);

    skeleton.setAttachment("box", "");
    EXPECT_FALSE(skeleton.bounds().has_value());  // bounding boxes are not pictures
}

TEST(Pose, BoundingBoxPolygonsAndPointInPolygon) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonBounds bounds;
    bounds.update(skeleton);
    ASSERT_EQ(bounds.count(), 1);
    const std::vector<float>* triangle = bounds.polygonForSlot(skeleton, "hit");
    ASSERT_NE(triangle, nullptr);
    skeltest::expectNear(*triangle, {0, 0, 40, 0, 0, 40});
    EXPECT_EQ(bounds.polygonForSlot(skeleton, "box"), nullptr);  // shows a region

    const struct {
        float x, y;
        bool inside;
    } points[] = {{5, 5, true},   {19, 19, true}, {21, 21, false},
                  {-1, 5, false}, {5, -1, false}, {39, 0.5f, true}};
    for (const auto& p : points) {
        EXPECT_EQ(skel::SkeletonBounds::polygonContainsPoint(*triangle, p.x, p.y), p.inside)
            << p.x << "," << p.y;
        EXPECT_EQ(bounds.containsPoint(p.x, p.y) != nullptr, p.inside) << p.x << "," << p.y;
    }
    EXPECT_TRUE(bounds.aabbContainsPoint(30, 30));

    // The box's polygon follows its bone (turned 90° at (10, 20)).
    skeleton.setAttachment("box", "boxHit");
    bounds.update(skeleton);
    ASSERT_EQ(bounds.count(), 2);
    const std::vector<float>* square = bounds.polygonForSlot(skeleton, "box");
    ASSERT_NE(square, nullptr);
    EXPECT_NEAR((*square)[0], 26, kEps);
    EXPECT_NEAR((*square)[1], 4, kEps);
    EXPECT_EQ(bounds.containsPoint(10, 30)->name(), "boxHit");
    EXPECT_EQ(bounds.containsPoint(100, 100), nullptr);
    EXPECT_NEAR(bounds.aabb().getMaxY(), 40, kEps);
}

TEST(Pose, WeightedMeshFollowsItsBonesAndDeform) {
    auto loaded = loadFixture("mesh.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skel::Slot& cloth = *skeleton.findSlot("cloth");
    const auto& mesh = *static_cast<const skel::MeshAttachment*>(cloth.attachment());
    ASSERT_TRUE(mesh.weighted());
    std::vector<float> world(6);
    mesh.computeWorldVertices(cloth, world.data());
    skeltest::expectNear(world, {-10, 0, 0, 0, 10, 10});

    skeleton.findBone("right")->y = 4;
    skeleton.updateWorldTransform();
    mesh.computeWorldVertices(cloth, world.data());
    skeltest::expectNear(world, {-10, 0, 0, 2, 10, 14});  // the shared vertex moves half as far

    loaded.data->findAnimation("flutter")->apply(skeleton, 0, 1, false, nullptr);
    mesh.computeWorldVertices(cloth, world.data());
    EXPECT_NEAR(world[3], 2 + 3, kEps);  // the key moves the right-hand influence up 6, at half weight

    // Mesh texture coordinates land inside the region "box" (the top-left quarter of the page).
    std::vector<float> uvs(6);
    mesh.computeUVs(uvs.data());
    EXPECT_EQ(uvs, (std::vector<float>{0, 0.5f, 0.5f, 0.5f, 0, 0}));
}

}  // namespace
