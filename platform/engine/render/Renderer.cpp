// Renderer: queueing commands, scissor and target groups, batching quads and running it all on the backend.
#include "platform/engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/NullBackend.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/UniformSet.h"
#include "platform/engine/scene/Director.h"

namespace eng {
namespace {

// Indices are 16 bits wide, as GLES2 guarantees.
constexpr size_t kMaxBatchVertices = 65536;

// Both ids are looked up on the first call and then reused.
ProgramId defaultProgram(const Texture2D* texture) {
    static const ProgramId textured =
        ProgramRegistry::getInstance().idFor(ProgramRegistry::kPositionTextureColourNoMVP);
    static const ProgramId untextured =
        ProgramRegistry::getInstance().idFor(ProgramRegistry::kPositionColour);
    return texture ? textured : untextured;
}

// The target must not be null. Scale and offset keep their defaults of 1 and 0, so world points
// are the target's pixels.
RenderView targetView(const Texture2D* target) {
    RenderView view;
    view.width = target->getPixelsWide();
    view.height = target->getPixelsHigh();
    return view;
}

ScissorBox toBox(const Rect& pixels) {
    // Edges are rounded rather than sizes, so neighbouring rectangles still meet: 0.4 to 10.4 and
    // 10.4 to 20.4 become 0 to 10 and 10 to 20.
    auto x0 = int(std::lround(pixels.getMinX())), y0 = int(std::lround(pixels.getMinY()));
    auto x1 = int(std::lround(pixels.getMaxX())), y1 = int(std::lround(pixels.getMaxY()));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The overlap of two boxes; a zero box at the origin when they do not meet, which clips everything.
ScissorBox intersect(const ScissorBox& a, const ScissorBox& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that merely touch count as apart. {0, 0, 10, 10} and {5, 5, 10, 10} give {5, 5, 5, 5}.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Rect RenderView::toPixels(const Rect& world) const {
    // Two opposite corners are mapped and then put in order, so the size stays positive even under
    // a negative scale.
    Vec2 a = toPixels(world.origin);
    Vec2 b = toPixels(Vec2(world.getMaxX(), world.getMaxY()));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void Renderer::Buffer::clear() {
    // Groups are emptied rather than destroyed, so their command vectors keep their capacity for
    // the next use.
    for (size_t i = 0; i < used && i < groups.size(); ++i) {
        groups[i].commands.clear();
        groups[i].target = nullptr;
        groups[i].clear.reset();
    }
    // Group 0, the root, is always in use and always the first open one.
    used = 1;
    open.assign(1, 0);
    vertices.clear();
    indices.clear();
    callbacks.clear();
    keepAlive.clear();
    // These must go together with keepAlive: a stale pointer would make keep skip an object that
    // nothing holds any more.
    lastTexture = lastUniforms = nullptr;
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()) {
    // Both buffers need their root group from the start, because push and flush index it without a
    // check and the two are swapped.
    pending_.groups.resize(1);
    running_.groups.resize(1);
}

Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    // What is already queued runs on the old backend before it is replaced.
    flush();
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

RenderView Renderer::screenView() {
    const Director& director = Director::getInstance();
    Size frame = director.getFrameSize();
    Size design = director.getWinSize();
    RenderView view;
    view.width = int(std::lround(frame.width));
    view.height = int(std::lround(frame.height));
    view.scaleX = director.getScaleX();
    view.scaleY = director.getScaleY();
    // The design area is centred on the frame whatever the policy (see Director::convertFrameToDesign).
    view.offsetX = (frame.width - design.width * view.scaleX) / 2;
    view.offsetY = (frame.height - design.height * view.scaleY) / 2;
    return view;
}

// ---- frame
// ------------------------------------------------------------------------------------------------------

void Renderer::beginFrame() {
    current_ = {};
    RenderView screen = screenView();
    backend_->beginFrame(screen);
    backend_->bindTarget(nullptr, screen);
    backend_->clear(clearColour_);
    // Commands queued between frames run after the clear, so it does not wipe them from the
    // screen.
    flush();
}

void Renderer::endFrame() {
    if (openGroups() > 0) {
        logFormat(LogLevel::Warn, kEngineTag,
                  "Renderer: %zu groups left open at the end of the frame; closed", openGroups());
        // Must come before the flush, which would otherwise reopen these groups in the next
        // buffer.
        pending_.open.assign(1, 0);
    }
    flush();
    backend_->endFrame();
    lastFrame_ = current_;
}

void Renderer::render() {
    flush();
}

Image Renderer::readPixels(Texture2D* target) {
    // Inside a custom callback this flush is refused, so the pixels are those of the commands
    // executed so far.
    flush();
    if (target && !target->isRenderTarget()) {
        logWrite(LogLevel::Warn, kEngineTag, "Renderer::readPixels: the texture is not a render target");
        return {};
    }
    return backend_->readPixels(target, target ? targetView(target) : screenView());
}

// ---- submission
// -------------------------------------------------------------------------------------------------

Renderer::Command& Renderer::push(Kind kind, float z) {
    // Commands go to the innermost open group. The returned reference holds only until the next
    // push, which may move the vector.
    auto& commands = pending_.groups[pending_.open.back()].commands;
    Command& c = commands.emplace_back();
    c.kind = kind;
    c.z = std::isfinite(z) ? z : 0;  // a NaN would leave the sort without an order
    return c;
}

void Renderer::keep(Ref* object, const Ref*& last) {
    // Only the most recent object is remembered, which is enough for runs: A, A, B, A stores A, B,
    // A. The extra reference does no harm.
    if (!object || object == last) return;
    pending_.keepAlive.emplace_back(object);
    last = object;
}

void Renderer::keep(const Material& material) {
    keep(material.texture, pending_.lastTexture);
    keep(material.uniforms, pending_.lastUniforms);
}

void Renderer::addQuads(const Material& material, float globalZ, const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    keep(material);
    Command& c = push(Kind::Quads, globalZ);
    c.material = material;
    if (c.material.program == ProgramRegistry::kNoProgram)
        c.material.program = defaultProgram(material.texture);
    c.first = uint32_t(pending_.vertices.size());
    c.count = uint32_t(count * 4);
    // A Quad is four vertices in a row, so the array can be copied as a flat vertex list.
    const auto* v = reinterpret_cast<const Vertex*>(quads);
    pending_.vertices.insert(pending_.vertices.end(), v, v + count * 4);
}

void Renderer::addTriangles(const Material& material, float globalZ, const Vertex* vertices,
                            size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    // Unlike quads, a triangle list is not split between draw calls, so it must fit into one
    // batch, and each index must point at one of its own vertices.
    if (vertexCount > kMaxBatchVertices || indexCount % 3 != 0 ||
        std::any_of(indices, indices + indexCount, [&](uint16_t i) { return i >= vertexCount; })) {
        logFormat(LogLevel::Warn, kEngineTag,
                  "Renderer: %zu vertices with %zu indices are not a triangle list", vertexCount, indexCount);
        return;
    }
    keep(material);
    Command& c = push(Kind::Triangles, globalZ);
    c.material = material;
    if (c.material.program == ProgramRegistry::kNoProgram)
        c.material.program = defaultProgram(material.texture);
    c.first = uint32_t(pending_.vertices.size());
    c.count = uint32_t(vertexCount);
    // Indices are stored relative to this submission's vertices; appendTriangles shifts them to
    // their place in the batch.
    c.firstIndex = uint32_t(pending_.indices.size());
    c.indexCount = uint32_t(indexCount);
    pending_.vertices.insert(pending_.vertices.end(), vertices, vertices + vertexCount);
    pending_.indices.insert(pending_.indices.end(), indices, indices + indexCount);
}

void Renderer::addCustom(float globalZ, std::function<void()> callback) {
    if (!callback) return;
    // Taken before the callback is appended, the size is the callback's index.
    push(Kind::Custom, globalZ).first = uint32_t(pending_.callbacks.size());
    pending_.callbacks.push_back(std::move(callback));
}

void Renderer::pushScissor(float globalZ, const Rect& worldRect) {
    // The rectangle stays in world points until execution, since its pixels depend on the target
    // bound by then.
    push(Kind::PushScissor, globalZ).rect = worldRect;
}

void Renderer::popScissor(float globalZ) {
    push(Kind::PopScissor, globalZ);
}

void Renderer::pushGroup(float globalZ, Texture2D* target, std::optional<Color4F> clear) {
    if (target && !target->isRenderTarget()) {
        logWrite(LogLevel::Warn, kEngineTag, "Renderer::pushGroup: the texture is not a render target");
        // The group is still opened, without a target, so that the caller's popGroup finds its
        // match; its commands then draw to the surrounding target.
        target = nullptr;
    }
    if (pending_.used == pending_.groups.size()) pending_.groups.emplace_back();
    // Emptied groups are reused before new ones are added. The reference below is taken only after
    // any growth, which could have moved them.
    size_t index = pending_.used++;
    Group& group = pending_.groups[index];
    group.target = target;
    group.clear = target ? clear : std::nullopt;
    group.z = globalZ;
    if (target) pending_.keepAlive.emplace_back(target);
    // The command must go into the surrounding group before the new one is opened; the other way
    // round, the group would contain itself.
    push(Kind::Group, globalZ).first = uint32_t(index);
    pending_.open.push_back(index);
}

void Renderer::popGroup() {
    // Keeps the root entry in the open list, which push reads without a check.
    if (openGroups() == 0) {
        logWrite(LogLevel::Warn, kEngineTag, "Renderer::popGroup: no group is open");
        return;
    }
    pending_.open.pop_back();
}

// ---- execution
// --------------------------------------------------------------------------------------------------

void Renderer::setBlendEquation(uint32_t equation) {
    flushBatch();
    // Zero is turned into add here, so that batches receive a real equation and never the marker.
    equation_ = equation == kBlendEquationCurrent ? gl::kFuncAdd : equation;
}

void Renderer::flush() {
    // Reached when a callback asks for a flush; what it submitted waits in pending_ for the next
    // one.
    if (executing_) {
        logWrite(LogLevel::Warn, kEngineTag,
                 "Renderer: a flush was asked for while executing; it runs later");
        return;
    }
    if (pending_.empty()) return;
    // Callbacks may submit while commands run; after the swap they fill the other buffer and leave
    // the one being walked alone.
    std::swap(pending_, running_);
    // Groups still open (a render texture between begin and end) continue in the new buffer, without a second
    // clear, so what is submitted after this flush still lands in the same target.
    for (size_t i = 1; i < running_.open.size(); ++i) {
        const Group& open = running_.groups[running_.open[i]];
        // Reopened from the outside in, so the nesting is the same and later popGroup calls still
        // match.
        pushGroup(open.z, open.target);
    }
    executing_ = true;
    // Each flush starts afresh: the screen as target, no scissor, the add equation.
    target_ = nullptr;
    view_ = screenView();
    backend_->bindTarget(nullptr, view_);
    scissor_ = {};
    scissorStack_.clear();
    equation_ = gl::kFuncAdd;
    executeGroup(running_, 0);
    flushBatch();
    // Only now are the kept textures and uniforms let go, after the last batch has been drawn with
    // them.
    running_.clear();
    executing_ = false;
}

void Renderer::executeGroup(Buffer& buffer, size_t index) {
    const auto& commands = buffer.groups[index].commands;
    // A group pops only the scissors it pushed, and pushes it leaves unpopped end with it.
    size_t savedFloor = scissorFloor_;
    scissorFloor_ = scissorStack_.size();
    ScissorState scissorAtEntry = scissor_;
    auto byZ = [](const Command& a, const Command& b) { return a.z < b.z; };
    // Commands already in z order, equal values included, run straight through without building
    // keys.
    if (std::is_sorted(commands.begin(), commands.end(), byZ)) {
        for (const Command& command : commands)
            execute(buffer, command);
    } else {
        // Sorting (z, position) keys is a stable sort by z that moves 8 bytes per command instead of a
        // command.
        std::vector<std::pair<float, uint32_t>> order(commands.size());
        for (size_t i = 0; i < commands.size(); ++i)
            order[i] = {commands[i].z, uint32_t(i)};
        // Pairs compare by z, then by position: z values 1, 0, 1 run as commands 1, 0, 2.
        std::sort(order.begin(), order.end());
        for (const auto& [z, i] : order)
            execute(buffer, commands[i]);
    }
    if (scissorStack_.size() != scissorFloor_) {
        // The open batch was collected under the scissor about to be dropped, so it is drawn
        // first.
        flushBatch();
        scissorStack_.resize(scissorFloor_);
        applyScissor(scissorAtEntry);
    }
    scissorFloor_ = savedFloor;
}

void Renderer::applyScissor(const ScissorState& state) {
    // scissor_ mirrors what the backend was told; nested pushes and restores start from it. Any
    // open batch must be flushed before this call.
    scissor_ = state;
    backend_->setScissor(state);
}

void Renderer::execute(Buffer& buffer, const Command& c) {
    ++current_.commands;
    // Only geometry joins a batch; an open batch therefore always ends with the geometry command just before.
    if (c.kind != Kind::Quads && c.kind != Kind::Triangles) flushBatch();
    switch (c.kind) {
        case Kind::Quads:
        case Kind::Triangles: {
            const Material& m = c.material;
            uint32_t equation = m.equation != kBlendEquationCurrent ? m.equation : equation_;
            // Every part of the material must match, since one draw call can carry only one of
            // each.
            bool joins = batchOpen_ && batch_.texture == m.texture && batch_.program == m.program &&
                         batch_.blend == m.blend && batch_.equation == equation &&
                         batch_.uniforms == m.uniforms;
            if (!joins && batchOpen_) {
                ++current_.batchBreaks;
                flushBatch();
            }
            batch_ = {m.texture, m.program, m.blend, equation, m.uniforms};
            batchOpen_ = true;
            if (c.kind == Kind::Quads) {
                appendQuads(buffer.vertices.data() + c.first, c.count / 4);
            } else {
                appendTriangles(buffer.vertices.data() + c.first, c.count,
                                buffer.indices.data() + c.firstIndex, c.indexCount);
            }
            break;
        }
        case Kind::Custom:
            buffer.callbacks[c.first]();
            flushBatch();  // whatever the callback drew or changed stays before the next command
            break;
        case Kind::PushScissor: {
            // The previous state is saved even when it is disabled, so the matching pop also
            // brings back no scissor at all.
            scissorStack_.push_back(scissor_);
            ScissorBox box = toBox(view_.toPixels(c.rect));
            if (scissor_.enabled) box = intersect(scissor_.box, box);
            applyScissor({true, box});
            break;
        }
        case Kind::PopScissor:
            // The floor stops a group from popping a scissor that was pushed outside it.
            if (scissorStack_.size() <= scissorFloor_) {
                logWrite(LogLevel::Warn, kEngineTag, "Renderer: a scissor pop without a push is ignored");
                break;
            }
            applyScissor(scissorStack_.back());
            scissorStack_.pop_back();
            break;
        case Kind::Group: {
            const Group& group = buffer.groups[c.first];
            if (!group.target) {
                // The group's commands sort among themselves and take the group's place as a
                // block: a z of 5 inside a group at 0 still runs before a z of 1 outside.
                executeGroup(buffer, c.first);
                flushBatch();
                break;
            }
            Texture2D* savedTarget = target_;
            RenderView savedView = view_;
            ScissorState savedScissor = scissor_;
            std::vector<ScissorState> savedStack;
            // Outer boxes are in another target's pixels, so the group starts with an empty stack
            // and no scissor.
            savedStack.swap(scissorStack_);
            uint32_t savedEquation = equation_;

            target_ = group.target;
            view_ = targetView(group.target);
            backend_->bindTarget(target_, view_);
            scissor_ = {};
            equation_ = gl::kFuncAdd;
            if (group.clear) backend_->clear(*group.clear);
            executeGroup(buffer, c.first);
            // The last batch belongs to this target and must be drawn before the old one is bound
            // again.
            flushBatch();

            target_ = savedTarget;
            view_ = savedView;
            scissorStack_.swap(savedStack);
            equation_ = savedEquation;
            backend_->bindTarget(target_, view_);
            // Binding turned the backend's scissor off, so only an enabled one has to be sent
            // again; the next line sets the mirror in both cases.
            if (savedScissor.enabled) applyScissor(savedScissor);
            scissor_ = savedScissor;
            break;
        }
    }
}

void Renderer::appendQuads(const Vertex* vertices, uint32_t quads) {
    // A long run of quads fills as many draw calls as the 16-bit indices need, all of the same material.
    while (quads > 0) {
        // Counted in whole quads: an empty batch has room for 16384, so 20000 quads become 16384
        // and 3616.
        size_t room = (kMaxBatchVertices - batchVertices_.size()) / 4;
        if (room == 0) {
            flushBatch();
            // flushBatch leaves the material in batch_, so marking it open again is enough to
            // carry on with it.
            batchOpen_ = true;
            continue;
        }
        auto take = uint32_t(std::min<size_t>(room, quads));
        auto base = uint32_t(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices, vertices + take * 4);
        for (uint32_t q = 0; q < take; ++q) {
            // Fits 16 bits, because room keeps the quad's last vertex at 65535 or below.
            auto b = uint16_t(base + q * 4);
            batchIndices_.insert(batchIndices_.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3),
                                                       uint16_t(b + 2), uint16_t(b + 1)});
        }
        vertices += take * 4;
        quads -= take;
        current_.quads += take;
        current_.triangles += take * 2;
    }
}

void Renderer::appendTriangles(const Vertex* vertices, uint32_t count, const uint16_t* indices,
                               uint32_t indexCount) {
    // The list moves whole into a fresh batch of the same material; addTriangles made sure that it
    // fits an empty one.
    if (batchVertices_.size() + count > kMaxBatchVertices) {
        flushBatch();
        batchOpen_ = true;
    }
    // At least one vertex follows, so the base is at most 65535. With 100 vertices in the batch,
    // indices 0, 1, 2 become 100, 101, 102.
    auto base = uint16_t(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + count);
    for (uint32_t i = 0; i < indexCount; ++i)
        batchIndices_.push_back(uint16_t(base + indices[i]));
    current_.triangles += indexCount / 3;
}

void Renderer::flushBatch() {
    // Without an open batch this does nothing, so callers can flush without checking.
    if (!batchOpen_) return;
    // The pointers are set only now, since the vectors may have moved while growing. They are good
    // only during the draw call, as both vectors are emptied right after it.
    batch_.vertices = batchVertices_.data();
    batch_.vertexCount = batchVertices_.size();
    batch_.indices = batchIndices_.data();
    batch_.indexCount = batchIndices_.size();
    backend_->draw(batch_);
    ++current_.drawCalls;
    batchVertices_.clear();
    batchIndices_.clear();
    batchOpen_ = false;
}

}  // namespace eng
