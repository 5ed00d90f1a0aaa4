// TQActionTimeline: building a timeline, its tracks and their key frames from a version-2 layout file.
#include <algorithm>
#include <string_view>

#include "kit/TQActionTimeline.h"
#include "kit/TQInnerActionFrame.h"
#include "kit/TQLayerJson2x.h"
#include "kit/TQLog.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"

namespace {

using Reader = std::shared_ptr<TQTimelineFrame> (*)(const eng::JsonValue&);

// The fallback is handed to both reads, so each axis is filled in on its own. Position, skew and
// anchor frames pass 0, while scale passes 1: a scale frame that gives only an X of 2 becomes (2,
// 1) instead of being flattened to a height of zero.
eng::Vec2 pointOf(const eng::JsonValue& json, float fallback) {
    return {TQLayerJson2x::Json_getFloatRound2(json, "X", fallback),
            TQLayerJson2x::Json_getFloatRound2(json, "Y", fallback)};
}

// A frame without "Value" shows the node, so only an explicit false hides it.
std::shared_ptr<TQTimelineFrame> visibleFrame(const eng::JsonValue& json) {
    return std::make_shared<TQVisibleFrame>(json.getBool("Value", true));
}
std::shared_ptr<TQTimelineFrame> positionFrame(const eng::JsonValue& json) {
    return std::make_shared<TQPositionFrame>(pointOf(json, 0));
}
std::shared_ptr<TQTimelineFrame> scaleFrame(const eng::JsonValue& json) {
    return std::make_shared<TQScaleFrame>(pointOf(json, 1));
}
std::shared_ptr<TQTimelineFrame> rotationSkewFrame(const eng::JsonValue& json) {
    return std::make_shared<TQRotationSkewFrame>(pointOf(json, 0));
}
std::shared_ptr<TQTimelineFrame> colorFrame(const eng::JsonValue& json) {
    return std::make_shared<TQColorFrame>(TQLayerJson2x::parseJsonColor(json, "Color"));
}
std::shared_ptr<TQTimelineFrame> eventFrame(const eng::JsonValue& json) {
    return std::make_shared<TQEventFrame>(json.getString("Value"));
}
// The clamp keeps opacity within a byte: 300 becomes 255 and -5 becomes 0. A frame without "Value"
// is fully opaque.
std::shared_ptr<TQTimelineFrame> alphaFrame(const eng::JsonValue& json) {
    return std::make_shared<TQAlphaFrame>(std::clamp(json.getInt("Value", 255), 0, 255));
}
std::shared_ptr<TQTimelineFrame> anchorPointFrame(const eng::JsonValue& json) {
    return std::make_shared<TQAnchorPointFrame>(pointOf(json, 0));
}
std::shared_ptr<TQTimelineFrame> zOrderFrame(const eng::JsonValue& json) {
    return std::make_shared<TQZOrderFrame>(json.getInt("Value", 0));
}

// A plain picture file, found through the search paths; other kinds name a frame of the sprite sheet
// "Plist".
std::shared_ptr<TQTimelineFrame> textureFrame(const eng::JsonValue& json) {
    const eng::JsonValue* texture = json.getObject("TextureFile");
    std::string path = texture ? texture->getString("Path") : std::string();
    // A frame without a "TextureFile" object takes this branch too, with an empty path. Testing
    // for null first keeps the type lookup off a null pointer, and it also guarantees that
    // `texture` is set for the sheet lookup below.
    if (!texture || texture->getString("Type") == "Normal") {
        std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
        // Only a path that was named but not found is logged; an empty path passes silently.
        if (full.empty() && !path.empty()) TQ_LOG("no picture %s for a picture frame", path.c_str());
        // When the search finds nothing, the frame is still made and keeps the path as written in
        // the layout, so the track does not lose a key frame.
        return TQTextureFrame::withFile(full.empty() ? path : full);
    }
    return TQTextureFrame::withSheetFrame(path, texture->getString("Plist"));
}

std::shared_ptr<TQTimelineFrame> innerActionFrame(const eng::JsonValue& json) {
    using Type = TQInnerActionFrame::InnerActionType;
    auto frame = std::make_shared<TQInnerActionFrame>();
    std::string type = json.getString("InnerActionType");
    // Any type other than the two play modes, including a missing one, falls back to showing a
    // single frame.
    frame->setInnerActionType(type == "LoopAction"     ? Type::LoopAction
                              : type == "NoLoopAction" ? Type::NoLoopAction
                                                       : Type::SingleFrame);
    frame->setSingleFrameIndex(json.getInt("SingleFrameIndex", 0));
    // The key has to match the layout files letter for letter: one that is not found raises no
    // error, but quietly selects kAllAnimations.
    frame->setAnimationName(json.getString("CurrentAniamtionName", TQInnerActionFrame::kAllAnimations));
    return frame;
}

// Maps a track's "Property" to the function that reads its frames. The match is exact and
// case-sensitive, and a new kind of frame can only be loaded once it has a row here.
constexpr std::pair<std::string_view, Reader> kReaders[] = {
    {"VisibleForFrame", visibleFrame},
    {"Position", positionFrame},
    {"Scale", scaleFrame},
    {"RotationSkew", rotationSkewFrame},
    {"CColor", colorFrame},
    {"FrameEvent", eventFrame},
    {"FileData", textureFrame},
    {"Alpha", alphaFrame},
    {"AnchorPoint", anchorPointFrame},
    {"ZOrder", zOrderFrame},
    {"ActionValue", innerActionFrame},
};

}  // namespace

