// The node tree: every visible or interactive thing of the game is a Node in the running scene's tree.
//
// Lifecycle, in this order: addChild to a running parent calls onEnter, then onEnterTransitionDidFinish (at
// once when the parent's transition has finished, otherwise when it finishes). Removal calls
// onExitTransitionDidStart, onExit, then cleanup when asked. onEnter marks a node running before its children
// enter; onExit marks it stopped after its children left. Leaving the tree pauses a node's actions, schedules
// and listeners; entering resumes them; cleanup stops actions and schedules for good. A node removed without
// cleanup and added elsewhere therefore carries on.
//
// A lifecycle callback may change the tree in any way: remove itself, a sibling, its parent, or add nodes.
// Each walk goes over a held snapshot of the children and re-checks every child before its call, so a child
// removed by an earlier sibling gets no call and is never touched after it is freed, and a walk stops once a
// callback took the walking node out of the tree. A child added during a walk gets its own callbacks from
// addChild.
//
// Children are kept sorted by local z, then by order of arrival (a counter taken when a child is added or its
// local z changes), which is also the drawing order. Global z, when set, reorders drawing and touch priority
// across the whole tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"

namespace eng {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;
class GLProgram;

class Node : public Ref {
public:
    Node();
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Orders children by local z, then arrival; called before drawing and touch ordering.
    void sortAllChildren();
    virtual void reorderChild(Node* child, int localZOrder);

    // Geometry.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }  // the x scale; equal to y for uniform scales
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);  // clockwise; sets both rotation skews
    float getRotation() const { return rotationX_; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationX_; }
    float getRotationSkewY() const { return rotationY_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Transforms. Computed on demand, so a change is visible to the next query in the same frame.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;  // relative to the anchor point
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The content rectangle in the parent's space; node kinds that draw outside it answer their own.
    virtual Rect getBoundingBox() const;

    // Appearance. Opacity and colour cascade to children that accept it when cascading is on.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // Order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Identity and attached data. The user object is retained; user data is the caller's.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules targeted at this node. Keys identify timers; scheduling a key again replaces it.
    using Callback = std::function<void(float)>;
    void schedule(const Callback& fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(const Callback& fn, float interval, const std::string& key);
    void scheduleOnce(const Callback& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame at the given priority (lower first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float) {}
    // Pauses or resumes this node's actions, schedules and listeners.
    void pause();
    void resume();

    // Drawing. visit draws children with negative local z, then the node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty);
    virtual void draw(Renderer&, const AffineTransform&) {}
    // The program drawing uses for this node, by registry name; empty means the node's default.
    void setProgramName(const std::string& name) { programName_ = name; }
    const std::string& getProgramName() const { return programName_; }

    Scheduler& getScheduler() const;
    ActionManager& getActionManager() const;
    EventDispatcher& getEventDispatcher() const;

protected:
    virtual void setParent(Node* parent) { parent_ = parent; }
    void markTransformDirty() { transformDirty_ = true; }
    bool isTransitionFinished() const { return transitionFinished_; }

private:
    void insertChild(Node* child, int z, int tag, const std::string& name);
    void detachChild(Node* child, bool cleanup);
    // The children, each held, for walks whose callbacks may change the tree.
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenSortDirty_ = false;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchorForPosition_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    int tag_ = -1;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    std::string programName_;

    bool running_ = false;
    // Its exit has started since it last entered, so removing it does not start the exit again.
    bool exitStarted_ = false;
    // Inside onExit: removing the node does not exit it again, and a child added now stays out, as its parent
    // is about to.
    bool exiting_ = false;
    bool transitionFinished_ = false;
};

}  // namespace eng
