// The renderer front end the node tree draws into during a visit.
//
// Nodes submit draw commands between beginFrame and endFrame; a backend turns them into GL calls, or, in the
// null backend used by headless logic runs, only counts them. The counts are the same either way, so tests can
// hold a scene to a draw-call budget without GL.
#pragma once

#include <cstdint>

namespace eng {

struct DrawStats {
    uint32_t drawCalls = 0;
    uint32_t batchBreaks = 0;
    uint32_t quads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame();
    virtual void endFrame();
    const DrawStats& lastFrameStats() const { return lastFrame_; }

protected:
    DrawStats current_;
    DrawStats lastFrame_;
};

}  // namespace eng
