// Reading the animations of skeleton JSON: bone, slot, deform, draw-order and event timelines with their
// curves.
#include <algorithm>

#include "platform/engine/data/Json.h"
#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/Diagnostics.h"
#include "platform/skeleton/DrawOrderTimeline.h"
#include "platform/skeleton/EventTimeline.h"
#include "platform/skeleton/JsonValues.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SlotTimelines.h"

namespace skel {

// Builds an Animation for each member of the "animations" object and appends it to
// data.animations. Control runs from readAnimations to readAnimation, which hands each group to a
// reader that looks names up in data, pulls time and curve from each key through readTime and
// readCurve, and appends finished timelines to one shared vector. The bones, slots, skins, events
// and constraints that keys refer to must therefore be in data before this runs. The first failure
// stops the read and travels up as false, while animations finished earlier stay in data. A file
// without "animations" succeeds and adds none.
bool SkeletonJson::readAnimations(const eng::JsonValue& root, SkeletonData& data) {
    const eng::JsonValue* animations = root.find("animations");
    if (!animations) return true;
    if (!animations->isObject()) return fail("\"animations\" is not an object");
    for (size_t i = 0; i < animations->size(); ++i) {
        const std::string& name = animations->keyAt(i);
        if (data.findAnimation(name)) return fail("animation defined twice: " + name);
        if (!readAnimation(*animations->at(i), name, data)) return false;
    }
    return true;
}

// Sends each group to its reader by member name, in the order the file lists them, so the order of
// the timelines follows the file and not a fixed order of kinds. All readers append to the same
// local vector, which is dropped if one of them fails, so a half-read animation never reaches
// data.
bool SkeletonJson::readAnimation(const eng::JsonValue& map, const std::string& name, SkeletonData& data) {
    if (!map.isObject()) return fail("animation " + name + " is not an object");
    std::vector<std::unique_ptr<Timeline>> timelines;
    for (size_t i = 0; i < map.size(); ++i) {
        const std::string& key = map.keyAt(i);
        const eng::JsonValue& value = *map.at(i);
        bool ok = true;
        if (sameText(key, "bones")) {
            ok = readBoneTimelines(value, data, name, timelines);
        } else if (sameText(key, "slots")) {
            ok = readSlotTimelines(value, data, name, timelines);
        } else if (sameText(key, "deform") || sameText(key, "ffd")) {
            ok = readDeformTimelines(value, data, name, timelines);
        } else if (sameText(key, "drawOrder")) {
            ok = readDrawOrderTimeline(value, data, name, timelines);
        } else if (sameText(key, "events")) {
            ok = readEventTimeline(value, data, name, timelines);
        } else if (sameText(key, "ik")) {
            ok = readConstraintTimelines(value, ConstraintKind::Ik, data, name, timelines);
        } else if (sameText(key, "transform")) {
            ok = readConstraintTimelines(value, ConstraintKind::Transform, data, name, timelines);
        } else if (sameText(key, "path") || sameText(key, "paths")) {
            ok = readConstraintTimelines(value, ConstraintKind::Path, data, name, timelines);
        } else {
            skip("unknown timeline group " + key + "; skipped");
        }
        if (!ok) return false;
    }
    // The animation lasts until the latest last key of its timelines: timelines ending at 0.5 and
    // 1.2 give 1.2, and no timelines give 0. Every reader drops timelines without frames, so
    // lastTime() is only asked of ones that have a key. This must come before the vector is moved
    // into the Animation below.
    float duration = 0;
    for (const auto& t : timelines)
        duration = std::max(duration, t->lastTime());
    data.animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
    return true;
}

// A key without "time" counts as time 0, so it fits at the start of a list but fails after a key
// at 0.5. Equal times pass, as only a smaller time is refused. Callers start `previous` far below
// any real time so that the first key is accepted, and use a fresh one for each timeline.
bool SkeletonJson::readTime(const eng::JsonValue& key, float& previous, float& time,
                            const std::string& animation) {
    if (!key.isObject()) return fail("a key is not an object (animation " + animation + ")");
    time = readFloat(key, "time", 0);
    if (time < previous) return fail("keys out of time order (animation " + animation + ")");
    previous = time;
    return true;
}

// The curve is reset first, so a missing or null "curve" and the text "linear" all end as the
// default Curve. Any other text than "stepped" is an error, unlike unknown timeline kinds, which
// are only skipped. Callers run readTime first, which has made sure that the key is an object.
bool SkeletonJson::readCurve(const eng::JsonValue& key, Curve& curve) {
    curve = Curve();
    const eng::JsonValue* c = key.find("curve");
    if (!c || c->isNull()) return true;
    if (c->isString()) {
        if (sameText(c->asString(), "stepped")) {
            curve.kind = Curve::Kind::Stepped;
        } else if (!sameText(c->asString(), "linear")) {
            return fail("unknown curve " + c->asString());
        }
        return true;
    }
    curve.kind = Curve::Kind::Bezier;
    if (c->isNumber()) {
        // 3.8: the first control value here, the other three beside it.
        curve.cx1 = readFloat(key, "curve", 0);
        // Control values left out fall back to 0 for "c2" and 1 for "c3" and "c4". A key with
        // "curve": 0.25 and "c3": 0.75 alone gives the points (0.25, 0) and (0.75, 1).
        curve.cy1 = readFloat(key, "c2", 0);
        curve.cx2 = readFloat(key, "c3", 1);
        curve.cy2 = readFloat(key, "c4", 1);
        return true;
    }
    // Control values are not lengths, so they are read with a scale of 1 and not with scale_.
    // Exactly four are needed, because the indexing below relies on that count.
    std::vector<float> v;
    if (!readFloats(*c, 1, v) || v.size() != 4) return fail("bad curve");
    curve.cx1 = v[0], curve.cy1 = v[1], curve.cx2 = v[2], curve.cy2 = v[3];
    return true;
}

// Makes one timeline for each bone and kind of key. A bone that data does not have fails the read,
// while a kind that is not known is logged and passed over. Rotation and the x/y kinds share the
// key loop through CurveTimeline, and the timeline's type decides which members of a key are read.
bool SkeletonJson::readBoneTimelines(const eng::JsonValue& bones, const SkeletonData& data,
                                     const std::string& animation,
                                     std::vector<std::unique_ptr<Timeline>>& out) {
    if (!bones.isObject()) return fail("bone keys are not an object (animation " + animation + ")");
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string& boneName = bones.keyAt(i);
        int boneIndex = data.findBoneIndex(boneName);
        if (boneIndex < 0)
            return fail("animated bone not found: " + boneName + " (animation " + animation + ")");
        const eng::JsonValue& timelines = *bones.at(i);
        if (!timelines.isObject()) return fail("keys of bone " + boneName + " are not an object");
        for (size_t j = 0; j < timelines.size(); ++j) {
            const std::string& kind = timelines.keyAt(j);
            const eng::JsonValue& keys = *timelines.at(j);
            if (!keys.isArray()) return fail(kind + " keys of bone " + boneName + " are not an array");
            std::unique_ptr<CurveTimeline> timeline;
            // What a missing x or y means depends on the kind: 0 for translate and shear, 1 for
            // scale, so that a missing factor leaves the size alone. Only translate is a length
            // and takes scale_. With scale_ 0.5, a translate key with just x 40 gives (20, 0),
            // while a scale key with just x 2 gives (2, 1).
            float defaultValue = 0, scale = 1;
            if (sameText(kind, "rotate")) {
                timeline = std::make_unique<RotateTimeline>(boneIndex);
            } else if (sameText(kind, "translate")) {
                timeline = std::make_unique<BonePairTimeline>(TimelineType::Translate, boneIndex);
                scale = scale_;
            } else if (sameText(kind, "scale")) {
                timeline = std::make_unique<BonePairTimeline>(TimelineType::Scale, boneIndex);
                defaultValue = 1;
            } else if (sameText(kind, "shear")) {
                timeline = std::make_unique<BonePairTimeline>(TimelineType::Shear, boneIndex);
            } else {
                skip("unknown bone timeline " + kind + "; skipped");
                continue;
            }
            // Time order is checked within one list of keys, so this restarts for each timeline;
            // the rotate and translate keys of a bone may overlap in time.
            float previous = -1e30f;
            for (const auto& key : keys) {
                float time;
                Curve curve;
                if (!readTime(*key, previous, time, animation) || !readCurve(*key, curve)) return false;
                // A rotation fills values[0] only, and values[1] then stays unset. The other kinds
                // fill both.
                float values[2];
                if (timeline->type() == TimelineType::Rotate) {
                    values[0] = readFloat(*key, "angle", 0);
                } else {
                    values[0] = readFloat(*key, "x", defaultValue) * scale;
                    values[1] = readFloat(*key, "y", defaultValue) * scale;
                }
                timeline->addFrame(time, values, curve);
            }
            // An empty key array is accepted but leaves no timeline behind, which keeps timelines
            // without frames away from the duration loop in readAnimation.
            if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
        }
    }
    return true;
}

