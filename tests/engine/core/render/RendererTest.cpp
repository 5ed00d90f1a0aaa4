// The renderer front end on the null backend: ordering, batching and its counts, custom commands, scissor
// boxes, groups and render targets, and the lifetime of what commands refer to.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/NullBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/UniformSet.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Drives a renderer of its own instead of the director's, so a test controls when a frame begins,
// what is queued and when it is flushed, then reads the outcome from the backend's records and the
// frame's statistics.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is kept because ownership passes to the renderer on the next line; it
        // stays usable as long as renderer_ lives.
        backend_ = new NullBackend();
        renderer_ = std::make_unique<Renderer>(std::unique_ptr<RenderBackend>(backend_));
        // Four textures with the same pixels but separate identities, so tests can tell draws
        // apart by pointer. The RefPtrs hold them independently of the autorelease pool.
        for (auto& t : textures_)
            t = solidTexture(2, 2, {255, 255, 255, 255});
    }
    // Runs one frame in which `submit` queues commands.
    template <class Submit>
    const DrawStats& frame(Submit submit) {
        // Commands queued by submit run no later than endFrame, so callbacks may capture the
        // test's locals by reference. The statistics returned belong to the renderer: read them
        // before running another frame.
        renderer_->beginFrame();
        submit(*renderer_);
        renderer_->endFrame();
        return renderer_->lastFrameStats();
    }
    Material textured(int i) const { return Material::of(textures_[size_t(i)].get()); }

    // Declared first and therefore destroyed last, after the textures and the renderer.
    mivel::test::Harness harness_;
    NullBackend* backend_ = nullptr;  // owned by the renderer
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Texture2D> textures_[4];
};

// ---- batching
// ---------------------------------------------------------------------------------------------------

struct Submission {
    // An index from 0 to 3 into textures_, or
    int texture;  // -1: untextured
    float z = 0;
    int variant = 0;  // 1: additive blend, 2: another program, 3: uniform set A, 4: set B, 5: subtract
};

struct BatchCase {
    const char* name;
    std::vector<Submission> quads;
    // Expected runs of mergeable quads after sorting by z.
    uint32_t drawCalls;
    // Expected changes of material between neighbouring quads. Textures 0, 1, 0, 1 at one z give
    // four draws and three breaks.
    uint32_t batchBreaks;
};

// RendererTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class Batching : public RendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, MergesConsecutiveQuadsOfOneMaterial) {
    const BatchCase& c = GetParam();
    // Both sets are left as created, so a split between variants 3 and 4 comes from which set a
    // material names and not from values the test put in. They outlive the flush, which happens
    // inside frame().
    RefPtr<UniformSet> setA(UniformSet::create()), setB(UniformSet::create());
    ProgramId other = ProgramRegistry::getInstance().idFor("test-other");
    const DrawStats& stats = frame([&](Renderer& r) {
        for (const Submission& s : c.quads) {
            Material m = s.texture >= 0 ? textured(s.texture) : Material{};
            // A variant alters one field of the material, so a split in a case can be put down to
            // that field.
            if (s.variant == 1) m.blend = BlendFunc::additive();
            if (s.variant == 2) m.program = other;
            if (s.variant == 3) m.uniforms = setA.get();
            if (s.variant == 4) m.uniforms = setB.get();
            if (s.variant == 5) m.equation = gl::kFuncSubtract;
            // The quads share one position, which leaves material and z as the only differences
            // between them.
            r.addQuad(m, s.z, quadAt(0, 0));
        }
    });
    EXPECT_EQ(stats.drawCalls, c.drawCalls);
    EXPECT_EQ(stats.batchBreaks, c.batchBreaks);
    // Merging lowers the number of draws but not the number of quads counted.
    EXPECT_EQ(stats.quads, c.quads.size());
    EXPECT_EQ(backend_->draws().size(), c.drawCalls);
}

