// The touch model of every interactive kit node: a mixin each kit node type inherits after its engine node
// class.
//
// Setting a click or drag callback (or a flag) makes a node clickable, draggable, pinch-zoomable or
// rotatable; the mixin registers touch listeners when the node enters the running scene and drops them on
// exit, decides what is a click, a double click or a drag, moves the node while it is dragged, shows the
// pressed look, and hands every callback a TQTouchEvent. It also carries the kit's per-node extras: saved
// properties, user data, following another node, fade and move shortcuts, and clone helpers.
//
// Lifetime rules the touch handlers keep: the node is retained for the whole of every handler, so a callback
// may remove it; the mixin's own schedules and listeners go with it when it is destroyed; a touch id other
// than the tracked one is ignored once tracking began, so a finger closed by endThisTouch cannot end a newer
// touch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/TQTouchEvent.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Event;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Ref;
class Touch;
}  // namespace eng

// Holds a pointer to the engine node it is mixed into and works on it through that. Copying is
// deleted because the listeners capture this by address; a second node gets its settings through
// clone and copyProperties instead.
class TQBase {
public:
    using NodeEventCallback = std::function<void(eng::Node*, TQTouchEvent*)>;
    using NodeEventVeto = std::function<bool(eng::Node*, TQTouchEvent*)>;
    using SelectedCallback = std::function<void(eng::Node*, bool)>;

    // Passed to cloneToNode as zOrder, this means the copy takes the local z-order of its source.
    // The test is an exact float comparison, which works because -99999 has an exact float value.
    static constexpr float kNoZOrder = -99999;

    explicit TQBase(eng::Node* self);
    virtual ~TQBase();
    TQBase(const TQBase&) = delete;
    TQBase& operator=(const TQBase&) = delete;

    // ---- identity ----
    eng::Node* nodeInstance() const { return node_; }
    static TQBase* convertToTQBase(eng::Node* node);
    // 1 sprite, 2 layer, 3 skeleton, 0 other.
    static int nodeTQInstanceType(eng::Node* node);
    virtual int getTQInstanceType() const { return 0; }

    // ---- hooks a node type overrides (then calls the base) ----
    virtual bool doEventTouchAble(eng::Node* node, TQTouchEvent* event);
    virtual void doEventClick(eng::Node* node, TQTouchEvent* event);
    // Takes the place of the click for that lift, so two quick taps give one click and then one
    // double click. finishTouch calls it only when a double-click callback is set.
    virtual void doEventDblClick(eng::Node* node, TQTouchEvent* event);
    // On entry event->position holds the target after the axis flags and the movable rectangle
    // were applied. What it holds on return becomes the node's position, unchecked, so an override
    // can snap or shift the move. False drops this step and its doEventMoving call.
    virtual bool doEventWillMoveTo(eng::Node* node, TQTouchEvent* event);
    // Follows the position change. With horizontal and vertical moves both off the node stays put
    // and doEventWillMoveTo is skipped, yet this still runs, which lets a movable node report a
    // drag without moving.
    virtual void doEventMoving(eng::Node* node, TQTouchEvent* event);
    // On a node that is both clickable and movable this is skipped while the touch still counts as
    // a click; a node that is only movable gets it even for a plain tap.
    virtual void doEventMoveEnded(eng::Node* node, TQTouchEvent* event);
    virtual void doEventSelected(eng::Node* node, bool selected);
    // The last call of a touch. The touch is released before it, so getTouchId is -1 here and the
    // node can accept a new finger.
    virtual void doEventTouchEnded(eng::Node* node, TQTouchEvent* event);
    // Comes before the usual end sequence, not instead of it: touchCancelled goes on to
    // finishTouch, so doEventTouchEnded follows unless the touch was closed meanwhile.
    virtual void doEventTouchCancelled(eng::Node* node, TQTouchEvent* event);
    // Called first in the node's onEnter and onExit.
    virtual void doOnEnter();
    virtual void doOnExit();

