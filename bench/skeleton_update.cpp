// Cost of playing skeletons: animation update, pose and world transform of a 50-bone skeleton, alone and as a
// crowd of 100 in one frame, plus building their draw lists; and one rigged 100-bone skeleton (two IK chains,
// a path constraint and a clipping mask over every slot), updated and drawn. The skeletons are generated
// here: a root with limbs of bones, each bone rotating and moving on Bezier-eased keys, one region slot per
// bone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDrawList.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

// Generates skeleton JSON as text, parses it once into shared data, and times playing and drawing
// figures made from that data. The plain and the rigged skeleton come from the same generator and
// are kept for the whole process, so parsing stays outside the timed loops. A figure pairs a
// skeleton with its animation state, and stepping it must come before its draw list is built,
// since the list is made from the current pose. Benchmarks skip themselves when the data they need
// did not parse.
constexpr int kLimbs = 7, kBonesPerLimb = 7;         // 1 + 7 * 7 = 50 bones
constexpr int kRigLimbs = 9, kRigBonesPerLimb = 11;  // 1 + 9 * 11 = 100 bones
constexpr float kFrame = 1.0f / 60;

// Bones, slots, skin entries, timelines and constraints all refer to a bone by this name, so limb
// 4, bone 2 is "b4_2" everywhere.
std::string boneName(int limb, int i) {
    std::string name = "b";
    name += std::to_string(limb);
    name += '_';
    name += std::to_string(i);
    return name;
}