// In zRegroups the quads alternate between texture 0 at z 1 and texture 1 at z 0. Sorting puts
// both texture 1 quads first, so four quads need two draws and one break. In untexturedJoin the
// two quads without a texture merge, and the textured one after them breaks the batch.
INSTANTIATE_TEST_SUITE_P(Cases, Batching,
                         ::testing::Values(BatchCase{"oneTexture", {{0}, {0}, {0}, {0}}, 1, 0},
                                           BatchCase{"alternatingTextures", {{0}, {1}, {0}, {1}}, 4, 3},
                                           BatchCase{"blendSplits", {{0}, {0, 0, 1}, {0, 0, 1}}, 2, 1},
                                           BatchCase{"programSplits", {{0}, {0, 0, 2}}, 2, 1},
                                           BatchCase{
                                               "uniformSetsSplit", {{0, 0, 3}, {0, 0, 3}, {0, 0, 4}}, 2, 1},
                                           BatchCase{"equationSplits", {{0}, {0, 0, 5}}, 2, 1},
                                           BatchCase{"untexturedJoin", {{-1}, {-1}, {0}}, 2, 1},
                                           BatchCase{"zRegroups", {{0, 1}, {1, 0}, {0, 1}, {1, 0}}, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, EqualZKeepsSubmissionOrder) {
    frame([&](Renderer& r) {
        r.addQuad(textured(0), 0, quadAt(0, 0));
        r.addQuad(textured(1), -1, quadAt(0, 0));
        r.addQuad(textured(2), 0, quadAt(0, 0));
        r.addQuad(textured(3), -1, quadAt(0, 0));
    });
    // Lower z draws first, and equal z keeps the order of submission: textures 1 and 3 at z -1,
    // then 0 and 2 at z 0. Four different textures prevent merging, so each quad shows up as its
    // own draw.
    std::vector<const Texture2D*> order;
    for (const auto& d : backend_->draws())
        order.push_back(d.texture);
    EXPECT_EQ(order, (std::vector<const Texture2D*>{textures_[1].get(), textures_[3].get(),
                                                    textures_[0].get(), textures_[2].get()}));
}

TEST_F(RendererTest, BatchesPastTheIndexRangeSplitWithoutCountingABreak) {
    // 16-bit indices reach 65,536 vertices, or 16,384 quads, so 20,000 quads need at least two
    // draws. The material stays the same across the split, which is why no break is counted.
    std::vector<Quad> quads(20000, quadAt(0, 0));  // 80,000 vertices
    const DrawStats& stats =
        frame([&](Renderer& r) { r.addQuads(textured(0), 0, quads.data(), quads.size()); });
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.batchBreaks, 0u);
    for (const auto& d : backend_->draws())
        EXPECT_LE(d.vertexCount, 65536u);
}

TEST_F(RendererTest, TrianglesDrawWithTheirIndices) {
    Vertex v[4] = {};
    const uint16_t good[] = {0, 1, 2, 2, 1, 3};
    // Index 4 lies outside the four vertices 0 to 3.
    const uint16_t bad[] = {0, 1, 4};
    const DrawStats& stats = frame([&](Renderer& r) {
        r.addTriangles(textured(0), 0, v, 4, good, 6);
        r.addTriangles(textured(0), 0, v, 4, bad, 3);
    });
    // The bad list is logged and dropped as a whole, leaving one draw with the two triangles of
    // the good list.
    EXPECT_EQ(stats.drawCalls, 1u);
    EXPECT_EQ(stats.triangles, 2u);
    EXPECT_TRUE(logContains("not a triangle list"));
}

// ---- custom commands and execution state
// ------------------------------------------------------------------------

TEST_F(RendererTest, CustomCommandRunsAfterWhatCameBefore) {
    // Starts at a value that neither a missing call nor a wrong order could pass off as the
    // expected 1.
    size_t drawsSeen = 99;
    const DrawStats& stats = frame([&](Renderer& r) {
        r.addQuad(textured(0), 0, quadAt(0, 0));
        // The quad before the callback must have reached the backend when it runs, and the one
        // after must not: hence 1. The callback also keeps two quads of one material from merging.
        r.addCustom(0, [&] { drawsSeen = backend_->draws().size(); });
        r.addQuad(textured(0), 0, quadAt(0, 0));
    });
    EXPECT_EQ(drawsSeen, 1u);
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.batchBreaks, 0u);  // a command between quads ends the batch without a material break
}

TEST_F(RendererTest, BlendEquationFromACallbackAppliesToCurrentCommandsUntilTheFlush) {
    frame([&](Renderer& r) {
        // Runs during the flush, after both quads were queued, and still affects the first because
        // that one names no equation. The second sets its own, which wins over the renderer's
        // current one.
        r.addCustom(0, [&r] { r.setBlendEquation(gl::kFuncReverseSubtract); });
        r.addQuad(textured(0), 0, quadAt(0, 0));
        Material own = textured(0);
        own.equation = gl::kFuncAdd;
        r.addQuad(own, 0, quadAt(0, 0));
    });
    ASSERT_EQ(backend_->draws().size(), 2u);
    EXPECT_EQ(backend_->draws()[0].equation, gl::kFuncReverseSubtract);
    EXPECT_EQ(backend_->draws()[1].equation, gl::kFuncAdd);
    // A frame without the callback is back to plain addition, so the override did not outlast its
    // flush.
    frame([&](Renderer& r) { r.addQuad(textured(0), 0, quadAt(0, 0)); });
    EXPECT_EQ(backend_->draws()[0].equation, gl::kFuncAdd);
}

