// TQJsonAnimation: key frames to actions, and playing them by action tag.
#include "kit/TQJsonAnimation.h"

#include <algorithm>
#include <limits>

#include "kit/TQJsonEase.h"
#include "kit/TQLayerJson1x.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/data/Json.h"

namespace {

// Turns the key frames in a layout's JSON into one tagged action per node, then starts, stops and
// finds those actions by tag. read() asks the finder for each node and has createNodeAction()
// build its action, and the pair becomes a track. The other methods walk the tracks, so a node
// without a usable action takes no part in playing.
uint8_t toOpacity(int value) {
    return uint8_t(std::clamp(value, 0, 255));
}

// Seconds between two frame numbers; never negative, and 0 for times too large to be real.
float stepTime(double from, double to, float unitTime) {
    // The subtraction is done in doubles, so distant frame numbers cannot overflow an int. Frames
    // 5 to 15 at 0.1 give 1 second; a NaN fails both comparisons and gives 0.
    double seconds = (to - from) * double(unitTime);
    return seconds > 0 && seconds <= double(std::numeric_limits<float>::max()) ? float(seconds) : 0.0f;
}

}  // namespace

std::optional<TQJsonAnimation> TQJsonAnimation::read(const eng::JsonValue& json, const NodeFinder& find) {
    const eng::JsonValue* entries = json.getArray("actionnodelist");
    if (!json.has("name") || !entries) return std::nullopt;
    TQJsonAnimation animation;
    animation.loop_ = json.getBool("loop", false);
    float unitTime = json.getFloat("unittime", kDefaultUnitTime);
    for (const auto& entry : *entries) {
        const eng::JsonValue* frames = entry->getArray("actionframelist");
        eng::Node* node = frames ? find(entry->getString("name")) : nullptr;
        if (!node) continue;
        float lastTime = 0;
        eng::Action* action = createNodeAction(*frames, *node, unitTime, animation.loop_,
                                               entry->getInt("ActionTag", 0), lastTime);
        if (!action) continue;
        // The track's reference keeps the action alive between plays, when no node is running it.
        animation.tracks_.push_back({node, action});
        animation.duration_ = std::max(animation.duration_, lastTime);
    }
    return animation;
}

eng::Action* TQJsonAnimation::createNodeAction(const eng::JsonValue& frames, const eng::Node& node,
                                               float unitTime, bool loop, int actionTag, float& lastTime) {
    // The editor's positions are shifted by the parent's origin; a node without a parent gets no
    // shift.
    eng::Vec2 origin = node.getParent() ? TQLayerJson1x::editorOrigin(*node.getParent()) : eng::Vec2();
    std::vector<eng::FiniteTimeAction*> steps;
    int previous = 0;
    for (const auto& frame : frames) {
        if (!frame->isObject()) continue;
        int id = frame->getInt("frameid", 0);
        // Key frames at 10 and 30 with a unit time of 0.1 give steps of 1 and 2 seconds, and a
        // lastTime of 3.
        float time = stepTime(previous, id, unitTime);
        eng::Vec2 position(frame->getFloat("positionx", 0) + origin.x,
                           frame->getFloat("positiony", 0) + origin.y);
        eng::ActionInterval* step = eng::Spawn::create(
            eng::MoveTo::create(time, position), eng::RotateTo::create(time, frame->getFloat("rotation", 0)),
            eng::ScaleTo::create(time, frame->getFloat("scalex", 1), frame->getFloat("scaley", 1)),
            eng::FadeTo::create(time, toOpacity(frame->getInt("opacity", 255))));
        steps.push_back(TQJsonEase::create(frame->getInt("tweenType", 0), step));
        previous = id;
    }
    if (steps.empty()) return nullptr;
    lastTime = stepTime(0, previous, unitTime);
    eng::ActionInterval* sequence = eng::Sequence::create(steps);
    eng::Action* action = loop ? static_cast<eng::Action*>(eng::RepeatForever::create(sequence)) : sequence;
    // The tag goes on the outermost action, since that is the one handed to runAction() and looked
    // up later.
    action->setTag(actionTag);
    return action;
}

void TQJsonAnimation::play(bool stopAll) const {
    for (const Track& track : tracks_) {
        eng::Node* node = track.node.get();
        if (!node->getParent()) continue;
        if (stopAll) {
            node->stopAllActions();
        } else {
            node->stopAllActionsByTag(track.action->getTag());
        }
        // The same action object is run on every play, so its earlier run has to be stopped first,
        // as above.
        node->runAction(track.action.get());
    }
}

void TQJsonAnimation::stop() const {
    for (const Track& track : tracks_)
        track.node->stopAllActionsByTag(track.action->getTag());
}

bool TQJsonAnimation::isPlaying() const {
    return std::any_of(tracks_.begin(), tracks_.end(), [](const Track& track) {
        return track.node->getActionByTag(track.action->getTag()) != nullptr;
    });
}

// Stopping comes first, while the tracks still hold the old node. Reassigning or erasing them may
// release it, so the later steps only compare the pointer. The replacement does not start playing
// here.
void TQJsonAnimation::replaceNode(eng::Node* old, eng::Node* replacement) {
    for (Track& track : tracks_) {
        if (track.node == old) old->stopAction(track.action.get());
    }
    if (replacement) {
        for (Track& track : tracks_) {
            if (track.node == old) track.node = replacement;
        }
    } else {
        std::erase_if(tracks_, [old](const Track& track) { return track.node == old; });
    }
}
