// Steps the running actions of every target, targets in a stable order and each target's actions in the
// order they were run. Safe against callbacks that stop actions, run new ones or remove their target.
#pragma once

#include <cstddef>
#include <memory>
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
    std::size_t getNumberOfRunningActions() const { return m_running; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;  // not owned outside update(); its cleanup removes its actions
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    void erase(Entry& entry, std::size_t index);
    // An action removed during the tick stays alive until the tick is over.
    void retire(RefPtr<Action>&& action);
    void purge();

    // Entries in the order their targets first ran an action; the map finds them by target.
    std::vector<std::unique_ptr<Entry>> m_order;
    std::unordered_map<const Node*, Entry*> m_entries;
    bool m_hasEmpty = false;
    bool m_updating = false;
    unsigned m_generation = 0;
    std::size_t m_running = 0;
    // The actions of the target being stepped, as they were when its turn came (the entry itself may
    // change meanwhile); plain pointers, the actions removed meanwhile wait in m_retired.
    std::vector<Action*> m_stepList;
    std::vector<RefPtr<Action>> m_retired;
};

}  // namespace engine
