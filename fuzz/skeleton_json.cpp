// Fuzzes the skeleton JSON reader and then plays whatever it accepted: every skin, every animation forward,
// backward and cross-faded, world transforms with their constraints, bounds, hit polygons and clipped draw
// lists. Attachments get no atlas
// region, so inputs are not stopped early by picture names the atlas lacks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonBounds.h"
#include "platform/skeleton/SkeletonDrawList.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

// Makes attachments from their names alone, so that reading never depends on pictures. The entry
// point hands this loader to the reader, and play drives accepted data through one skeleton and
// one animation state. No result is compared with an expected value: a failure shows up as a crash
// or a sanitizer report.
class AnyPictureLoader : public skel::AttachmentLoader {
public:
    std::unique_ptr<skel::RegionAttachment> newRegionAttachment(const skel::Skin*, const std::string& name,
                                                                const std::string&, std::string&) override {
        return std::make_unique<skel::RegionAttachment>(name);
    }
    std::unique_ptr<skel::MeshAttachment> newMeshAttachment(const skel::Skin*, const std::string& name,
                                                            const std::string&, std::string&) override {
        return std::make_unique<skel::MeshAttachment>(name);
    }
};

void play(const skel::SkeletonData& data) {
    skel::Skeleton skeleton(data);
    skel::AnimationState state(data);
    state.data().setDefaultMix(0.1f);
    state.setListener([](skel::TrackEntry&, skel::EventType, const skel::Event*, int) {});
    skel::SkeletonBounds bounds;
    skel::SkeletonDrawList draw;
    auto frame = [&](float dt) {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        (void)skeleton.bounds();
        bounds.update(skeleton);
        (void)bounds.containsPoint(0, 0);
        draw.build(skeleton);
    };
    for (const auto& skin : data.skins) {
        skeleton.setSkin(skin.get());
        frame(0);
    }
    for (const auto& animation : data.animations) {
        state.setAnimation(0, *animation, true);
        state.addAnimation(1, *animation, false, 0);
        for (float dt : {0.0f, 0.05f, 0.3f, -0.2f, 1.7f})
            frame(dt);
    }
    skeleton.setToSetupPose();
    frame(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Declared before the reader that is built on it, so it is destroyed after it.
    AnyPictureLoader loader;
    skel::SkeletonJson reader(loader);
    auto data = reader.readText(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz");
    if (data) play(*data);
    eng::clearLogLines();
    return 0;
}
