// Reading the setup part of skeleton JSON: version, bones, slots, skins with their attachments, events.
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/Diagnostics.h"
#include "platform/skeleton/JsonValues.h"
#include "platform/skeleton/PathAttachment.h"

namespace skel {

namespace {

// Meshes index their vertices with 16 bits; larger counts are refused before anything is allocated for them.
constexpr int kMaxVertices = 65535;

// Leaves `out` untouched when no name matches. `readBones` treats that as an error and refuses the
// file.
bool readTransformMode(std::string_view name, TransformMode& out) {
    static constexpr std::pair<std::string_view, TransformMode> kModes[] = {
        {"normal", TransformMode::Normal},
        {"onlyTranslation", TransformMode::OnlyTranslation},
        {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
        {"noScale", TransformMode::NoScale},
        {"noScaleOrReflection", TransformMode::NoScaleOrReflection},
    };
    for (const auto& [text, mode] : kModes) {
        if (sameText(name, text)) return out = mode, true;
    }
    return false;
}

// Leaves `out` untouched when no name matches, so the slot keeps BlendMode::Normal; `readSlots`
// reports the name and reads on.
bool readBlendMode(std::string_view name, BlendMode& out) {
    static constexpr std::pair<std::string_view, BlendMode> kModes[] = {
        {"normal", BlendMode::Normal},
        {"additive", BlendMode::Additive},
        {"multiply", BlendMode::Multiply},
        {"screen", BlendMode::Screen},
    };
    for (const auto& [text, mode] : kModes) {
        if (sameText(name, text)) return out = mode, true;
    }
    return false;
}

// The major number of a version text such as "3.8.99"; -1 when it does not start with digits.
int majorVersion(std::string_view version) {
    // Parsing stops at the first character that is not a digit, so "3.8.99" gives 3 and "30.1"
    // gives 30. A number too large for int also ends as -1.
    int major = -1;
    auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), major);
    return ec == std::errc() ? major : -1;
}

}  // namespace

// Keeps the first message, which is the one closest to the cause, and returns false so that a
// reader can stop with `return fail(...)`.
bool SkeletonJson::fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

std::unique_ptr<SkeletonData> SkeletonJson::readFile(std::string_view file) {
    auto bytes = eng::FileUtils::getInstance().getDataFromFile(file);
    if (!bytes) {
        // Assigned directly because `fail` would keep a message left from an earlier read;
        // `readText`, which clears it, has not run yet.
        error_ = "cannot read skeleton file " + std::string(file);
        reportError(nullptr, error_);
        return nullptr;
    }
    // The text is a view of the bytes, not a copy, so `bytes` has to stay alive until `readText`
    // returns.
    return readText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file);
}