TQActionTimeline* TQActionTimeline::createActionTimeline(const eng::JsonValue& content) {
    const eng::JsonValue* animation = content.getObject("Animation");
    int duration = animation ? animation->getInt("Duration", 0) : 0;
    // This also covers a missing "Animation" object, for which the duration was set to 0. Past
    // this line `animation` is therefore never null, and the code below uses it unchecked.
    if (duration < 1) return nullptr;
    TQActionTimeline* timeline = create();
    timeline->setDuration(duration);
    timeline->setTimeSpeed(animation->getFloat("Speed", 1));
    // The segments are read from `content` itself, beside "Animation", while the tracks further
    // down are read from inside "Animation".
    if (const eng::JsonValue* infos = content.getArray("AnimationList")) {
        for (const auto& info : *infos) {
            if (!info->isObject()) continue;
            // A segment with a "StartIndex" of 10 and no "EndIndex" arrives here as 10 to 0, and
            // addAnimationInfo turns it into the single frame 10.
            timeline->addAnimationInfo(
                {info->getString("Name"), info->getInt("StartIndex", 0), info->getInt("EndIndex", 0)});
        }
    }
    if (const eng::JsonValue* tracks = animation->getArray("Timelines")) {
        for (const auto& track : *tracks) {
            if (track->isObject()) timeline->addTimeline(readTimeline(*track));
        }
    }
    return timeline;
}

// Never returns null: a track without "Frames", or with a property that has no reader, comes back
// without key frames and is still added to the timeline.
std::shared_ptr<TQTimeline> TQActionTimeline::readTimeline(const eng::JsonValue& json) {
    auto timeline = std::make_shared<TQTimeline>();
    timeline->setActionTag(json.getInt("ActionTag", 0));
    // The property has to be set before the loop, which reads it back to choose the frame reader.
    timeline->setProperty(json.getString("Property"));
    const eng::JsonValue* frames = json.getArray("Frames");
    if (!frames) return timeline;
    for (const auto& element : *frames) {
        if (!element->isObject()) continue;
        std::shared_ptr<TQTimelineFrame> frame = readFrame(timeline->getProperty(), *element);
        if (!frame) {
            TQ_LOG("frames of the property \"%s\" are ignored", timeline->getProperty().c_str());
            // All frames of a track share one property, so if the first has no reader, none has.
            // Leaving the loop here logs the problem once instead of once per frame.
            break;
        }
        // This has to come before addFrame, because the move there leaves `frame` empty.
        readFrameEasingData(*frame, *element);
        timeline->addFrame(std::move(frame));
    }
    return timeline;
}

std::shared_ptr<TQTimelineFrame> TQActionTimeline::readFrame(const std::string& property,
                                                             const eng::JsonValue& json) {
    for (const auto& [name, reader] : kReaders) {
        if (property == name) return reader(json);
    }
    return nullptr;
}

void TQActionTimeline::readFrameEasingData(TQTimelineFrame& frame, const eng::JsonValue& json) {
    frame.setFrameIndex(json.getInt("FrameIndex", 0));
    frame.setTween(json.getBool("Tween", true));
    const eng::JsonValue* easing = json.getObject("EasingData");
    // Without "EasingData" the type is 0. The next line asks the frame for its type, so the choice
    // rests on what the frame stored.
    frame.setTweenType(easing ? easing->getInt("Type", 0) : 0);
    if (frame.getTweenType() != TQTimelineFrame::kCustomEasing) return;
    std::vector<eng::Vec2> points;
    if (const eng::JsonValue* list = json.getArray("Points")) {
        for (const auto& point : *list) {
            // Points keep the order of the file. A missing coordinate counts as 0, and entries
            // that are not objects are dropped.
            if (point->isObject()) points.push_back({point->getFloat("X", 0), point->getFloat("Y", 0)});
        }
    }
    // Runs even when "Points" is missing, so a custom curve may be given an empty list.
    frame.setEasingPoints(std::move(points));
}