TEST_F(RendererTest, CommandsFromACallbackRunAtTheNextFlush) {
    // The inner quad is queued while the renderer is already running its commands. It waits for
    // the next flush, so the first frame draws nothing and the otherwise empty second frame draws
    // it.
    frame([&](Renderer& r) { r.addCustom(0, [&r, this] { r.addQuad(textured(1), 0, quadAt(0, 0)); }); });
    EXPECT_TRUE(backend_->draws().empty());
    frame([](Renderer&) {});
    ASSERT_EQ(backend_->draws().size(), 1u);
    EXPECT_EQ(backend_->draws()[0].texture, textures_[1].get());
}

TEST_F(RendererTest, CommandsKeepTheirTexturesAliveUntilTheyRun) {
    Texture2D* texture = solidTexture(1, 1, {1, 2, 3, 4});
    // Compared with a count taken beforehand, so the check does not depend on who else holds the
    // texture.
    unsigned before = texture->getReferenceCount();
    renderer_->addQuad(Material::of(texture), 0, quadAt(0, 0));
    renderer_->addQuad(Material::of(texture), 0, quadAt(0, 0));
    EXPECT_EQ(texture->getReferenceCount(), before + 1);  // one reference for the run of commands
    // Running the commands also lets go of the reference they held.
    renderer_->render();
    EXPECT_EQ(texture->getReferenceCount(), before);
}

TEST_F(RendererTest, WorkQueuedBetweenFramesCountsInTheNextFrame) {
    // Queued before beginFrame, which must neither discard the quad nor leave it out of the count:
    // the frame reports two draws, one per texture.
    renderer_->addQuad(textured(0), 0, quadAt(0, 0));
    const DrawStats& stats = frame([&](Renderer& r) { r.addQuad(textured(1), 0, quadAt(0, 0)); });
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(renderer_->currentStats().drawCalls, 2u);
}

// ---- scissor
// ----------------------------------------------------------------------------------------------------

TEST_F(RendererTest, NestedScissorsIntersectAndPopRestores) {
    // Filled in by the callback during the flush and compared with the state recorded for the draw
    // around it.
    ScissorState insideCallback;
    frame([&](Renderer& r) {
        r.pushScissor(0, Rect(10, 10, 100, 50));
        r.addQuad(textured(0), 0, quadAt(0, 0));
        // The first box spans x 10 to 110 and y 10 to 60, this one x 50 to 150 and y 0 to 30. They
        // overlap in x 50 to 110 and y 10 to 30, giving origin (50, 10) and size 60 x 20.
        r.pushScissor(0, Rect(50, 0, 100, 30));
        r.addQuad(textured(0), 0, quadAt(0, 0));
        r.addCustom(0, [&] { insideCallback = r.getScissorState(); });
        r.popScissor(0);
        r.addQuad(textured(0), 0, quadAt(0, 0));
        r.pushScissor(0, Rect(500, 500, 10, 10));  // misses the enclosing box
        r.addQuad(textured(0), 0, quadAt(0, 0));
        r.popScissor(0);
        r.popScissor(0);
        r.addQuad(textured(0), 0, quadAt(0, 0));
    });
    // One material throughout, yet five draws: a scissor change between quads keeps them from
    // merging.
    const auto& d = backend_->draws();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].scissor, (ScissorState{true, {10, 10, 100, 50}}));
    EXPECT_EQ(d[1].scissor, (ScissorState{true, {50, 10, 60, 20}}));
    EXPECT_EQ(insideCallback, d[1].scissor);
    EXPECT_EQ(d[2].scissor, d[0].scissor);
    // Boxes that do not overlap leave the scissor enabled with zero size, which cuts everything
    // away. A disabled one would let the quad show in full.
    EXPECT_EQ(d[3].scissor, (ScissorState{true, {0, 0, 0, 0}}));
    EXPECT_FALSE(d[4].scissor.enabled);
}

TEST_F(RendererTest, ScissorBoxIsInFramePixels) {
    // Design 1363 x 768 on a frame twice as large: the box scales, and the design area's origin is the
    // frame's.
    Director::getInstance().setFrameSize({2726, 1536});
    frame([&](Renderer& r) {
        // The factor is 2726 / 1363 = 2 across and 1536 / 768 = 2 up, so origin and size both
        // double.
        r.pushScissor(0, Rect(10, 20, 30, 40));
        r.addQuad(textured(0), 0, quadAt(0, 0));
        r.popScissor(0);
    });
    EXPECT_EQ(backend_->draws()[0].scissor, (ScissorState{true, {20, 40, 60, 80}}));
}