// Returns either a complete skeleton or null; a partly read one is destroyed on failure. The state
// of the previous read is cleared first so the reader can be used again. That matters for
// `linkedMeshes_`: a read that failed among the skins can leave entries pointing to meshes
// destroyed with its data.
std::unique_ptr<SkeletonData> SkeletonJson::readText(std::string_view text, std::string_view sourceName) {
    error_.clear();
    linkedMeshes_.clear();
    skipped_.clear();
    std::string parseError;
    auto document = eng::JsonDocument::parse(text, sourceName, &parseError);
    if (!document) {
        error_ = "malformed JSON: " + parseError;
        reportError(nullptr, std::string(sourceName) + ": " + error_);
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    if (!readRoot(document->root(), *data)) {
        reportError(nullptr, std::string(sourceName) + ": " + error_);
        return nullptr;
    }
    return data;
}

bool SkeletonJson::readRoot(const eng::JsonValue& root, SkeletonData& data) {
    if (!root.isObject()) return fail("the skeleton file is not a JSON object");
    if (const eng::JsonValue* skeleton = root.getObject("skeleton")) {
        data.version = skeleton->getString("spine");
        data.hash = skeleton->getString("hash");
        // Distances are multiplied by `scale_` as they are read, here and in the other readers,
        // while angles, scale factors, weights and texture coordinates are not. A new field must
        // follow the same split or it will be wrong at any scale but 1.
        data.x = readFloat(*skeleton, "x", 0) * scale_;
        data.y = readFloat(*skeleton, "y", 0) * scale_;
        data.width = readFloat(*skeleton, "width", 0) * scale_;
        data.height = readFloat(*skeleton, "height", 0) * scale_;
        data.fps = readFloat(*skeleton, "fps", 30);
        data.imagesPath = skeleton->getString("images");
        // A file that gives no version is let through; one that gives a version must have major
        // number 3, so "4.0.1" is refused.
        if (!data.version.empty() && majorVersion(data.version) != 3) {
            return fail("unsupported skeleton version " + data.version +
                        " (this reader takes version 3 files)");
        }
    }
    // The order is a chain of dependencies: slots look up bones, skins look up slots and bones,
    // and meshes can be linked only once all skins exist. && stops at the first step that fails,
    // leaving its message in `error_`.
    return readBones(root, data) && readSlots(root, data) && readConstraints(root, data) &&
           readSkins(root, data) && linkMeshes(data) && readEvents(root, data) && readAnimations(root, data);
}

void SkeletonJson::skip(const std::string& message) {
    // insert() gives true only for a message not seen before, so a repeated one is reported once
    // per read.
    if (skipped_.insert(message).second) reportSkipped(message);
}

// A bone is appended only after it has been fully read, so `findBone` sees just the bones before
// it. This enforces the parents-first order: a parent that comes later in the file, or a bone
// naming itself as parent, fails as not found. A file without bones is accepted.
bool SkeletonJson::readBones(const eng::JsonValue& root, SkeletonData& data) {
    const eng::JsonValue* bones = root.find("bones");
    if (!bones) return true;
    if (!bones->isArray()) return fail("\"bones\" is not an array");
    for (const auto& map : *bones) {
        if (!map->isObject()) return fail("a bone is not an object");
        auto bone = std::make_unique<BoneData>();
        // Taken before the append, so the index equals the bone's place in the list. Weighted
        // vertices refer to bones by that number.
        bone->index = int(data.bones.size());
        bone->name = map->getString("name");
        if (bone->name.empty()) return fail("a bone has no name");
        if (data.findBone(bone->name)) return fail("bone defined twice: " + bone->name);
        std::string parent = map->getString("parent");
        if (!parent.empty()) {
            bone->parent = data.findBone(parent);
            if (!bone->parent) return fail("parent bone not found: " + parent + " (bone " + bone->name + ")");
        }
        bone->length = readFloat(*map, "length", 0) * scale_;
        bone->x = readFloat(*map, "x", 0) * scale_;
        bone->y = readFloat(*map, "y", 0) * scale_;
        bone->rotation = readFloat(*map, "rotation", 0);
        bone->scaleX = readFloat(*map, "scaleX", 1);
        bone->scaleY = readFloat(*map, "scaleY", 1);
        bone->shearX = readFloat(*map, "shearX", 0);
        bone->shearY = readFloat(*map, "shearY", 0);
        bone->skinRequired = map->getBool("skin", false);
        if (const eng::JsonValue* mode = map->find("transform")) {
            if (!readTransformMode(mode->asString(), bone->transformMode)) {
                return fail("unknown transform mode " + mode->asString() + " (bone " + bone->name + ")");
            }
        } else {
            // Files older than the transform modes give two inheritance flags instead.
            bool rotation = map->getBool("inheritRotation", true), scale = map->getBool("inheritScale", true);
            // With inheritRotation false and inheritScale left at true, the second case applies
            // and gives NoRotationOrReflection; with both false, only translation is inherited.
            bone->transformMode = !rotation && !scale ? TransformMode::OnlyTranslation
                                  : !rotation         ? TransformMode::NoRotationOrReflection
                                  : !scale            ? TransformMode::NoScale
                                                      : TransformMode::Normal;
        }
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool SkeletonJson::readSlots(const eng::JsonValue& root, SkeletonData& data) {
    const eng::JsonValue* slots = root.find("slots");
    if (!slots) return true;
    if (!slots->isArray()) return fail("\"slots\" is not an array");
    for (const auto& map : *slots) {
        if (!map->isObject()) return fail("a slot is not an object");
        auto slot = std::make_unique<SlotData>();
        slot->index = int(data.slots.size());
        slot->name = map->getString("name");
        if (slot->name.empty()) return fail("a slot has no name");
        if (data.findSlot(slot->name)) return fail("slot defined twice: " + slot->name);
        std::string bone = map->getString("bone");
        // Bones never have empty names, so a slot that gives no bone fails here as well.
        slot->bone = data.findBone(bone);
        if (!slot->bone) return fail("slot bone not found: " + bone + " (slot " + slot->name + ")");
        if (const eng::JsonValue* color = map->find("color"); color && !color->isNull()) {
            if (!parseColor(color->asString(), slot->color)) return fail("bad colour in slot " + slot->name);
        }
        if (const eng::JsonValue* dark = map->find("dark"); dark && !dark->isNull()) {
            if (!parseColor(dark->asString(), slot->dark))
                return fail("bad dark colour in slot " + slot->name);
            // Whatever alpha the colour text gave is dropped. `hasDark` alone tells whether the
            // slot is tinted, so a null "dark" means no tint.
            slot->dark.a = 1;
            slot->hasDark = true;
        }
        slot->attachmentName = map->getString("attachment");
        if (const eng::JsonValue* blend = map->find("blend")) {
            if (!readBlendMode(blend->asString(), slot->blendMode)) {
                // Unlike an unknown transform mode, this does not fail the read. The message names
                // the slot, so it goes out directly instead of through `skip`.
                reportSkipped("unknown blend mode " + blend->asString() + " in slot " + slot->name);
            }
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

bool SkeletonJson::readSkins(const eng::JsonValue& root, SkeletonData& data) {
    const eng::JsonValue* skins = root.find("skins");
    if (!skins) return true;
    // Skins come in two shapes. In an array, each entry is an object with its name and an
    // "attachments" object, and the entry itself is passed on for `readSkinLists`. In an object,
    // the key is the skin's name and the value is directly its attachments, so there are no lists
    // to read and null is passed.
    if (skins->isArray()) {
        for (const auto& skin : *skins) {
            if (!skin->isObject()) return fail("a skin is not an object");
            std::string name = skin->getString("name");
            if (name.empty()) return fail("a skin has no name");
            const eng::JsonValue* attachments = skin->getObject("attachments");
            // Stands in for absent attachments, so a skin that has only lists is still created. It
            // is static because `readSkin` takes a reference.
            static const eng::JsonValue kEmpty(eng::JsonValue::Type::Object);
            if (!readSkin(attachments ? *attachments : kEmpty, name, data, skin)) return false;
        }
    } else if (skins->isObject()) {
        for (size_t i = 0; i < skins->size(); ++i) {
            if (!readSkin(*skins->at(i), skins->keyAt(i), data, nullptr)) return false;
        }
    } else {
        return fail("\"skins\" is neither an array nor an object");
    }
    // Looked up after all skins are in, so "default" may stand anywhere in the file; it is null
    // when there is none.
    data.defaultSkin = data.findSkin("default");
    return true;
}

// Reads slot name → attachment key → attachment. The skin joins `data` only at the end, so until
// then look-ups by skin name do not find it. `name` is moved into the skin, which is why the
// duplicate check comes first and later messages use skin->name().
bool SkeletonJson::readSkin(const eng::JsonValue& attachments, std::string name, SkeletonData& data,
                            const eng::JsonValue* lists) {
    if (!attachments.isObject()) return fail("skin " + name + " is not an object");
    if (data.findSkin(name)) return fail("skin defined twice: " + name);
    auto skin = std::make_unique<Skin>(std::move(name));
    if (lists && !readSkinLists(*lists, *skin, data)) return false;
    for (size_t i = 0; i < attachments.size(); ++i) {
        const std::string& slotName = attachments.keyAt(i);
        int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0) return fail("skin slot not found: " + slotName + " (skin " + skin->name() + ")");
        const eng::JsonValue& entries = *attachments.at(i);
        if (!entries.isObject()) return fail("skin slot " + slotName + " is not an object");
        for (size_t j = 0; j < entries.size(); ++j) {
            if (!readAttachment(*entries.at(j), *skin, slotIndex, entries.keyAt(j), data)) return false;
        }
    }
    data.skins.push_back(std::move(skin));
    return true;
}

// Reads one attachment and stores it in the skin under its key, not its name. Missing texts fall
// back in turn: the name to the key, the path to the name, the type to "region". So key "head"
// with name "head-red" and no path loads "head-red" but is found as "head". In each branch
// `configure` comes before setAttachment, because the move leaves the local pointer empty.
bool SkeletonJson::readAttachment(const eng::JsonValue& map, Skin& skin, int slotIndex,
                                  const std::string& key, const SkeletonData& data) {
    if (!map.isObject()) return fail("attachment " + key + " is not an object");
    std::string name = map.getString("name", key);
    std::string path = map.getString("path", name);
    std::string type = map.getString("type", "region");
    std::string where = " (attachment " + key + ", skin " + skin.name() + ")";
    std::string problem;
    eng::Color4F color;
    if (const eng::JsonValue* c = map.find("color"); c && !c->isNull()) {
        if (!parseColor(c->asString(), color)) return fail("bad colour" + where);
    }

    if (sameText(type, "region")) {
        auto region = loader_->newRegionAttachment(&skin, name, path, problem);
        // The loader returns null and explains itself in `problem`; that fails the whole skeleton,
        // not just this attachment.
        if (!region) return fail(problem);
        region->x = readFloat(map, "x", 0) * scale_;
        region->y = readFloat(map, "y", 0) * scale_;
        region->scaleX = readFloat(map, "scaleX", 1);
        region->scaleY = readFloat(map, "scaleY", 1);
        region->rotation = readFloat(map, "rotation", 0);
        region->width = readFloat(map, "width", 32) * scale_;
        region->height = readFloat(map, "height", 32) * scale_;
        region->color = color;
        region->updateOffset();
        loader_->configure(*region);
        skin.setAttachment(slotIndex, key, std::move(region));
        return true;
    }
    // Four type names share this branch, and only "linkedmesh" is handled differently. Whether a
    // mesh is weighted is decided by its vertex list in `readVertices`, not by its type name.
    if (sameText(type, "mesh") || sameText(type, "linkedmesh") || sameText(type, "skinnedmesh") ||
        sameText(type, "weightedmesh")) {
        auto mesh = loader_->newMeshAttachment(&skin, name, path, problem);
        if (!mesh) return fail(problem);
        mesh->color = color;
        mesh->width = readFloat(map, "width", 32) * scale_;
        mesh->height = readFloat(map, "height", 32) * scale_;
        if (sameText(type, "linkedmesh")) {
            std::string parent = map.getString("parent");
            if (parent.empty()) return fail("linked mesh without parent" + where);
            // 3.8 calls the flag "deform", earlier files "ffd".
            bool inherit = map.getBool("deform", map.getBool("ffd", true));
            // The mesh gets its geometry later, in `linkMeshes`, as its parent may be in a skin
            // not read yet. The plain pointer stays valid when the mesh is moved into the skin,
            // since only ownership moves and not the object. The slot index is kept because the
            // parent is looked up in the same slot.
            linkedMeshes_.push_back(
                {mesh.get(), map.getString("skin", "default"), parent, slotIndex, inherit});
        } else {
            std::vector<float> uvs;
            const eng::JsonValue* uvList = map.find("uvs");
            if (!uvList || !readFloats(*uvList, 1, uvs) || uvs.size() % 2 != 0)
                return fail("bad uvs" + where);
            if (uvs.size() / 2 > size_t(kMaxVertices)) return fail("too many vertices" + where);
            // There are as many texture coordinates as position floats, two per vertex, so the
            // size of one list is the length expected of the other: 4 vertices give 8.
            if (!readVertices(map, *mesh, int(uvs.size()), data)) return false;
            const eng::JsonValue* triangles = map.find("triangles");
            if (!triangles || !triangles->isArray() || triangles->size() % 3 != 0) {
                return fail("bad triangles" + where);
            }
            size_t vertexCount = uvs.size() / 2;
            for (const auto& t : *triangles) {
                // Anything that is not a number becomes -1 and falls to the same range check. The
                // index is checked at 64 bits before it is narrowed; as it is below the vertex
                // count, at most 65535, the cast to 16 bits loses nothing.
                int64_t index = t->isNumber() ? t->asInt64(-1) : -1;
                if (index < 0 || size_t(index) >= vertexCount)
                    return fail("triangle index out of range" + where);
                mesh->triangles.push_back(uint16_t(index));
            }
            mesh->regionUVs = std::move(uvs);
            // The file counts hull vertices while `hullLength` counts floats, so a hull of 4 is
            // stored as 8. Values out of range are clamped to the mesh's vertices instead of
            // failing the read.
            mesh->hullLength = std::clamp(map.getInt("hull", 0), 0, int(vertexCount)) * 2;
        }
        loader_->configure(*mesh);
        skin.setAttachment(slotIndex, key, std::move(mesh));
        return true;
    }
    if (sameText(type, "boundingbox")) {
        int count = map.getInt("vertexCount", 0);
        // The limit is checked before the count is doubled, so the length is at most 131070 and
        // cannot overflow.
        if (count < 0 || count > kMaxVertices) return fail("bad vertex count" + where);
        auto box = loader_->newBoundingBoxAttachment(&skin, name);
        box->color = color;
        if (!readVertices(map, *box, count * 2, data)) return false;
        loader_->configure(*box);
        skin.setAttachment(slotIndex, key, std::move(box));
        return true;
    }
    if (sameText(type, "path")) {
        int count = map.getInt("vertexCount", 0);
        if (count < 0 || count > kMaxVertices) return fail("bad vertex count" + where);
        auto path = std::make_unique<PathAttachment>(name);
        path->color = color;
        path->closed = map.getBool("closed", false);
        path->constantSpeed = map.getBool("constantSpeed", true);
        // Lengths are distances and take the scale. The list may be left out, but one that is
        // present must be readable.
        if (const eng::JsonValue* lengths = map.find("lengths")) {
            if (!readFloats(*lengths, scale_, path->lengths)) return fail("bad path lengths" + where);
        }
        if (!readVertices(map, *path, count * 2, data)) return false;
        loader_->configure(*path);
        skin.setAttachment(slotIndex, key, std::move(path));
        return true;
    }
    if (sameText(type, "clipping")) {
        int count = map.getInt("vertexCount", 0);
        if (count < 0 || count > kMaxVertices) return fail("bad vertex count" + where);
        auto clip = std::make_unique<ClippingAttachment>(name);
        clip->color = color;
        if (const eng::JsonValue* end = map.find("end"); end && !end->isNull()) {
            // All slots are read before the skins, so the end slot can be looked up wherever it
            // stands in the file. A name that matches none is an error.
            clip->endSlot = data.findSlot(end->asString());
            if (!clip->endSlot) return fail("clipping end slot not found: " + end->asString() + where);
        }
        if (!readVertices(map, *clip, count * 2, data)) return false;
        loader_->configure(*clip);
        skin.setAttachment(slotIndex, key, std::move(clip));
        return true;
    }
    if (sameText(type, "point")) {
        auto point = std::make_unique<PointAttachment>(name);
        point->color = color;
        point->x = readFloat(map, "x", 0) * scale_;
        point->y = readFloat(map, "y", 0) * scale_;
        point->rotation = readFloat(map, "rotation", 0);
        loader_->configure(*point);
        skin.setAttachment(slotIndex, key, std::move(point));
        return true;
    }
    // The message names the type but not the attachment, so `skip` reports each unknown type once
    // however many attachments have it. The read goes on without them.
    skip("unknown attachment type " + type + "; attachments of that type are skipped");
    return true;
}

// Fills the attachment from one of two layouts, told apart only by the number of values.
// `verticesLength` is two per vertex, so for 4 vertices exactly 8 values are plain x, y pairs; any
// other number is taken as weighted. The list is read with scale 1 because the weighted layout
// mixes bone counts, indices and weights with the coordinates, and only the coordinates may be
// scaled.
bool SkeletonJson::readVertices(const eng::JsonValue& map, VertexAttachment& attachment, int verticesLength,
                                const SkeletonData& data) {
    std::string where = " (attachment " + attachment.name() + ")";
    std::vector<float> values;
    const eng::JsonValue* list = map.find("vertices");
    if (!list || !readFloats(*list, 1, values)) return fail("bad vertices" + where);
    attachment.worldVerticesLength = verticesLength;
    if (values.size() == size_t(verticesLength)) {
        for (float& v : values)
            v *= scale_;
        attachment.vertices = std::move(values);
        return true;
    }
    // Weighted: per vertex a bone count, then (bone index, x, y, weight) for each of those bones.
    size_t i = 0;
    for (int vertex = 0; vertex < verticesLength / 2; ++vertex) {
        if (i >= values.size()) return fail("weighted vertices end early" + where);
        float countValue = values[i++];
        // Checks that the count is a whole number between 0 and the number of bones and that its
        // values are all present, four for each bone: a count of 2 needs 8 more. The range tests
        // come first, so the conversion to int is done on a value that fits.
        if (countValue < 0 || countValue > float(data.bones.size()) || countValue != float(int(countValue)) ||
            values.size() - i < size_t(countValue) * 4) {
            return fail("bad weighted vertex" + where);
        }
        int count = int(countValue);
        // `bones` gets the count followed by the bone indices, and `vertices` gets x, y, weight
        // for each bone. At scale 1, the values 2, 0, 10, 5, 0.75, 1, -3, 4, 0.25 put 2, 0, 1 in
        // `bones` and 10, 5, 0.75, -3, 4, 0.25 in `vertices`.
        attachment.bones.push_back(count);
        for (int n = 0; n < count; ++n, i += 4) {
            float bone = values[i];
            if (bone < 0 || bone >= float(data.bones.size()) || bone != float(int(bone))) {
                return fail("weighted vertex bone out of range" + where);
            }
            attachment.bones.push_back(int(bone));
            attachment.vertices.push_back(values[i + 1] * scale_);
            attachment.vertices.push_back(values[i + 2] * scale_);
            attachment.vertices.push_back(values[i + 3]);
        }
    }
    // Values left over mean that the list describes more vertices than were declared.
    if (i != values.size()) return fail("weighted vertices do not match the vertex count" + where);
    return true;
}

bool SkeletonJson::linkMeshes(SkeletonData& data) {
    // A parent may itself be a linked mesh, so link in rounds until nothing is left.
    std::vector<LinkedMesh> pending = std::move(linkedMeshes_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    linkedMeshes_.clear();
    while (!pending.empty()) {
        std::vector<LinkedMesh> later;
        for (const LinkedMesh& link : pending) {
            const Skin* skin = data.findSkin(link.skin);
            if (!skin)
                return fail("linked mesh skin not found: " + link.skin + " (mesh " + link.mesh->name() + ")");
            const Attachment* parent = skin->getAttachment(link.slotIndex, link.parent);
            // The type check is what makes the cast to MeshAttachment below valid.
            if (!parent || parent->type() != AttachmentType::Mesh) {
                return fail("linked mesh parent not found: " + link.parent + " (mesh " + link.mesh->name() +
                            ")");
            }
            bool parentPending = false;
            // Compares with the whole round's list, which does not shrink as links are made, so a
            // parent linked earlier in this round still counts as pending and its child waits for
            // the next. If A links to B and B to a plain mesh, B is linked in the first round and
            // A in the second, when B is complete.
            for (const LinkedMesh& other : pending)
                parentPending = parentPending || other.mesh == parent;
            if (parentPending) {
                later.push_back(link);
                continue;
            }
            link.mesh->linkTo(*static_cast<const MeshAttachment*>(parent), link.inheritDeform);
        }
        // A round that linked nothing means that every mesh left waits for another one left, or
        // for itself. Otherwise the list gets shorter each round, so the loop ends.
        if (later.size() == pending.size()) return fail("linked meshes form a cycle");
        pending = std::move(later);
    }
    return true;
}

bool SkeletonJson::readEvents(const eng::JsonValue& root, SkeletonData& data) {
    const eng::JsonValue* events = root.find("events");
    if (!events) return true;
    if (!events->isObject()) return fail("\"events\" is not an object");
    for (size_t i = 0; i < events->size(); ++i) {
        const eng::JsonValue& map = *events->at(i);
        auto event = std::make_unique<EventData>();
        event->name = events->keyAt(i);
        if (data.findEvent(event->name)) return fail("event defined twice: " + event->name);
        // An event whose value is not an object, such as null, is still added and keeps the
        // defaults of EventData.
        if (map.isObject()) {
            event->intValue = map.getInt("int", 0);
            event->floatValue = readFloat(map, "float", 0);
            event->stringValue = map.getString("string");
            event->audioPath = map.getString("audio");
            event->volume = readFloat(map, "volume", 1);
            event->balance = readFloat(map, "balance", 0);
        }
        data.events.push_back(std::move(event));
    }
    return true;
}

}  // namespace skel
