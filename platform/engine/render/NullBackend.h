// The backend that draws nothing: headless logic runs and tests render through it.
//
// It keeps what a test wants to see instead of pixels: one record per draw call since the frame began
// (program, texture, blend, the scissor state the call was made under, the target it went to). Read-back
// answers an image of the right size filled with the colour the target was last cleared to, transparent when
// never cleared, so code that captures the screen or a render texture runs the same as under GL.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/engine/render/RenderBackend.h"

namespace eng {

class NullBackend : public RenderBackend {
public:
    struct DrawRecord {
        const Texture2D* texture;  // identity only: the texture may be gone by the time a test looks
        ProgramId program;
        BlendFunc blend;
        uint32_t equation;
        const UniformSet* uniforms;
        size_t vertexCount;
        size_t indexCount;
        ScissorState scissor;
        const Texture2D* target;  // null: the screen
    };

    void beginFrame(const RenderView& screen) override;
    void endFrame() override {}
    void bindTarget(Texture2D* target, const RenderView& view) override;
    void clear(const Color4F& colour) override;
    void setScissor(const ScissorState& state) override { scissor_ = state; }
    void draw(const DrawBatch& batch) override;
    Image readPixels(Texture2D* target, const RenderView& view) override;

    // Draw calls since the last beginFrame, in execution order.
    const std::vector<DrawRecord>& draws() const { return draws_; }
    const ScissorState& scissor() const { return scissor_; }
    uint32_t framesBegun() const { return frames_; }

private:
    std::vector<DrawRecord> draws_;
    ScissorState scissor_;
    Texture2D* target_ = nullptr;
    std::unordered_map<const Texture2D*, Color4F> clearColours_;  // key null: the screen
    uint32_t frames_ = 0;
};

}  // namespace eng