    // ---- what each node type supplies ----
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    virtual eng::Size getContentScaleSize() = 0;
    virtual eng::Rect getContentRectInWorld() = 0;
    // The default hit test compares the touch with this rectangle after converting it to node
    // space, so the node's own rotation and scale are accounted for.
    virtual eng::Rect getContentRectInNode() = 0;
    virtual TQBase* clone(bool copyEvents, bool clonePlainChildren) = 0;
    virtual void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra,
                                            bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) = 0;

    // ---- callbacks ----
    void setOnTouchAble(NodeEventVeto fn) { onTouchAble_ = std::move(fn); }
    void setOnClick(NodeEventCallback fn);
    const NodeEventCallback& getOnClick() const { return onClick_; }
    void setOnDoubleClick(NodeEventCallback fn);
    void setOnWillMoveTo(NodeEventVeto fn);
    void setOnMoving(NodeEventCallback fn);
    void setOnMoveEnded(NodeEventCallback fn);
    // Only stores the callback. The clickable and movable flags stay as they are, so this callback
    // alone does not make autoAddTouchEventListener register a listener.
    void setOnTouchEnded(NodeEventCallback fn) { onTouchEnded_ = std::move(fn); }
    void setOnTouchCancelled(NodeEventCallback fn) { onTouchCancelled_ = std::move(fn); }
    void setOnSelected(SelectedCallback fn) { onSelected_ = std::move(fn); }

    // ---- flags and settings ----
    bool isClickAble() const { return clickable_; }
    void setClickAble(bool able);
    bool isMoveAble() const { return movable_; }
    void setMoveAble(bool able);
    bool isZoomAble() const { return zoomable_; }
    void setZoomAble(bool able, bool pivotAtFingers = false);
    bool isRotateAble() const { return rotatable_; }
    void setRotateAble(bool able, bool pivotAtFingers = false);
    virtual void setEnabled(bool enabled, bool recursive = false);
    bool isEnabled() const { return enabled_; }
    void saveCurrentEnabled(bool recursive = false);
    void restoreSavedEnabled(bool recursive = false);
    void setSavedEnabled(bool value, bool recursive = false);
    bool getSavedEnabled() const { return savedEnabled_; }
    virtual void setGrayEnabled(bool gray, bool recursive = false);
    bool isGrayEnabled() const { return gray_; }
    bool isTouchSwallowsTouches() const { return swallow_; }
    void setTouchSwallowsTouches(bool swallow);
    int getTouchPriority() const { return priority_; }
    // Ignored on a node already registered in scene-graph order: set it before the node enters.
    void setTouchPriority(int priority);
    void setInvisibleTouchAble(bool able) { invisibleTouchable_ = able; }
    bool isInvisibleTouchAble() const { return invisibleTouchable_; }
    bool getTouchOneNodeOnce() const { return oneNodeOnce_; }
    // While on, this node refuses a finger as long as a different touch id is held in
    // globalMovingTouchId, even one claimed by another node. Off lets it start beside a touch
    // another node is tracking.
    void setTouchOneNodeOnce(bool once) { oneNodeOnce_ = once; }
    void setAutoRegisterTouchEventListener(bool autoRegister, bool recursive = false);
    bool isAutoRegisterTouchEventListener() const { return autoRegister_; }
    bool getHorizontalMove() const { return horizontalMove_; }
    void setHorizontalMove(bool on) { horizontalMove_ = on; }
    bool getVerticalMove() const { return verticalMove_; }
    void setVerticalMove(bool on) { verticalMove_ = on; }
    // Relative adds the finger's last step to the node's current position; absolute adds the whole
    // drag to the start position. They differ at a limit: with x kept in 0 to 100, a node at 90
    // and a finger going 30 right then 10 back, relative ends at 90, absolute stays at 100.
    void setRelativeMove(bool relative) { relativeMove_ = relative; }
    bool isRelativeMove() const { return relativeMove_; }
    const eng::Rect& getMoveAbleRect() const { return moveRect_; }
    // Limits the node's position, in its parent's space, not its edges. A rectangle with zero
    // width and zero height means no limit, while zero width with some height pins x to one value.
    void setMoveAbleRect(const eng::Rect& rect) { moveRect_ = rect; }
    float getZoomMinScale() const { return zoomMin_; }
    // Keep this at or below the maximum: both go to std::clamp, which has undefined behaviour for
    // a reversed range.
    void setZoomMinScale(float s) { zoomMin_ = s; }
    float getZoomMaxScale() const { return zoomMax_; }
    void setZoomMaxScale(float s) { zoomMax_ = s; }
    bool getClickEffect() const { return clickEffect_; }
    void setClickEffect(bool on) { clickEffect_ = on; }
    bool getMoveEffect() const { return moveEffect_; }
    void setMoveEffect(bool on) { moveEffect_ = on; }
    bool getEffectOpacityEnabled() const { return effectOpacityEnabled_; }
    void setEffectOpacityEnabled(bool on) { effectOpacityEnabled_ = on; }
    uint8_t getEffectOpacity() const { return effectOpacity_; }
    void setEffectOpacity(uint8_t o) { effectOpacity_ = o; }
    bool getEffectColorEnabled() const { return effectColorEnabled_; }
    void setEffectColorEnabled(bool on) { effectColorEnabled_ = on; }
    const eng::Color3B& getEffectColor() const { return effectColor_; }
    void setEffectColor(const eng::Color3B& c) { effectColor_ = c; }
    int64_t getDoubleClickSpeed() const { return doubleClickMs_; }
    // The gap is counted from one click's lift to the next one's, and the limit itself still
    // counts: with 250, a lift exactly 250 ms after the last is a double click.
    void setDoubleClickSpeed(int64_t ms) { doubleClickMs_ = ms; }
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    // Replaces the content rectangle in the hit test. A rectangle in node space moves, turns and
    // scales with the node; one in world space stays where it is when the node moves.
    void setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace);
    const eng::Rect& getCustomizeTouchRect() const { return customRect_; }
    bool hasCustomizeTouchRect() const { return hasCustomRect_; }
    bool isCustomizeTouchRectInNodeSpace() const { return customRectInNode_; }
    void cancelCustomizeTouchRect() { hasCustomRect_ = false; }
    int getAnimationActionTag() const { return animationActionTag_; }
    void setAnimationActionTag(int tag) { animationActionTag_ = tag; }

    // ---- selection and picture variants ----
    bool isSelected() const { return selected_; }
    void setIsSelected(bool selected);
    void setSelectedSpriteSuffix(const std::string& suffix, const std::string& extra, bool async);
    void setSelectedFileName(const std::string& name) { setSelectedSpriteSuffix("|", name, false); }
    void setDisabledSpriteSuffix(const std::string& suffix, const std::string& extra);
    void setDisabledFileName(const std::string& name) { setDisabledSpriteSuffix("|", name); }
    const std::string& getSelectedSuffix() const { return selectedSuffix_; }
    const std::string& getSelectedExtra() const { return selectedExtra_; }
    const std::string& getDisabledSuffix() const { return disabledSuffix_; }
    const std::string& getDisabledExtra() const { return disabledExtra_; }
    void setNormalFileName(const std::string& name) { normalFileName_ = name; }
    const std::string& getNormalFileName() const { return normalFileName_; }
    // The pressed look on or off.
    void setEffect(bool pressed);

    // ---- user data ----
    void setUserTag(float tag) { userTag_ = tag; }
    float getUserTag() const { return userTag_; }
    void setUserString(const std::string& s) { userString_ = s; }
    const std::string& getUserString() const { return userString_; }
    void setUserRef(eng::Ref* object);
    eng::Ref* getUserRef() const { return userRef_; }

    // ---- listeners ----
    void autoAddTouchEventListener();
    void addTouchEventListener(bool oneByOne, bool allAtOnce);
    void removeTouchEventListener();
    virtual bool containsTouchLocation(eng::Touch* touch);
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void touchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void touchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void touchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void touchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);
    bool isTouching() const { return touching_; }
    int getTouchId() const { return touchId_; }
    bool isClick() const { return click_; }
    // Passing false from doEventTouchAble keeps the touch from ending as a click: touchBegan sets
    // the flag before that call, and touchMoved can clear it but does not set it again.
    void setIsClick(bool click) { click_ = click; }
    bool isPinching() const { return pinching_; }
    // The end callbacks of this touch arrive on the next frame; the real finger-up is ignored.
    void endThisTouch(eng::Touch* touch);
    // Drops the touch without any callback.
    void cancelThisTouch(eng::Touch* touch);
    void resetVariable();
    static int getGlobalMovingTouchId() { return globalMovingTouchId; }

    // ---- appearance ----
    void setOpacityAndChildren(uint8_t opacity);
    void setColorAndChildren(const eng::Color3B& color);

    // ---- positions, scales and rotations between spaces ----
    eng::Vec2 getPositionWorld() const;
    void setPositionWorld(const eng::Vec2& world);
    eng::Vec2 getPositionInNode(const eng::Node* other) const;
    eng::Vec2 getPositionFromNode(const eng::Node* other) const;
    void setPositionFromNode(const eng::Node* other);
    eng::Vec2 getScaleInNode(const eng::Node* other) const;
    eng::Vec2 getScaleFromNode(const eng::Node* other) const;
    float getRotationInNode(const eng::Node* other) const;
    float getRotationFromNode(const eng::Node* other) const;
    eng::Vec2 getRotationInNodeXY(const eng::Node* other) const;
    eng::Vec2 getRotationFromNodeXY(const eng::Node* other) const;

    // ---- saved properties ----
    void saveCurrentPosition();
    void saveCurrentScale();
    void saveCurrentZOrder();
    void saveCurrentGlobalZOrder();
    void saveCurrentRotation();
    void saveCurrentVisible();
    void saveCurrentOpacity();
    void saveCurrentProperties();
    const eng::Vec2& getSavedPosition() const { return savedPosition_; }
    void setSavedPosition(const eng::Vec2& p) { savedPosition_ = p; }
    float getSavedScale() const { return savedScaleX_; }
    float getSavedScaleX() const { return savedScaleX_; }
    float getSavedScaleY() const { return savedScaleY_; }
    void setSavedScale(float sx, float sy) { savedScaleX_ = sx, savedScaleY_ = sy; }
    int getSavedZOrder() const { return savedZOrder_; }
    void setSavedZOrder(int z) { savedZOrder_ = z; }
    int getSavedGlobalZOrder() const { return savedGlobalZOrder_; }
    float getSavedRotation() const { return savedRotation_; }
    void setSavedRotation(float r) { savedRotation_ = r; }
    bool getSavedVisible() const { return savedVisible_; }
    uint8_t getSavedOpacity() const { return savedOpacity_; }
    void setSavedOpacity(uint8_t o) { savedOpacity_ = o; }
    void restoreSavedPosition(float duration = 0);
    void restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive,
                              float delay, std::function<void()> done);
    void restoreSavedScale(float duration = 0);
    void restoreSavedRotation(float duration = 0);
    void restoreSavedOpacity(float duration = 0);
    void restoreSavedZOrder();
    void restoreSavedGlobalZOrder();
    void restoreSavedVisible();

    // ---- action shortcuts ----
    void runActionFadeTo(float duration, int opacity, float delay = 0, bool show = false, int depth = 0,
                         bool stopActions = false);
    void runActionFadeIn(float duration, float delay = 0, bool show = false, int depth = 0,
                         bool stopActions = false);
    void runActionFadeInCurrentOpacity(float duration, float delay = 0, bool show = false, int depth = 0,
                                       bool stopActions = false);
    void runActionFadeInSavedOpacity(float duration, float delay = 0, bool show = false, int depth = 0,
                                     bool stopActions = false);
    void runActionFadeOut(float duration, float delay = 0, bool hide = false, int depth = 0,
                          bool stopActions = false);
    void runActionMoveTo(float duration, const eng::Vec2& position, float delay = 0);
    void runActionMoveIn(float duration, const eng::Vec2& offset, float delay = 0);
    void runActionMoveOut(float duration, const eng::Vec2& offset, float delay = 0);
    void runActionDelayRemoveSelf(float delay);
    void runActionDelay(float delay, std::function<void()> fn);
    void runActionRepeat(float interval, unsigned times, std::function<void()> fn);
    void runActionRepeatForever(float interval, std::function<void()> fn);

    // ---- following ----
    void followNode(eng::Node* target, const eng::Vec2& offset = {}, bool followScale = false,
                    bool followRotation = false);
    eng::Node* getFollowingNode() const { return follow_; }

    // ---- cloning ----
    eng::Node* cloneToNode(eng::Node* parent, float zOrder, bool copyEvents, bool clonePlainChildren);
    static void cloneSubNodes(eng::Node* from, eng::Node* to, bool copyEvents, bool clonePlainChildren);
    // With copyEvents false the copy gets the look and state but not the callbacks, nor the flags
    // that make it respond to touches.
    static void copyProperties(TQBase* from, TQBase* to, bool copyEvents);

