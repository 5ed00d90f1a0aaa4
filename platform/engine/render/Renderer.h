// The renderer front end the node tree draws into: nodes queue commands during a visit, the renderer executes
// them through a backend (GL, or the null backend that draws nothing) at the end of the frame.
//
// Commands. Each carries a global z.
//   geometry  quads or indexed triangles in world points, with a Material (texture, program, blend function,
//             blend equation, uniform set);
//   custom    a callback run at its place in the order, after everything before it has been drawn;
//   scissor   push / pop: clip what follows to a world rectangle; nested boxes intersect, and a box that
//             misses the enclosing one clips everything;
//   group     a nested queue with its own order, optionally drawn into a render-target texture
//             (RenderTexture) and optionally cleared first; what is submitted between pushGroup and
//             popGroup goes into it.
//
// Execution. At a flush point (endFrame, render(), readPixels, and the start of a frame for whatever was
// queued between frames, e.g. drawing into a render texture from a touch handler), each queue is
// stable-sorted by global z, so equal z keeps submission order, and then run in order. Consecutive geometry
// commands whose texture, program, blend function, effective blend equation and uniform set are equal are
// merged into one draw call; any other command between them ends the batch. DrawStats count what was executed
// since beginFrame:
//   drawCalls    backend draw calls (a batch is split only past 65,536 vertices);
//   batchBreaks  times a geometry command could not join the batch of the geometry command right before it,
//                because their materials differ;
//   quads        quads submitted through addQuads;
//   triangles    all triangles drawn;
//   commands     commands executed.
// The null backend executes the same sequence, so the counts do not depend on the backend.
//
// Execution-time state, for custom callbacks: the current target and its view, the scissor state, and the
// blend equation, which setBlendEquation changes for every following command whose own equation is
// kBlendEquationCurrent; it starts as add at every flush and inside every render target. Commands submitted
// while the renderer is executing (from a callback) run at the next flush.
//
// Lifetime. Textures and uniform sets referenced by queued commands are retained until the commands have run,
// so a node may go away between its visit and the flush. Main thread only.
//
// Extending: a new node kind draws by filling Quads or Vertex arrays in world points and calling addQuads or
// addTriangles with its Material; state changes beyond these (a new GL mode) belong in a new command kind
// here and a new RenderBackend call, so the null backend keeps counting them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/RenderTypes.h"

namespace eng {

class Texture2D;
class UniformSet;

struct DrawStats {
    uint32_t drawCalls = 0;
    uint32_t batchBreaks = 0;
    uint32_t quads = 0;
    uint32_t triangles = 0;
    uint32_t commands = 0;
};

struct Material {
    Texture2D* texture = nullptr;  // null: untextured (use the position-colour program)
    ProgramId program = ProgramRegistry::kNoProgram;
    BlendFunc blend;
    uint32_t equation = kBlendEquationCurrent;
    UniformSet* uniforms = nullptr;

