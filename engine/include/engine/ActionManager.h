// Steps the running actions of every target, targets in a stable order and each target's actions in the
// order they were run. Safe against callbacks that stop actions, run new ones or remove their target.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once; its steps begin with the next tick.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Removes the first running action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;  // not owned outside update(); its cleanup removes its actions
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool inOrder = false;
    };
    struct Running {
        RefPtr<Action> action;
        unsigned generation = 0;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void detach(Action* action);

    std::unordered_map<const Node*, Entry> m_entries;
    std::vector<const Node*> m_order;
    bool m_orderDirty = false;
    unsigned m_generation = 0;
    std::unordered_map<const Action*, unsigned> m_live;  // running action -> generation it was added in
    std::vector<RefPtr<Action>> m_stepList;
    std::vector<const Node*> m_targetList;
};

}  // namespace engine