// With `rigged`: IK on the ends of limbs 0 and 2, limb 4 laid along a path, and a concave mask clipping
// every slot.
std::string skeletonJson(int limbs, int bonesPerLimb, bool rigged) {
    std::string bones = R"({"name":"root"})", slots, skin, timelines;
    if (rigged) {
        // The mask comes first in the drawing order and names no end slot, so clipping begins
        // before the limbs' slots and runs through the last of them.
        slots =
            R"({"name":"mask","bone":"root","attachment":"mask"},{"name":"rail","bone":"root","attachment":"rail"})";
        // A vertexCount counts points, not numbers: the mask's 8 points take 16 values and the
        // path's 9 take 18. The path has three lengths, one for every three points.
        skin = R"("mask":{"mask":{"type":"clipping","vertexCount":8,"vertices":[-300,-300,300,-300,300,300,
            0,50,-300,300,-50,0,-300,-100,-100,-100]}},"rail":{"rail":{"type":"path","vertexCount":9,
            "lengths":[200,400,600],"vertices":[-150,0,-100,0,-50,50,0,80,50,80,100,80,150,0,200,-50,250,-80]}})";
    }
    for (int limb = 0; limb < limbs; ++limb) {
        for (int i = 0; i < bonesPerLimb; ++i) {
            std::string name = boneName(limb, i);
            // Bone 0 of a limb hangs from the root and the others from the bone before them, so a
            // parent is always listed ahead of its children, as the format requires.
            std::string parent = i == 0 ? std::string("root") : boneName(limb, i - 1);
            bones.append(R"(,{"name":")").append(name).append(R"(","parent":")").append(parent);
            // Rotation is relative to the parent and every bone of the limb gets it, so limb 0 is
            // straight while limb 1 turns a further 51 degrees at each joint.
            bones.append(R"(","length":20,"x":20,"rotation":)").append(std::to_string(limb * 51)).append("}");
            // The rigged skeleton already has two slots here, so its first limb slot needs the
            // comma; the plain one starts empty and must not have it.
            slots.append(slots.empty() ? "" : ",").append(R"({"name":")").append(name);
            slots.append(R"(","bone":")").append(name).append(R"(","attachment":"part"})");
            skin.append(skin.empty() ? "" : ",").append("\"").append(name);
            skin.append(R"(":{"part":{"path":"part","width":16,"height":16}})");
            // The last key repeats the first, so the one-second loop closes without a jump. Only
            // the rotation keys carry a curve; the translation between its keys is linear.
            timelines.append(timelines.empty() ? "" : ",").append("\"").append(name).append(R"(":{
                "rotate":[{"time":0,"angle":0,"curve":0.25,"c2":0,"c3":0.75,"c4":1},{"time":0.5,"angle":30,
                           "curve":0.25,"c2":0,"c3":0.75,"c4":1},{"time":1,"angle":0}],
                "translate":[{"time":0,"x":0,"y":0},{"time":0.5,"x":2,"y":-1},{"time":1,"x":0,"y":0}]})");
        }
    }
    std::string json = R"({"skeleton":{"spine":"3.8.99"},"bones":[)";
    json.append(bones).append(R"(],"slots":[)").append(slots);
    if (rigged) {
        // These bone names are fixed, so the rig needs at least 9 limbs (for "b8_3") of 11 bones
        // (for "b0_10"). Shrinking kRigLimbs or kRigBonesPerLimb means changing them too. Each
        // chain is a parent bone and its child.
        json.append(R"(],"ik":[{"name":"leg","bones":["b0_9","b0_10"],"target":"b8_3"},
            {"name":"arm","bones":["b2_5","b2_6"],"target":"b7_2","bendPositive":false}],
            "path":[{"name":"vine","target":"rail","rotateMode":"chain","bones":[)");
        for (int i = 0; i < bonesPerLimb; ++i)
            json.append(i ? "," : "").append("\"").append(boneName(4, i)).append("\"");
        json.append("]}");
    }
    // The opening bracket closes the path array in the rigged skeleton and the slots array in the
    // plain one.
    json.append(R"(],"skins":[{"name":"default","attachments":{)").append(skin);
    json.append(R"(}}],"animations":{"walk":{"bones":{)").append(timelines).append("}}}}");
    return json;
}

// Members are destroyed in reverse order, so the skeleton data goes before the loader and the
// loader before the atlas it was built on. Keep this order of declaration.
struct Shared {
    std::unique_ptr<skel::Atlas> atlas;
    std::unique_ptr<skel::AtlasAttachmentLoader> loader;
    std::unique_ptr<skel::SkeletonData> data, rig;

    Shared() {
        eng::setLogToStderr(false);
        // A single 16 by 16 region, "part", serves the attachments of all the limb slots.
        atlas = skel::Atlas::parse("\nparts.png\nsize: 64,64\npart\n  xy: 0, 0\n  size: 16, 16\n", "");
        loader = std::make_unique<skel::AtlasAttachmentLoader>(*atlas);
        skel::SkeletonJson reader(*loader);
        data = reader.readText(skeletonJson(kLimbs, kBonesPerLimb, false), "bench");
        rig = reader.readText(skeletonJson(kRigLimbs, kRigBonesPerLimb, true), "bench rig");
    }
};

const Shared& shared() {
    // Built on the first call, which each benchmark makes before its timed loop.
    static Shared s;
    return s;
}

struct Figure {
    skel::Skeleton skeleton;
    skel::AnimationState state;
    explicit Figure(const skel::SkeletonData& data, float offset) : skeleton(data), state(data) {
        state.setAnimation(0, "walk", true);
        // The walk lasts one second, so an offset beyond that wraps: figure 99 starts at 99 *
        // 0.037 = 3.663 s, which is 0.663 s into the loop.
        state.update(offset);  // crowds do not walk in step
    }
    // The order matters: the clock moves first, then the pose for that time is written to the
    // bones, then world transforms are computed from the pose. Swapping the last two would leave
    // the transforms a frame behind.
    void frame() {
        state.update(kFrame);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
};

void BM_Update50Bones(benchmark::State& bench) {
    const Shared& s = shared();
    // The size is checked because the counter below uses a literal 50; a changed kLimbs or
    // kBonesPerLimb would otherwise report a wrong rate.
    if (!s.data || s.data->bones.size() != 50) return bench.SkipWithError("skeleton not built");
    Figure figure(*s.data, 0);
    for (auto _ : bench) {
        figure.frame();
        // Using a result of the last bone keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(figure.skeleton.bones().back().worldX);
    }
    // The value is multiplied by the iterations and divided by the time, so 1,000 iterations in 10
    // ms show as 5 million bones per second.
    bench.counters["bones/s"] = benchmark::Counter(50, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Update50Bones);

void BM_Update100Skeletons(benchmark::State& bench) {
    const Shared& s = shared();
    if (!s.data) return bench.SkipWithError("skeleton not built");
    std::vector<std::unique_ptr<Figure>> crowd;
    for (int i = 0; i < 100; ++i)
        crowd.push_back(std::make_unique<Figure>(*s.data, i * 0.037f));
    for (auto _ : bench) {
        for (auto& figure : crowd)
            figure->frame();
        benchmark::DoNotOptimize(crowd.back()->skeleton.bones().back().worldX);
    }
    bench.counters["skeletons/s"] = benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Update100Skeletons)->Unit(benchmark::kMicrosecond);

void BM_DrawList100Skeletons(benchmark::State& bench) {
    const Shared& s = shared();
    if (!s.data) return bench.SkipWithError("skeleton not built");
    std::vector<std::unique_ptr<Figure>> crowd;
    for (int i = 0; i < 100; ++i)
        crowd.push_back(std::make_unique<Figure>(*s.data, i * 0.037f));
    // Posed once, outside the timed loop, so that only the building of the lists is measured.
    for (auto& figure : crowd)
        figure->frame();
    std::vector<skel::SkeletonDrawList> lists(crowd.size());
    for (auto _ : bench) {
        for (size_t i = 0; i < crowd.size(); ++i)
            lists[i].build(crowd[i]->skeleton);
        benchmark::DoNotOptimize(lists.back().vertices().data());
    }
}
BENCHMARK(BM_DrawList100Skeletons)->Unit(benchmark::kMicrosecond);

void BM_UpdateRigged100Bones(benchmark::State& bench) {
    const Shared& s = shared();
    // A rig that lost a constraint would still run, only cheaper, so the number of IK constraints
    // is checked as well.
    if (!s.rig || s.rig->bones.size() != 100 || s.rig->ikConstraints.size() != 2)
        return bench.SkipWithError("rigged skeleton not built");
    Figure figure(*s.rig, 0);
    for (auto _ : bench) {
        figure.frame();
        benchmark::DoNotOptimize(figure.skeleton.bones().back().worldX);
    }
}
BENCHMARK(BM_UpdateRigged100Bones)->Unit(benchmark::kMicrosecond);

// Compared with BM_UpdateRigged100Bones, the extra time here is the cost of building the clipped
// draw list.
void BM_UpdateAndDrawRigged100Bones(benchmark::State& bench) {
    const Shared& s = shared();
    if (!s.rig) return bench.SkipWithError("rigged skeleton not built");
    Figure figure(*s.rig, 0);
    skel::SkeletonDrawList list;
    for (auto _ : bench) {
        figure.frame();
        list.build(figure.skeleton);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_UpdateAndDrawRigged100Bones)->Unit(benchmark::kMicrosecond);

}  // namespace