    // The texture's standard material: default program, premultiplied blending, current equation, no
    // uniforms.
    static Material of(Texture2D* texture) {
        Material m;
        m.texture = texture;
        return m;
    }
};

class Renderer {
public:
    // Null: the null backend.
    explicit Renderer(std::unique_ptr<RenderBackend> backend = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& backend() { return *backend_; }
    // Runs what is queued on the old backend first.
    void setBackend(std::unique_ptr<RenderBackend> backend);

    // Frame. beginFrame takes the screen's view from the director, clears the screen and runs what was queued
    // between frames; endFrame runs the frame's commands and publishes the stats.
    void beginFrame();
    void endFrame();
    // A flush point: runs everything queued so far now.
    void render();
    const DrawStats& lastFrameStats() const { return lastFrame_; }
    const DrawStats& currentStats() const { return current_; }
    void setClearColor(const Color4F& colour) { clearColour_ = colour; }

    // Geometry. Quads cost no index storage; triangles take indices into their own vertices.
    void addQuads(const Material& material, float globalZ, const Quad* quads, size_t count);
    void addQuad(const Material& material, float globalZ, const Quad& quad) {
        addQuads(material, globalZ, &quad, 1);
    }
    void addTriangles(const Material& material, float globalZ, const Vertex* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount);
    void addCustom(float globalZ, std::function<void()> callback);
    // Clips what follows in the same queue to the world rectangle until the matching pop.
    void pushScissor(float globalZ, const Rect& worldRect);
    void popScissor(float globalZ);
    // Opens a nested queue; with a target, its commands draw into that render-target texture (cleared first
    // when `clear` is given) and the view maps world point (x, y) to target pixel (x, y).
    void pushGroup(float globalZ, Texture2D* target = nullptr, std::optional<Color4F> clear = {});
    void popGroup();
    size_t openGroups() const { return pending_.open.size() - 1; }

    // Execution-time state (see above).
    void setBlendEquation(uint32_t equation);
    uint32_t getBlendEquation() const { return equation_; }
    const ScissorState& getScissorState() const { return scissor_; }
    Texture2D* getCurrentTarget() const { return target_; }
    const RenderView& getCurrentView() const { return view_; }
    bool isExecuting() const { return executing_; }

    // The screen's view as the director's frame size, design size and policy make it.
    static RenderView screenView();
    // Runs what is queued, then reads the target (null: the screen) back, top row first.
    Image readPixels(Texture2D* target = nullptr);

private:
    enum class Kind : uint8_t { Quads, Triangles, Custom, PushScissor, PopScissor, Group };
    struct Command {
        Kind kind = Kind::Quads;
        float z = 0;
        Material material;
        uint32_t first = 0;       // vertices, or the custom callback / group queue index
        uint32_t count = 0;       // vertices
        uint32_t firstIndex = 0;  // triangles
        uint32_t indexCount = 0;
        Rect rect;  // scissor
    };
    struct Group {
        std::vector<Command> commands;
        Texture2D* target = nullptr;
        std::optional<Color4F> clear;
        float z = 0;
    };
    struct Buffer {
        std::vector<Group> groups;  // 0 is the top-level queue
        size_t used = 1;
        std::vector<size_t> open{0};  // groups being filled, innermost last
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<std::function<void()>> callbacks;
        std::vector<RefPtr<Ref>> keepAlive;
        const Ref* lastTexture = nullptr;  // so a run of sprites of one texture keeps it once
        const Ref* lastUniforms = nullptr;
        bool empty() const { return used == 1 && groups[0].commands.empty(); }
        void clear();
    };

    Command& push(Kind kind, float z);
    void keep(Ref* object, const Ref*& last);
    void keep(const Material& material);
    void flush();
    void executeGroup(Buffer& buffer, size_t index);
    void execute(Buffer& buffer, const Command& command);
    void applyScissor(const ScissorState& state);
    // Add geometry to the open batch (whose material is set), flushing when the 16-bit indices run out.
    void appendQuads(const Vertex* vertices, uint32_t quads);
    void appendTriangles(const Vertex* vertices, uint32_t count, const uint16_t* indices,
                         uint32_t indexCount);
    void flushBatch();

    std::unique_ptr<RenderBackend> backend_;
    Buffer pending_;
    Buffer running_;
    DrawStats current_;
    DrawStats lastFrame_;
    Color4F clearColour_{0, 0, 0, 1};

    // Execution state.
    bool executing_ = false;
    Texture2D* target_ = nullptr;
    RenderView view_;
    ScissorState scissor_;
    std::vector<ScissorState> scissorStack_;
    size_t scissorFloor_ = 0;  // the stack depth the group being executed started at
    uint32_t equation_ = gl::kFuncAdd;
    DrawBatch batch_;
    bool batchOpen_ = false;
    std::vector<Vertex> batchVertices_;
    std::vector<uint16_t> batchIndices_;
};

}  // namespace eng