// Reads attachment switches and the two kinds of colour key for each slot. As with bones, an
// unknown slot fails the read and an unknown kind is logged and skipped.
bool SkeletonJson::readSlotTimelines(const eng::JsonValue& slots, const SkeletonData& data,
                                     const std::string& animation,
                                     std::vector<std::unique_ptr<Timeline>>& out) {
    if (!slots.isObject()) return fail("slot keys are not an object (animation " + animation + ")");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string& slotName = slots.keyAt(i);
        int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0)
            return fail("animated slot not found: " + slotName + " (animation " + animation + ")");
        const eng::JsonValue& timelines = *slots.at(i);
        if (!timelines.isObject()) return fail("keys of slot " + slotName + " are not an object");
        for (size_t j = 0; j < timelines.size(); ++j) {
            const std::string& kind = timelines.keyAt(j);
            const eng::JsonValue& keys = *timelines.at(j);
            if (!keys.isArray()) return fail(kind + " keys of slot " + slotName + " are not an array");
            float previous = -1e30f;
            if (sameText(kind, "attachment")) {
                auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
                for (const auto& key : keys) {
                    float time;
                    // Attachment keys switch at once, so no curve is read for them. The name is
                    // stored without looking it up in the skins, so a wrong one does not fail
                    // here.
                    if (!readTime(*key, previous, time, animation)) return false;
                    timeline->addFrame(time, key->getString("name"));
                }
                if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
            } else if (sameText(kind, "color") || sameText(kind, "twoColor")) {
                // The flag picks both the timeline class and the member names: a twoColor key
                // holds "light" and "dark", a plain one "color".
                bool two = sameText(kind, "twoColor");
                std::unique_ptr<CurveTimeline> timeline;
                if (two)
                    timeline = std::make_unique<TwoColorTimeline>(slotIndex);
                else
                    timeline = std::make_unique<ColorTimeline>(slotIndex);
                for (const auto& key : keys) {
                    float time;
                    Curve curve;
                    if (!readTime(*key, previous, time, animation) || !readCurve(*key, curve)) return false;
                    // For a plain colour the dark part keeps this starting black, since the parse
                    // of "dark" below runs only for twoColor. A missing light colour reads as
                    // opaque white and a missing dark one as black.
                    eng::Color4F c, dark{0, 0, 0, 1};
                    if (!parseColor(key->getString(two ? "light" : "color", "ffffffff"), c) ||
                        (two && !parseColor(key->getString("dark", "000000"), dark))) {
                        return fail("bad colour key (slot " + slotName + ", animation " + animation + ")");
                    }
                    // The order is light r, g, b, a and then dark r, g, b; the alpha of the dark
                    // colour is not passed on. For a plain colour the last three are 0.
                    const float values[7] = {c.r, c.g, c.b, c.a, dark.r, dark.g, dark.b};
                    timeline->addFrame(time, values, curve);
                }
                if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
            } else {
                skip("unknown slot timeline " + kind + "; skipped");
            }
        }
    }
    return true;
}

