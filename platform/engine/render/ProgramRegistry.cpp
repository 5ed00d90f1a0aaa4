// ProgramRegistry: the built-in shader sources, registering custom programs and look-ups by name and id.
#include "platform/engine/render/ProgramRegistry.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {

constexpr const char* kWorldVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
attribute vec2 a_uv;
uniform mat4 u_projection;
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
void main() {
    gl_Position = u_projection * a_position;
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

constexpr const char* kMvpVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
attribute vec2 a_uv;
uniform mat4 u_mvp;
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
void main() {
    gl_Position = u_mvp * a_position;
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

constexpr const char* kTexturedFragment = R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_colour * texture2D(u_texture, v_uv);
}
)";

// Declares no a_uv and passes on no v_uv, so it pairs with kColourFragment, and its description
// has to list its own two attributes.
constexpr const char* kColourVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
uniform mat4 u_projection;
varying lowp vec4 v_colour;
void main() {
    gl_Position = u_projection * a_position;
    v_colour = a_colour;
}
)";

constexpr const char* kColourFragment = R"(
precision mediump float;
varying lowp vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

}  // namespace

// Looks only in the extra uniforms the description lists, so a standard one such as u_projection
// answers false unless it is listed.
bool ProgramDesc::hasUniform(std::string_view name) const {
    return std::find(uniforms.begin(), uniforms.end(), name) != uniforms.end();
}

namespace {
const ResetHook kResetPrograms("shader programs", ResetStage::Engine,
                               [] { ProgramRegistry::getInstance().removeCustomPrograms(); });
}  // namespace

// Only the descriptions are dropped. Name and id stay, so a later add under the same name succeeds
// and gets the same id. The registry owns the descriptions, so pointers obtained from find for
// custom programs end here.
void ProgramRegistry::removeCustomPrograms() {
    std::lock_guard lock(mutex_);
    for (size_t id = 0; id < descs_.size(); ++id) {
        const std::string& name = names_[id];
        if (name != kPositionTextureColour && name != kPositionTextureColourNoMVP && name != kPositionColour)
            descs_[id].reset();
    }
}

ProgramRegistry& ProgramRegistry::getInstance() {
    static ProgramRegistry* registry = new ProgramRegistry();  // never destroyed, like the director
    return *registry;
}

ProgramRegistry::ProgramRegistry() {
    // Fills slot 0 with the empty name and no description before the first add, so that no program
    // gets the id kNoProgram; the standard ones become 1, 2 and 3.
    names_.emplace_back();
    descs_.emplace_back();
    add(kPositionTextureColourNoMVP, spriteProgram(kTexturedFragment));
    ProgramDesc mvp;
    mvp.vertexSource = kMvpVertex;
    mvp.fragmentSource = kTexturedFragment;
    add(kPositionTextureColour, std::move(mvp));
    ProgramDesc colour;
    colour.vertexSource = kColourVertex;
    colour.fragmentSource = kColourFragment;
    colour.attributes = {"a_position", "a_colour"};
    add(kPositionColour, std::move(colour));
}

ProgramDesc ProgramRegistry::spriteProgram(std::string fragmentSource, std::vector<std::string> uniforms) {
    ProgramDesc desc;
    desc.vertexSource = kWorldVertex;
    desc.fragmentSource = std::move(fragmentSource);
    desc.uniforms = std::move(uniforms);
    return desc;
}

// The caller must hold mutex_, which is not recursive. names_ and descs_ grow together, so one id
// indexes both: with 4 entries in each, a new name gets id 4 and a null description.
ProgramId ProgramRegistry::intern(std::string_view name) {
    auto it = ids_.find(std::string(name));
    if (it != ids_.end()) return it->second;
    auto id = ProgramId(names_.size());
    names_.emplace_back(name);
    descs_.emplace_back();
    ids_.emplace(std::string(name), id);
    return id;
}

bool ProgramRegistry::add(const std::string& name, ProgramDesc desc) {
    if (name.empty() || desc.vertexSource.empty() || desc.fragmentSource.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "ProgramRegistry: program '%s' needs a name and both sources",
                  name.c_str());
        return false;
    }
    std::lock_guard lock(mutex_);
    ProgramId id = intern(name);
    // The id may exist already because idFor was asked for the name; the description then fills
    // its empty slot, and ids handed out earlier find it. Only a slot already filled is refused.
    if (descs_[id]) return false;
    descs_[id] = std::make_unique<ProgramDesc>(std::move(desc));
    return true;
}

// Takes no lock itself, since find does and locking twice on one thread would deadlock.
bool ProgramRegistry::has(std::string_view name) const {
    return find(name) != nullptr;
}

ProgramId ProgramRegistry::idFor(std::string_view name) {
    if (name.empty()) return kNoProgram;
    std::lock_guard lock(mutex_);
    return intern(name);
}

// The reference stays good after the lock is released: names are never removed, and growing a
// deque at the end does not move its elements.
const std::string& ProgramRegistry::nameOf(ProgramId id) const {
    std::lock_guard lock(mutex_);
    return id < names_.size() ? names_[id] : names_[0];
}

const ProgramDesc* ProgramRegistry::find(ProgramId id) const {
    std::lock_guard lock(mutex_);
    return id < descs_.size() ? descs_[id].get() : nullptr;
}

// Unlike idFor, looking up an unknown name here does not intern it.
const ProgramDesc* ProgramRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = ids_.find(std::string(name));
    return it == ids_.end() ? nullptr : descs_[it->second].get();
}

}  // namespace eng