protected:
    // True when the pressed look applies to this node's touches.
    bool pressedLookApplies() const;

private:
    void fillEvent(TQTouchEvent& event, eng::Vec2 world, eng::Vec2 local);
    eng::Vec2 toParentSpace(eng::Vec2 world) const;
    void finishTouch(eng::Touch* touch);
    void releaseTouch();
    void updateFollow();
    void fadeChildrenTo(float duration, int opacity, float delay, bool show, int depth, bool stopActions);

    // Shared by all kit nodes: the id of the touch most recently claimed by a node, or -1. A node
    // clears it only while it still holds that node's own id, so ending one touch does not release
    // another node's claim.
    static int globalMovingTouchId;
    static int endTouchCounter;

    eng::Node* node_;
    NodeEventVeto onTouchAble_, onWillMoveTo_;
    NodeEventCallback onClick_, onDblClick_, onMoving_, onMoveEnded_, onTouchEnded_, onTouchCancelled_;
    SelectedCallback onSelected_;

    // pivotAtFingers_ makes touchesBegan move the anchor point to the midpoint between the
    // fingers, so zoom and rotation turn about that spot and not the old anchor.
    bool clickable_ = false, movable_ = false, zoomable_ = false, rotatable_ = false, pivotAtFingers_ = false;
    // The touch handlers test enabled_ when a touch starts and again before a click, but not while
    // the node is being dragged.
    bool enabled_ = true, savedEnabled_ = true, gray_ = false;
    bool swallow_ = true;
    int priority_ = 0;
    bool invisibleTouchable_ = false, oneNodeOnce_ = true, autoRegister_ = true;
    bool horizontalMove_ = true, verticalMove_ = true, relativeMove_ = true;
    eng::Rect moveRect_;
    float zoomMin_ = 0.5f, zoomMax_ = 2.0f;
    bool clickEffect_ = true, moveEffect_ = true;
    bool effectColorEnabled_ = true, effectOpacityEnabled_ = true;
    eng::Color3B effectColor_{166, 166, 166};
    uint8_t effectOpacity_ = 200;
    int64_t doubleClickMs_ = 250;
    eng::Rect customRect_;
    bool hasCustomRect_ = false, customRectInNode_ = false;
    bool selected_ = false;
    std::string selectedSuffix_, selectedExtra_, disabledSuffix_, disabledExtra_, normalFileName_;
    bool selectedAsync_ = false;
    int animationActionTag_ = 0;

    float userTag_ = -1;
    std::string userString_;
    eng::Ref* userRef_ = nullptr;

    eng::Vec2 savedPosition_;
    float savedScaleX_ = 1, savedScaleY_ = 1;
    int savedZOrder_ = 0, savedGlobalZOrder_ = 0;
    float savedRotation_ = 0;
    bool savedVisible_ = true;
    uint8_t savedOpacity_ = 255;

    eng::EventListenerTouchOneByOne* oneByOne_ = nullptr;    // retained
    eng::EventListenerTouchAllAtOnce* allAtOnce_ = nullptr;  // retained

    // per touch
    bool touching_ = false;
    // touchId_ is the tracked finger and returns to -1 on release. beganTouchId_ is kept, so
    // touchesBegan can tell the first finger from a partner. secondTouchId_ is reset when a new
    // touch begins, not when the pinch ends, so a touch takes at most one pinch partner.
    int touchId_ = -1, beganTouchId_ = -1, secondTouchId_ = -1;
    // touchClosed_ stops moves and the real lift after endThisTouch or cancelThisTouch.
    // secondFinger_ outlives pinching_: it stays set after the pinch ends, so the remaining finger
    // cannot produce a click.
    bool touchClosed_ = false, click_ = false, secondFinger_ = false, pinching_ = false;
    // The parent-space points drive the node's position, the world ones the click test, direction
    // and pinch. turnAnchor_ is where the finger last reversed direction, at first its starting
    // point.
    eng::Vec2 beganNodePosition_, beganParentLocation_, beganWorldLocation_, lastParentLocation_,
        lastWorldLocation_, turnAnchor_, maxWorldOffset_;
    // lastClickTimeMs_ survives from touch to touch, because the double-click test compares two
    // separate touches.
    int64_t beganTimeMs_ = 0, lastClickTimeMs_ = 0;
    // True means the last large step went towards greater x or y. firstMove_ keeps the first step
    // from counting as a reversal, as the flags may still hold the direction of an earlier touch.
    bool xDirection_ = false, yDirection_ = false, firstMove_ = true;
    double lastPinchDistance_ = 0, lastPinchAngle_ = 0;

    // following
    eng::Node* follow_ = nullptr;  // retained while followed
    eng::Vec2 followOffset_;
    bool followScale_ = false, followRotation_ = false;
};
