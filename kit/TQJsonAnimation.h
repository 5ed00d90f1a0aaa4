// One editor animation of a version-1 layout: for each animated node, the action its key frames make.
//
// Key frames become steps. Step k lasts (frame k - frame k-1) x the unit time, the first counting from frame
// 0, so a first key frame at 0 is a jump to its values. Each step moves, turns, scales and fades the node to
// the frame's values at once, eased by the frame's tween number (TQJsonEase). Frames out of order make steps
// of no length (jumps) instead of negative ones. A node's action is the sequence of its steps, repeated
// forever when the animation loops, and carries the entry's action tag. The duration is the largest
// last-frame time of the animated nodes.
//
// Playing runs each action on its node after stopping that node's actions with the action's tag (or all its
// actions); stopping stops the actions with the tag; the animation plays while any of its nodes runs one.
// The animation holds its nodes and actions, so a node that left the tree behind the layout's back is never a
// dangling pointer; such a node (one without a parent) is skipped by play, because an action run on a node
// outside the tree would wait, paused, for good.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"

namespace eng {
class JsonValue;
}

class TQJsonAnimation {
public:
    struct Track {
        eng::RefPtr<eng::Node> node;
        eng::RefPtr<eng::Action> action;
    };
    using NodeFinder = std::function<eng::Node*(const std::string& name)>;

    static constexpr float kDefaultUnitTime = 0.1f;

    // Reads an element of "actionlist"; none without "name" or "actionnodelist". Entries whose node `find`
    // does not know, and entries without key frames, are left out.
    static std::optional<TQJsonAnimation> read(const eng::JsonValue& json, const NodeFinder& find);
    // The action of one node's key frames, with positions taken relative to the anchor of the node's parent;
    // `lastTime` receives the time of the last key frame. Null when there is no key frame.
    static eng::Action* createNodeAction(const eng::JsonValue& frames, const eng::Node& node, float unitTime,
                                         bool loop, int actionTag, float& lastTime);

    void play(bool stopAll) const;
    void stop() const;
    bool isPlaying() const;
    bool isLoop() const { return loop_; }
    float getDuration() const { return duration_; }
    const std::vector<Track>& getTracks() const { return tracks_; }
    // The tracks of `old` move to `replacement`, or go when it is null; old's actions of this animation stop.
    void replaceNode(eng::Node* old, eng::Node* replacement);

private:
    std::vector<Track> tracks_;
    float duration_ = 0;
    bool loop_ = false;
};