// Walks skin, slot, attachment and then keys. The skin and slot must exist, but an attachment that
// cannot be deformed is only skipped, because its type may have been passed over when the skins
// were read. Skins must therefore be in data first, and each timeline is made for the very
// attachment found here.
bool SkeletonJson::readDeformTimelines(const eng::JsonValue& deform, const SkeletonData& data,
                                       const std::string& animation,
                                       std::vector<std::unique_ptr<Timeline>>& out) {
    if (!deform.isObject()) return fail("deform keys are not an object (animation " + animation + ")");
    for (size_t s = 0; s < deform.size(); ++s) {
        const Skin* skin = data.findSkin(deform.keyAt(s));
        if (!skin)
            return fail("deform skin not found: " + deform.keyAt(s) + " (animation " + animation + ")");
        const eng::JsonValue& slots = *deform.at(s);
        if (!slots.isObject()) return fail("deform keys of skin " + skin->name() + " are not an object");
        for (size_t i = 0; i < slots.size(); ++i) {
            int slotIndex = data.findSlotIndex(slots.keyAt(i));
            if (slotIndex < 0)
                return fail("deformed slot not found: " + slots.keyAt(i) + " (animation " + animation + ")");
            const eng::JsonValue& attachments = *slots.at(i);
            if (!attachments.isObject())
                return fail("deform keys of slot " + slots.keyAt(i) + " are not an object");
            for (size_t j = 0; j < attachments.size(); ++j) {
                const std::string& attachmentName = attachments.keyAt(j);
                const Attachment* found = skin->getAttachment(slotIndex, attachmentName);
                if (!found || !found->hasVertices()) {
                    // An attachment of a type that was skipped, or one the skin does not have.
                    skip("deform keys for an attachment that was not read (" + attachmentName + "); skipped");
                    continue;
                }
                // The cast depends on the hasVertices() test above; without it an attachment of
                // another class would be read as a VertexAttachment.
                const auto& attachment = *static_cast<const VertexAttachment*>(found);
                const eng::JsonValue& keys = *attachments.at(j);
                if (!keys.isArray()) return fail("deform keys of " + attachmentName + " are not an array");
                bool weighted = attachment.weighted();
                // Weighted vertices are stored in groups of three floats, of which two can be
                // moved, so 12 stored floats take 8 offsets. Unweighted vertices are plain
                // coordinates, and 12 floats take 12. This length bounds each key's values below.
                size_t length = weighted ? attachment.vertices.size() / 3 * 2 : attachment.vertices.size();
                auto timeline = std::make_unique<DeformTimeline>(slotIndex, attachment);
                float previous = -1e30f;
                for (const auto& key : keys) {
                    float time;
                    Curve curve;
                    if (!readTime(*key, previous, time, animation) || !readCurve(*key, curve)) return false;
                    // Offsets from the setup vertices (or from the weighted ones), starting at "offset".
                    std::vector<float> frame =
                        weighted ? std::vector<float>(length, 0.0f) : attachment.vertices;
                    // A key without "vertices" keeps the starting frame, which is the setup shape:
                    // a copy of the vertices when unweighted, all zeros when weighted.
                    if (const eng::JsonValue* list = key->find("vertices")) {
                        std::vector<float> values;
                        int64_t start = key->getInt("offset", 0);
                        // The sign of the offset is tested before the cast, as a negative one
                        // would turn into a huge size_t. With length 8, offset 6 leaves room for
                        // two values; three are refused and not cut short.
                        if (!readFloats(*list, scale_, values) || start < 0 ||
                            size_t(start) + values.size() > length) {
                            return fail("bad deform key (" + attachmentName + ", animation " + animation +
                                        ")");
                        }
                        // Adding gives the two cases different meanings: an unweighted frame ends
                        // up with whole positions, a weighted one with offsets alone. With scale_
                        // 0.5, a listed 4 turns a setup coordinate of 10 into 12, or a weighted 0
                        // into 2. Entries outside the listed run keep their starting value.
                        for (size_t v = 0; v < values.size(); ++v)
                            frame[size_t(start) + v] += values[v];
                    }
                    timeline->addFrame(time, std::move(frame), curve);
                }
                if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
            }
        }
    }
    return true;
}

