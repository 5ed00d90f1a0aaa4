// The skeleton JSON reader: what it reads from 3.8 and older 3.x files, and what it refuses.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/EventTimeline.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SlotTimelines.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

using skeltest::loadFixture;
using skeltest::readSkeleton;

// Returns the animation's first event timeline, or null when it has none, so callers assert on the
// result before using it. The type tag is checked before the downcast, which is what makes the
// static_cast valid. The animation keeps ownership, so the pointer must not outlive the loaded
// data.
const skel::EventTimeline* eventTimeline(const skel::Animation& animation) {
    for (const auto& t : animation.timelines()) {
        if (t->type() == skel::TimelineType::Event) return static_cast<const skel::EventTimeline*>(t.get());
    }
    return nullptr;
}

TEST(SkeletonJson, ReadsBonesSlotsSkinsEventsAndAnimations) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    // A reference into loaded, which owns the data and the atlas it points into, so loaded has to
    // stay in scope for the whole test.
    const skel::SkeletonData& data = *loaded.data;
    EXPECT_EQ(data.version, "3.8.99");
    EXPECT_FLOAT_EQ(data.width, 32);

    ASSERT_EQ(data.bones.size(), 4u);
    const skel::BoneData* man = data.findBone("man");
    ASSERT_NE(man, nullptr);
    // Compared by address, not by name: a parent link has to lead to the very BoneData object that
    // findBone returns, not to an equal copy.
    EXPECT_EQ(man->parent, data.findBone("bone"));
    EXPECT_FLOAT_EQ(man->x, 5);
    EXPECT_FLOAT_EQ(man->scaleX, 2);
    EXPECT_FLOAT_EQ(man->scaleY, 1);
    EXPECT_EQ(data.findBone("root")->parent, nullptr);

    const skel::SlotData* hat = data.findSlot("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->bone, man);
    EXPECT_EQ(hat->attachmentName, "hat");
    EXPECT_EQ(hat->blendMode, skel::BlendMode::Additive);
    // The alpha byte 128 becomes 128 / 255, about 0.502, so the check allows for rounding.
    EXPECT_NEAR(hat->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(data.findSlot("box")->color.a, 1);

    ASSERT_EQ(data.skins.size(), 2u);
    ASSERT_NE(data.defaultSkin, nullptr);
    EXPECT_EQ(data.defaultSkin->name(), "default");
    // Three different names meet here: the skin is searched by slot index and placeholder name
    // "hat", the attachment found is called "yifuHat", and its path names the region "box". Mixing
    // up any two of them makes one of these checks fail.
    const auto* yifuHat = data.findSkin("yifu")->getAttachment(hat->index, "hat");
    ASSERT_NE(yifuHat, nullptr);
    EXPECT_EQ(yifuHat->name(), "yifuHat");
    EXPECT_EQ(static_cast<const skel::RegionAttachment*>(yifuHat)->path, "box");
    const auto* hitArea = data.defaultSkin->getAttachment(data.findSlotIndex("hit"), "hitArea");
    ASSERT_NE(hitArea, nullptr);
    EXPECT_EQ(hitArea->type(), skel::AttachmentType::BoundingBox);

    const skel::EventData* hit = data.findEvent("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->intValue, 3);
    EXPECT_EQ(hit->stringValue, "default");

    // A duration of 0, as for aniTurn, is a valid result. A missing animation shows up as a null
    // pointer instead, which is asserted separately for each name.
    const std::pair<const char*, float> durations[] = {
        {"aniIdle", 1}, {"aniTurn", 0}, {"aniOnce", 0.5f}, {"aniSteps", 1}, {"aniSwap", 1}};
    for (const auto& [name, duration] : durations) {
        const skel::Animation* animation = data.findAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_FLOAT_EQ(animation->duration(), duration) << name;
    }
    // Event keys carry their own values over the event's declared ones.
    const skel::EventTimeline* events = eventTimeline(*data.findAnimation("aniOnce"));
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->frameCount(), 1);
    EXPECT_FLOAT_EQ(events->times()[0], 0.25f);
    EXPECT_EQ(events->events()[0].data, hit);
    EXPECT_EQ(events->events()[0].stringValue, "x");
    // This 3 equals the event's declared value, while the string "x" differs from the declared
    // "default", so it is the string that shows a key overriding its event.
    EXPECT_EQ(events->events()[0].intValue, 3);
}

TEST(SkeletonJson, ReadsOlderFilesWithSkinObjectsCurveArraysAndFfd) {
    auto loaded = loadFixture("legacy.json");
    ASSERT_NE(loaded.data, nullptr);
    const skel::SkeletonData& data = *loaded.data;
    EXPECT_EQ(data.findBone("arm")->transformMode, skel::TransformMode::NoRotationOrReflection);
    ASSERT_NE(data.defaultSkin, nullptr);
    const auto* arm = static_cast<const skel::MeshAttachment*>(data.defaultSkin->getAttachment(0, "arm"));
    const auto* linked =
        static_cast<const skel::MeshAttachment*>(data.findSkin("long")->getAttachment(0, "arm"));
    // Casting a null pointer leaves it null, so checking after the casts still catches a missing
    // attachment.
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(linked, nullptr);
    // A linked mesh takes its triangles from its parent but keeps a region of its own, here "hat".
    // It also reports the parent, not itself, as its deform attachment.
    EXPECT_EQ(linked->parentMesh(), arm);
    EXPECT_EQ(linked->triangles, arm->triangles);
    EXPECT_EQ(linked->region, loaded.atlas->findRegion("hat"));
    EXPECT_EQ(linked->deformAttachment(), arm);

    const skel::Animation* wave = data.findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    // The curve checks sit inside a branch that would be skipped if no rotate timeline had been
    // read. These flags make the test fail in that case instead of passing with nothing checked.
    bool sawCurve = false, sawDeform = false;
    for (const auto& t : wave->timelines()) {
        if (t->type() == skel::TimelineType::Rotate) {
            const auto& curve = static_cast<const skel::RotateTimeline&>(*t).curve(0);
            EXPECT_EQ(curve.kind, skel::Curve::Kind::Bezier);
            EXPECT_FLOAT_EQ(curve.cx2, 0.75f);
            sawCurve = true;
        }
        sawDeform = sawDeform || t->type() == skel::TimelineType::Deform;
    }
    EXPECT_TRUE(sawCurve);
    EXPECT_TRUE(sawDeform);
}

// With a scale of 2, lengths double: bone x 3 becomes 6, width 32 becomes 64 and attachment x 1
// becomes 2. The rotation is an angle and stays at 30.
TEST(SkeletonJson, ScaleAppliesToPositionsAndSizes) {
    auto loaded = readSkeleton(R"({"bones":[{"name":"root","x":3,"rotation":30}],
        "slots":[{"name":"s","bone":"root","attachment":"box"}],
        "skins":[{"name":"default","attachments":{"s":{"box":{"width":32,"height":16,"x":1}}}}]})",
                               2);
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    EXPECT_FLOAT_EQ(loaded.data->bones[0]->x, 6);
    EXPECT_FLOAT_EQ(loaded.data->bones[0]->rotation, 30);
    const auto* box =
        static_cast<const skel::RegionAttachment*>(loaded.data->defaultSkin->getAttachment(0, "box"));
    EXPECT_FLOAT_EQ(box->width, 64);
    EXPECT_FLOAT_EQ(box->x, 2);
}

