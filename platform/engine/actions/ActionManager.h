// Runs every node's actions once per frame, as the first per-frame update of the scheduler.
//
// A target with actions is retained until its last action ends, so an action can safely remove its own node
// from the tree. Inside a step, actions may stop themselves, stop every action of their node, remove the node
// or start new actions; actions started during an update take their first step in the next one. Targets are
// stepped in the order they first received an action, and each target's actions in the order they were run.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);      // the first with the tag
    void removeAllActionsByTag(int tag, Node* target);  // every one with the tag
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void removeAt(Element& element, size_t index);
    void dropIfEmpty(Element* element);

    std::vector<std::unique_ptr<Element>> elements_;  // in order of first action
    std::unordered_map<const Node*, Element*> index_;
    bool updating_ = false;
    uint64_t updateCount_ = 0;
};

}  // namespace eng