// Turns each key's slot offsets into a full order, where the index is the place in the draw order
// and the value is the slot index. Draw order keys have a time but no curve.
bool SkeletonJson::readDrawOrderTimeline(const eng::JsonValue& keys, const SkeletonData& data,
                                         const std::string& animation,
                                         std::vector<std::unique_ptr<Timeline>>& out) {
    if (!keys.isArray()) return fail("draw order keys are not an array (animation " + animation + ")");
    auto timeline = std::make_unique<DrawOrderTimeline>();
    int slotCount = int(data.slots.size());
    float previous = -1e30f;
    for (const auto& key : keys) {
        float time;
        if (!readTime(*key, previous, time, animation)) return false;
        const eng::JsonValue* offsets = key->find("offsets");
        // A key without offsets is stored with an empty order. An empty array goes through the
        // code below instead and yields the setup order written out in full.
        if (!offsets || offsets->isNull()) {
            timeline->addFrame(time, {});
            continue;
        }
        if (!offsets->isArray())
            return fail("draw order offsets are not an array (animation " + animation + ")");
        // Each listed slot moves by its offset from its setup place; the others keep their relative order in
        // the places that remain.
        std::vector<int> order(size_t(slotCount), -1);
        // In `order`, -1 marks a place not yet taken. `original` walks the slots in setup order,
        // and every slot below it is either placed in `order` or waiting in `unchanged`. With four
        // slots and slot 0 moved by 2, `order` becomes -1, -1, 0, -1 and `unchanged` becomes 1, 2,
        // 3.
        std::vector<int> unchanged;
        int original = 0;
        for (const auto& entry : *offsets) {
            if (!entry->isObject()) return fail("a draw order offset is not an object");
            std::string slotName = entry->getString("slot");
            int slotIndex = data.findSlotIndex(slotName);
            if (slotIndex < 0)
                return fail("draw order slot not found: " + slotName + " (animation " + animation + ")");
            // Entries must come in rising slot order because `original` only moves forward. A slot
            // listed twice is caught here too, since `original` is already one past it.
            if (slotIndex < original)
                return fail("draw order offsets out of slot order (animation " + animation + ")");
            while (original != slotIndex)
                unchanged.push_back(original++);
            // The target is checked against the slot range before it is used as an index. A place
            // already taken is refused as well, because overwriting it would lose a slot and leave
            // too few places filled.
            int64_t target = int64_t(original) + entry->getInt("offset", 0);
            if (target < 0 || target >= slotCount || order[size_t(target)] != -1) {
                return fail("bad draw order offset for slot " + slotName + " (animation " + animation + ")");
            }
            order[size_t(target)] = original++;
        }
        while (original < slotCount)
            unchanged.push_back(original++);
        // Each listed slot took exactly one place, so there are as many free places as slots in
        // `unchanged`, and back() never meets an empty vector. Filling from the end while taking
        // from the end keeps their relative order. In the example above, place 3 gets slot 3,
        // place 1 gets slot 2 and place 0 gets slot 1, giving 1, 2, 0, 3.
        for (int i = slotCount - 1; i >= 0; --i) {
            if (order[size_t(i)] != -1) continue;
            order[size_t(i)] = unchanged.back();
            unchanged.pop_back();
        }
        timeline->addFrame(time, std::move(order));
    }
    if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
    return true;
}