TEST(SkeletonJson, SkipsWhatItDoesNotKnowWithOneLogLinePerFile) {
    // The log outlives a single test, so lines left by earlier ones would distort the count below.
    eng::clearLogLines();
    // Two hologram attachments sit on the same slot so that a repeated unknown type can be told
    // apart from a repeated log line. The default skin, the rotate keys and the attachment keys
    // are mixed in with unknown entries to show that skipping one entry does not lose its
    // neighbours.
    auto loaded = readSkeleton(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"s","bone":"root","blend":"glow","attachment":"h"},{"name":"t","bone":"root"}],
        "skins":[{"name":"default","attachments":{"s":{"h":{"type":"hologram"},"h2":{"type":"hologram"}},
                                                  "t":{"box":{}}}}],
        "animations":{"a":{"wobble":{},"bones":{"root":{"spin":[{"time":0}],"rotate":[{"angle":5}]}},
            "slots":{"s":{"glitter":[{"time":0}],"attachment":[{"name":"h2"}]}},
            "deform":{"default":{"s":{"h":[{"vertices":[1,2]}]}}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    // A skipped attachment leaves no placeholder object in the skin, so looking it up gives null.
    EXPECT_EQ(loaded.data->defaultSkin->getAttachment(0, "h"), nullptr);
    EXPECT_EQ(loaded.data->slots[0]->blendMode, skel::BlendMode::Normal);
    int hologramLines = 0;
    for (const auto& line : eng::logLines())
        hologramLines += line.message.find("unknown attachment type hologram") != std::string::npos;
    // Two attachments have this type, yet one line is expected: the message is reported once per
    // file, not once per occurrence.
    EXPECT_EQ(hologramLines, 1);
    for (const char* text :
         {"unknown blend mode glow", "unknown timeline group wobble", "unknown bone timeline spin",
          "unknown slot timeline glitter", "deform keys for an attachment that was not read (h)"})
        EXPECT_TRUE(eng::logContains(text, "skeleton")) << text;
    // What was read still plays, and the slot keyed to the skipped attachment shows nothing.
    const skel::Animation* a = loaded.data->findAnimation("a");
    ASSERT_NE(a, nullptr);
    // Just the rotate and attachment timelines remain. The wobble, spin, glitter and deform
    // entries must not leave empty timelines behind.
    ASSERT_EQ(a->timelines().size(), 2u);
    skel::Skeleton skeleton(*loaded.data);
    // Neither remaining key states a time, so both count as time 0 and take effect here. The
    // rotation is the setup value 0 plus the key's 5.
    a->apply(skeleton, 0, 0, false, nullptr);
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 5);
    EXPECT_EQ(skeleton.slots()[0].attachment(), nullptr);
}

struct BadInput {
    const char* name;
    const char* json;
    // Has to occur within both the reader's error and a log line; it need not be the whole
    // message.
    const char* problem;
};

TEST(SkeletonJson, RefusesBadInputWithAnErrorText) {
    // Some cases depend on their numbers. Six uv values make three vertices, so the valid triangle
    // indices are 0 to 2 and 3 is refused. With vertexCount 1, two numbers would be a plain
    // position; the five in [1,5,0,0,1] are read as weighted: one influence, bone 5, position (0,
    // 0), weight 1, and bone 5 does not exist beside a lone root. An attachment without a type,
    // such as ghost, is read as a region named after its key.
    const BadInput cases[] = {
        {"another major version", R"({"skeleton":{"spine":"4.0.64"},"bones":[{"name":"root"}]})",
         "unsupported skeleton version 4.0.64"},
        {"truncated file", R"({"bones":[{"name":"root"},{"name":"arm","par)", "malformed JSON"},
        {"not an object", R"([1, 2])", "not a JSON object"},
        {"missing parent bone", R"({"bones":[{"name":"arm","parent":"torso"}]})",
         "parent bone not found: torso"},
        {"slot on a missing bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"leg"}]})",
         "slot bone not found: leg"},
        {"region missing from the atlas",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
            "skins":[{"name":"default","attachments":{"s":{"ghost":{}}}}]})",
         "region not found in atlas: ghost"},
        {"skin names a missing slot",
         R"({"bones":[{"name":"root"}],"skins":[{"name":"default","attachments":{"nope":{}}}]})",
         "skin slot not found: nope"},
        {"timeline on a missing bone",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"tail":{"rotate":[{"angle":1}]}}}}})",
         "animated bone not found: tail"},
        {"timeline on a missing slot",
         R"({"bones":[{"name":"root"}],
            "animations":{"a":{"slots":{"eye":{"color":[{"color":"ffffffff"}]}}}}})",
         "animated slot not found: eye"},
        {"unknown event", R"({"bones":[{"name":"root"}],"animations":{"a":{"events":[{"name":"boom"}]}}})",
         "event not found: boom"},
        {"keys out of time order",
         R"({"bones":[{"name":"root"}],
            "animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "keys out of time order"},
        {"triangle index past the vertices",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":[{"name":"default",
            "attachments":{"s":{"m":{"type":"mesh","path":"box","uvs":[0,0,1,0,1,1],"triangles":[0,1,3],
            "vertices":[0,0,1,0,1,1]}}}}]})",
         "triangle index out of range"},
        {"weighted vertex on a missing bone",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":[{"name":"default",
            "attachments":{"s":{"b":{"type":"boundingbox","vertexCount":1,"vertices":[1,5,0,0,1]}}}}]})",
         "weighted vertex bone out of range"},
        {"draw order on a missing slot",
         R"({"bones":[{"name":"root"}],
            "animations":{"a":{"drawOrder":[{"offsets":[{"slot":"x","offset":1}]}]}}})",
         "draw order slot not found: x"},
        {"linked mesh without its parent",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":[{"name":"default",
            "attachments":{"s":{"l":{"type":"linkedmesh","path":"box","parent":"gone"}}}}]})",
         "linked mesh parent not found: gone"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message logged by an earlier case cannot satisfy the
        // log check.
        eng::clearLogLines();
        auto loaded = readSkeleton(c.json);
        EXPECT_EQ(loaded.data, nullptr);
        // Null data alone would not prove the right refusal, since a failed atlas load also leaves
        // it null. The text ties the failure to the intended problem.
        EXPECT_NE(loaded.error.find(c.problem), std::string::npos) << loaded.error;
        EXPECT_TRUE(eng::logContains(c.problem, "skeleton"));
    }
}

TEST(SkeletonJson, MissingFileIsAnError) {
    // Uses loadAtlas and its own reader because loadFixture records a test failure when the data
    // cannot be read, which is the expected outcome here.
    auto loaded = skeltest::loadAtlas();
    skel::SkeletonJson reader(*loaded.loader);
    EXPECT_EQ(reader.readFile(skeltest::fixturePath("absent.json")), nullptr);
    // The error has to name the file, so that a failed load can be traced to its path.
    EXPECT_NE(reader.error().find("absent.json"), std::string::npos);
}

}  // namespace