TEST_F(RendererTest, UnbalancedScissorCommandsAreContained) {
    frame([&](Renderer& r) {
        // With nothing pushed, the pop is logged and changes nothing.
        r.popScissor(0);
        r.pushGroup(0);
        r.pushScissor(0, Rect(0, 0, 5, 5));
        r.popGroup();
        r.addQuad(textured(0), 0, quadAt(0, 0));
        r.pushScissor(0, Rect(0, 0, 8, 8));
        // A group without a target takes over the enclosing box. The pop inside it cannot remove a
        // push made outside, so textures 1 and 2 are both drawn within the 8 x 8 box.
        r.pushGroup(0);
        r.popScissor(0);  // not the group's to pop
        r.addQuad(textured(1), 0, quadAt(0, 0));
        r.popGroup();
        r.addQuad(textured(2), 0, quadAt(0, 0));
        r.popScissor(0);
    });
    EXPECT_TRUE(logContains("scissor pop without a push"));
    const auto& d = backend_->draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FALSE(d[0].scissor.enabled);  // the group's push ended with the group
    EXPECT_EQ(d[1].scissor, (ScissorState{true, {0, 0, 8, 8}}));
    EXPECT_EQ(d[2].scissor, d[1].scissor);
}

// ---- groups and targets
// -----------------------------------------------------------------------------------------

TEST_F(RendererTest, TargetGroupDrawsIntoItsTextureWithItsOwnScissorState) {
    RefPtr<Texture2D> target(Texture2D::newRenderTarget(32, 16));
    // A new render target carries its creator's reference and the RefPtr adds another; releasing
    // the first leaves the RefPtr as sole owner.
    target->release();
    frame([&](Renderer& r) {
        r.pushScissor(0, Rect(0, 0, 10, 10));
        r.pushGroup(0, target.get(), Color4F{0, 0, 0, 0});
        // The z values order quads inside the group alone. The group keeps its own place at z 0,
        // so the quad at z 5 is still drawn before the later one at z 0 outside.
        r.addQuad(textured(0), 5, quadAt(0, 0));
        r.addQuad(textured(1), -5, quadAt(0, 0));  // sorted within the group
        r.popGroup();
        r.addQuad(textured(2), 0, quadAt(0, 0));
        r.popScissor(0);
    });
    const auto& d = backend_->draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].target, target.get());
    EXPECT_EQ(d[0].texture, textures_[1].get());
    // The outer 10 x 10 box does not reach into the target; it applies again to the first draw
    // after the group.
    EXPECT_FALSE(d[0].scissor.enabled);
    EXPECT_EQ(d[2].target, nullptr);
    EXPECT_EQ(d[2].scissor, (ScissorState{true, {0, 0, 10, 10}}));
}

TEST_F(RendererTest, GroupOpenAcrossAFlushKeepsCollecting) {
    RefPtr<Texture2D> target(Texture2D::newRenderTarget(8, 8));
    target->release();
    frame([&](Renderer& r) {
        r.pushGroup(0, target.get());
        r.addQuad(textured(0), 0, quadAt(0, 0));
        // Flushes with the group still open: the first quad goes to the target now, and the group
        // keeps collecting, so the next quad goes there too. Drawing returns to the screen only
        // after popGroup.
        r.render();
        r.addQuad(textured(1), 0, quadAt(0, 0));
        r.popGroup();
        r.addQuad(textured(2), 0, quadAt(0, 0));
    });
    const auto& d = backend_->draws();
    // The draws of both flushes are recorded together, since they belong to one frame.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].target, target.get());
    EXPECT_EQ(d[1].target, target.get());
    EXPECT_EQ(d[2].target, nullptr);
}

TEST_F(RendererTest, GroupLeftOpenIsClosedAtTheEndOfTheFrame) {
    frame([&](Renderer& r) { r.pushGroup(0); });
    // endFrame closes the forgotten group and logs it, so the next frame starts outside any group.
    EXPECT_EQ(renderer_->openGroups(), 0u);
    EXPECT_TRUE(logContains("left open"));
}

TEST_F(RendererTest, ReadBackGivesTheScreenSizeInTheClearColour) {
    renderer_->setClearColor({0, 1, 0, 1});
    frame([](Renderer&) {});
    Image screen = renderer_->readPixels();
    EXPECT_EQ(screen.width(), 1363);
    EXPECT_EQ(screen.height(), 768);
    // RGBA bytes again: index 1 is the first pixel's green and index 0 its red, matching the green
    // clear colour.
    EXPECT_EQ(screen.pixels()[1], 255);
    EXPECT_EQ(screen.pixels()[0], 0);
}

}  // namespace
}  // namespace eng::testing