// Puts all event keys of the animation into one timeline, ordered by time. Several events may
// share a time, as readTime accepts equal times. Each key must name an event that data already
// has.
bool SkeletonJson::readEventTimeline(const eng::JsonValue& keys, const SkeletonData& data,
                                     const std::string& animation,
                                     std::vector<std::unique_ptr<Timeline>>& out) {
    if (!keys.isArray()) return fail("event keys are not an array (animation " + animation + ")");
    auto timeline = std::make_unique<EventTimeline>();
    float previous = -1e30f;
    for (const auto& key : keys) {
        float time;
        if (!readTime(*key, previous, time, animation)) return false;
        std::string name = key->getString("name");
        const EventData* eventData = data.findEvent(name);
        if (!eventData) return fail("event not found: " + name + " (animation " + animation + ")");
        Event event;
        event.data = eventData;
        event.time = time;
        // Whatever a key leaves out is filled from the event's definition here, so each stored
        // Event is complete. If the definition has volume 0.8 and the key holds only "int": 3, the
        // event carries 3 and 0.8. Its data pointer still refers to that definition, which must
        // outlive the animation.
        event.intValue = key->getInt("int", eventData->intValue);
        event.floatValue = readFloat(*key, "float", eventData->floatValue);
        event.stringValue = key->getString("string", eventData->stringValue);
        event.volume = readFloat(*key, "volume", eventData->volume);
        event.balance = readFloat(*key, "balance", eventData->balance);
        timeline->addFrame(std::move(event));
    }
    if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
    return true;
}

}  // namespace skel
