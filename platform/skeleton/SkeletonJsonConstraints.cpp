// Reading IK, transform and path constraints, the bones and constraints skins list, and constraint keys.
#include "platform/engine/data/Json.h"
#include "platform/skeleton/ConstraintTimelines.h"
#include "platform/skeleton/JsonValues.h"
#include "platform/skeleton/SkeletonJson.h"

namespace skel {

namespace {

// Reads constraints into the skeleton data, then resolves the names by which skins and animations
// refer to them. readConstraints runs readConstraintCommon on each entry before the members of its
// own kind, and gives it an index equal to its place in the list for that kind. readSkinLists and
// readConstraintTimelines find constraints by kind and name, so they need readConstraints to have
// run, and that in turn needs the bones and slots. The index is what ties a timeline to its
// constraint. Lengths are multiplied by scale_ both in the setup values and in the keys, and the
// two must agree.
template <class Mode, size_t N>
bool readMode(const eng::JsonValue& map, std::string_view key,
              const std::pair<std::string_view, Mode> (&modes)[N], Mode& out) {
    // A missing member counts as success and leaves `out` as it was, so the default of the
    // constraint data stands. Text that matches no entry returns false, also without touching
    // `out`, and the caller reports the error.
    const eng::JsonValue* value = map.find(key);
    if (!value) return true;
    for (const auto& [text, mode] : modes) {
        if (sameText(value->asString(), text)) return out = mode, true;
    }
    return false;
}

constexpr std::pair<std::string_view, PositionMode> kPositionModes[] = {{"fixed", PositionMode::Fixed},
                                                                        {"percent", PositionMode::Percent}};
constexpr std::pair<std::string_view, SpacingMode> kSpacingModes[] = {
    {"length", SpacingMode::Length}, {"fixed", SpacingMode::Fixed}, {"percent", SpacingMode::Percent}};
constexpr std::pair<std::string_view, RotateMode> kRotateModes[] = {
    {"tangent", RotateMode::Tangent}, {"chain", RotateMode::Chain}, {"chainScale", RotateMode::ChainScale}};

// A name is unique only within its kind, so an IK and a path constraint may share one and the kind
// has to be given. The result is null when the name is not found, which callers turn into an error
// text. Path is looked up after the switch so that every way through the function returns a value.
const ConstraintData* findConstraint(const SkeletonData& data, ConstraintKind kind, const std::string& name) {
    switch (kind) {
        case ConstraintKind::Ik:
            return data.findIkConstraint(name);
        case ConstraintKind::Transform:
            return data.findTransformConstraint(name);
        case ConstraintKind::Path:
            break;
    }
    return data.findPathConstraint(name);
}

}  // namespace

// Fills in what all three kinds share. It runs first because the duplicate checks and error texts
// of the caller use the name set here. At least one bone is required, and bones keep the order of
// the file, which matters for IK. The stored pointers refer to the bones in data.
bool SkeletonJson::readConstraintCommon(const eng::JsonValue& map, ConstraintData& constraint,
                                        const SkeletonData& data) {
    if (!map.isObject()) return fail("a constraint is not an object");
    constraint.name = map.getString("name");
    if (constraint.name.empty()) return fail("a constraint has no name");
    constraint.order = map.getInt("order", 0);
    constraint.skinRequired = map.getBool("skin", false);
    const eng::JsonValue* bones = map.find("bones");
    if (!bones || !bones->isArray() || bones->size() == 0)
        return fail("constraint " + constraint.name + " names no bones");
    for (const auto& name : *bones) {
        const BoneData* bone = data.findBone(name->asString());
        if (!bone)
            return fail("constraint bone not found: " + name->asString() + " (" + constraint.name + ")");
        constraint.bones.push_back(bone);
    }
    return true;
}

// Reads the three lists one after another. Each constraint is built on its own and joins data only
// after passing its checks, so a failed one is never left there. The duplicate check looks at
// constraints already added, which is why it comes before the push.
bool SkeletonJson::readConstraints(const eng::JsonValue& root, SkeletonData& data) {
    if (const eng::JsonValue* list = root.find("ik")) {
        if (!list->isArray()) return fail("\"ik\" is not an array");
        for (const auto& map : *list) {
            auto ik = std::make_unique<IkConstraintData>();
            if (!readConstraintCommon(*map, *ik, data)) return false;
            if (data.findIkConstraint(ik->name)) return fail("IK constraint defined twice: " + ik->name);
            if (ik->bones.size() > 2) return fail("IK constraint " + ik->name + " has more than two bones");
            // With two bones the order is parent first: if B hangs from A, then A, B passes and B,
            // A fails. A grandchild fails too, since only the direct parent is compared.
            if (ik->bones.size() == 2 && ik->bones[1]->parent != ik->bones[0])
                return fail("IK constraint " + ik->name + ": the second bone is not a child of the first");
            ik->target = data.findBone(map->getString("target"));
            if (!ik->target) return fail("IK target not found: " + map->getString("target"));
            ik->mix = readFloat(*map, "mix", 1);
            // Softness is a length and takes the scale; mix is a share and does not.
            ik->softness = readFloat(*map, "softness", 0) * scale_;
            ik->bendDirection = map->getBool("bendPositive", true) ? 1 : -1;
            ik->compress = map->getBool("compress", false);
            ik->stretch = map->getBool("stretch", false);
            ik->uniform = map->getBool("uniform", false);
            // Taken before the push, so the first constraint gets 0 and the index matches its
            // place in this list. Timelines address the constraint by it, so the list must not be
            // reordered afterwards.
            ik->index = int(data.ikConstraints.size());
            data.ikConstraints.push_back(std::move(ik));
        }
    }
    if (const eng::JsonValue* list = root.find("transform")) {
        if (!list->isArray()) return fail("\"transform\" is not an array");
        for (const auto& map : *list) {
            auto tc = std::make_unique<TransformConstraintData>();
            if (!readConstraintCommon(*map, *tc, data)) return false;
            if (data.findTransformConstraint(tc->name))
                return fail("transform constraint defined twice: " + tc->name);
            tc->target = data.findBone(map->getString("target"));
            if (!tc->target) return fail("transform target not found: " + map->getString("target"));
            tc->offsetRotation = readFloat(*map, "rotation", 0);
            // Only x and y are lengths and take the scale. The scale offsets default to 0 and not
            // to 1 because they are offsets, while the mixes below default to 1, the full effect.
            tc->offsetX = readFloat(*map, "x", 0) * scale_;
            tc->offsetY = readFloat(*map, "y", 0) * scale_;
            tc->offsetScaleX = readFloat(*map, "scaleX", 0);
            tc->offsetScaleY = readFloat(*map, "scaleY", 0);
            tc->offsetShearY = readFloat(*map, "shearY", 0);
            tc->rotateMix = readFloat(*map, "rotateMix", 1);
            tc->translateMix = readFloat(*map, "translateMix", 1);
            tc->scaleMix = readFloat(*map, "scaleMix", 1);
            tc->shearMix = readFloat(*map, "shearMix", 1);
            tc->local = map->getBool("local", false);
            tc->relative = map->getBool("relative", false);
            tc->index = int(data.transformConstraints.size());
            data.transformConstraints.push_back(std::move(tc));
        }
    }
    if (const eng::JsonValue* list = root.find("path")) {
        if (!list->isArray()) return fail("\"path\" is not an array");
        for (const auto& map : *list) {
            auto pc = std::make_unique<PathConstraintData>();
            if (!readConstraintCommon(*map, *pc, data)) return false;
            if (data.findPathConstraint(pc->name)) return fail("path constraint defined twice: " + pc->name);
            // Unlike the other two kinds, a path constraint targets a slot and not a bone.
            pc->target = data.findSlot(map->getString("target"));
            if (!pc->target) return fail("path target slot not found: " + map->getString("target"));
            // The modes must be read before position and spacing, because they decide below
            // whether those values are lengths.
            if (!readMode(*map, "positionMode", kPositionModes, pc->positionMode) ||
                !readMode(*map, "spacingMode", kSpacingModes, pc->spacingMode) ||
                !readMode(*map, "rotateMode", kRotateModes, pc->rotateMode)) {
                return fail("unknown mode in path constraint " + pc->name);
            }
            pc->offsetRotation = readFloat(*map, "rotation", 0);
            pc->position = readFloat(*map, "position", 0);
            // A fixed position is a distance and takes the scale, a percentage does not. With
            // scale_ 0.5, a fixed 100 becomes 50 and a percent 0.25 stays 0.25.
            if (pc->positionMode == PositionMode::Fixed) pc->position *= scale_;
            pc->spacing = readFloat(*map, "spacing", 0);
            if (pc->spacingMode == SpacingMode::Length || pc->spacingMode == SpacingMode::Fixed)
                pc->spacing *= scale_;
            pc->rotateMix = readFloat(*map, "rotateMix", 1);
            pc->translateMix = readFloat(*map, "translateMix", 1);
            pc->index = int(data.pathConstraints.size());
            data.pathConstraints.push_back(std::move(pc));
        }
    }
    return true;
}

// Stores pointers to the bones and constraints that a skin names, with constraints of all three
// kinds going into one list: IK first, then transform, then path. A missing list is fine, but an
// unknown name fails the read.
bool SkeletonJson::readSkinLists(const eng::JsonValue& skin, Skin& out, const SkeletonData& data) {
    std::string where = " (skin " + out.name() + ")";
    if (const eng::JsonValue* bones = skin.find("bones")) {
        if (!bones->isArray()) return fail("skin bones are not an array" + where);
        for (const auto& name : *bones) {
            const BoneData* bone = data.findBone(name->asString());
            if (!bone) return fail("skin bone not found: " + name->asString() + where);
            out.bones.push_back(bone);
        }
    }
    for (const char* kind : {"ik", "transform", "path"}) {
        const eng::JsonValue* list = skin.find(kind);
        if (!list) continue;
        if (!list->isArray())
            return fail(std::string("skin ") + kind + " constraints are not an array" + where);
        for (const auto& name : *list) {
            std::string n = name->asString();
            // The first letter is enough to tell "ik", "transform" and "path" apart. A further
            // kind in the loop above would need a test of its own here, or it would be looked up
            // as a path constraint.
            ConstraintKind k = kind[0] == 'i'   ? ConstraintKind::Ik
                               : kind[0] == 't' ? ConstraintKind::Transform
                                                : ConstraintKind::Path;
            const ConstraintData* c = findConstraint(data, k, n);
            if (!c) return fail("skin constraint not found: " + n + where);
            out.constraints.push_back(c);
        }
    }
    return true;
}

// Gathers the key lists of each constraint with their timeline types first, so that one loop below
// can read all kinds. IK and transform give one list each, while a path constraint gives one for
// each known member.
bool SkeletonJson::readConstraintTimelines(const eng::JsonValue& group, ConstraintKind kind,
                                           const SkeletonData& data, const std::string& animation,
                                           std::vector<std::unique_ptr<Timeline>>& out) {
    if (!group.isObject()) return fail("constraint keys are not an object (animation " + animation + ")");
    for (size_t i = 0; i < group.size(); ++i) {
        const std::string& name = group.keyAt(i);
        const ConstraintData* constraint = findConstraint(data, kind, name);
        if (!constraint)
            return fail("animated constraint not found: " + name + " (animation " + animation + ")");
        // IK and transform keys are a list; path keys are grouped by what they change.
        std::vector<std::pair<TimelineType, const eng::JsonValue*>> lists;
        const eng::JsonValue& value = *group.at(i);
        if (kind == ConstraintKind::Ik) {
            lists.push_back({TimelineType::IkConstraint, &value});
        } else if (kind == ConstraintKind::Transform) {
            lists.push_back({TimelineType::TransformConstraint, &value});
        } else {
            if (!value.isObject()) return fail("path keys of " + name + " are not an object");
            for (size_t j = 0; j < value.size(); ++j) {
                const std::string& what = value.keyAt(j);
                // Event stands for "not known" here, as no path member maps to it. Such a member
                // is logged and never enters `lists`.
                TimelineType type = sameText(what, "position")  ? TimelineType::PathPosition
                                    : sameText(what, "spacing") ? TimelineType::PathSpacing
                                    : sameText(what, "mix")     ? TimelineType::PathMix
                                                                : TimelineType::Event;
                if (type == TimelineType::Event) {
                    skip("unknown path constraint timeline " + what + "; skipped");
                    continue;
                }
                lists.push_back({type, value.at(j)});
            }
        }
        // The cast is made for every kind, but `path` points to real path data only when the kind
        // is Path. It may be read only in the PathPosition and PathSpacing cases, whose types
        // enter `lists` for path constraints alone.
        const auto* path = static_cast<const PathConstraintData*>(constraint);
        for (const auto& [type, keys] : lists) {
            if (!keys->isArray()) return fail("keys of constraint " + name + " are not an array");
            auto timeline = std::make_unique<ConstraintTimeline>(type, constraint->index);
            float previous = -1e30f;
            for (const auto& key : *keys) {
                float time;
                Curve curve;
                if (!readTime(*key, previous, time, animation) || !readCurve(*key, curve)) return false;
                // The array is sized for IK, which uses all five values. Starting from zero means
                // the shorter kinds pass zeros in the places they do not fill.
                float v[5] = {};
                switch (type) {
                    case TimelineType::IkConstraint:
                        // Members missing from a key take fixed defaults and not the constraint's
                        // setup values: if an IK constraint has mix 0.5, a key without "mix" still
                        // sets 1. Flags travel as numbers, with the bend as 1 or -1 and the others
                        // as 1 or 0.
                        v[0] = readFloat(*key, "mix", 1);
                        v[1] = readFloat(*key, "softness", 0) * scale_;
                        v[2] = key->getBool("bendPositive", true) ? 1 : -1;
                        v[3] = key->getBool("compress", false) ? 1 : 0;
                        v[4] = key->getBool("stretch", false) ? 1 : 0;
                        break;
                    case TimelineType::TransformConstraint:
                        v[0] = readFloat(*key, "rotateMix", 1);
                        v[1] = readFloat(*key, "translateMix", 1);
                        v[2] = readFloat(*key, "scaleMix", 1);
                        v[3] = readFloat(*key, "shearMix", 1);
                        break;
                    case TimelineType::PathPosition:
                        v[0] = readFloat(*key, "position", 0);
                        // The mode comes from the constraint and not from the key, so keys are
                        // scaled by the same rule as the setup position.
                        if (path->positionMode == PositionMode::Fixed) v[0] *= scale_;
                        break;
                    case TimelineType::PathSpacing:
                        v[0] = readFloat(*key, "spacing", 0);
                        // Length and fixed spacing are both scaled, which matches the test in
                        // readConstraints; only percent stays as written.
                        if (path->spacingMode != SpacingMode::Percent) v[0] *= scale_;
                        break;
                    // Only PathMix reaches this branch, as `lists` holds no other type without a
                    // case above. A new type added there needs its own case, or its keys would be
                    // read as mixes.
                    default:
                        v[0] = readFloat(*key, "rotateMix", 1);
                        v[1] = readFloat(*key, "translateMix", 1);
                        break;
                }
                timeline->addFrame(time, v, curve);
            }
            // An empty key list adds no timeline, as in the other readers; the duration in
            // readAnimation relies on every timeline having a key.
            if (timeline->frameCount() > 0) out.push_back(std::move(timeline));
        }
    }
    return true;
}

}  // namespace skel
