// Action manager: one entry per target, stepped from a snapshot so that callbacks may change anything.
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// Runs actions on nodes, with one Entry per target in m_entries, the stepping order in m_order,
// and m_live mapping each attached action to the generation in which it was added. update walks
// copies of the order and of each action list, so a step may add, remove or pause actions
// meanwhile. Removal only empties an entry and sets m_orderDirty; the end of update erases empty
// entries from m_entries and m_order together. Removing an action does not call its stop, which
// update does only for actions that finish.
ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = m_entries.find(target);
    return it == m_entries.end() ? nullptr : &it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_entries.find(target);
    return it == m_entries.end() ? nullptr : &it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_CHECK(action && target, "addAction needs an action and a target");
        return;
    }
    RefPtr<Action> keep(action);
    // An action runs on one target at a time, so adding it again takes it off the old one first;
    // keep holds it alive in between.
    if (m_live.contains(action)) detach(action);
    // The paused argument counts only when the target has no actions yet; a target already running
    // some keeps its current state.
    auto it = m_entries.find(target);
    if (it == m_entries.end()) {
        it = m_entries.emplace(target, Entry{}).first;
        it->second.target = target;
        it->second.paused = paused;
        m_order.push_back(target);
    } else if (it->second.actions.empty()) {
        // An entry without actions only waits for the purge; its pause, perhaps that of a destroyed node
        // whose address is now reused, does not carry over.
        it->second.target = target;
        it->second.paused = paused;
    }
    it->second.actions.push_back(keep);
    m_live[action] = m_generation;
    action->startWithTarget(target);
}

void ActionManager::detach(Action* action) {
    auto live = m_live.find(action);
    if (live == m_live.end()) return;
    m_live.erase(live);
    for (auto& [target, entry] : m_entries) {
        auto pos = std::find_if(entry.actions.begin(), entry.actions.end(),
                                [action](const RefPtr<Action>& a) { return a.get() == action; });
        if (pos != entry.actions.end()) {
            entry.actions.erase(pos);
            if (entry.actions.empty()) m_orderDirty = true;
            return;
        }
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    RefPtr<Action> keep(action);
    // The action's own target is the quick guess; if the action is not listed there, detach
    // searches the entries one by one.
    Entry* entry = find(action->getOriginalTarget());
    if (entry) {
        auto pos = std::find_if(entry->actions.begin(), entry->actions.end(),
                                [action](const RefPtr<Action>& a) { return a.get() == action; });
        if (pos != entry->actions.end()) {
            m_live.erase(action);
            entry->actions.erase(pos);
            if (entry->actions.empty()) m_orderDirty = true;
            return;
        }
    }
    detach(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions;
    // The swap empties the entry first, so the references held here go only on return, when m_live
    // no longer lists the actions.
    actions.swap(entry->actions);
    for (auto& a : actions) m_live.erase(a.get());
    m_orderDirty = true;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (auto it = entry->actions.begin(); it != entry->actions.end(); ++it) {
        if ((*it)->getTag() == tag) {
            RefPtr<Action> keep = *it;
            m_live.erase(keep.get());
            entry->actions.erase(it);
            if (entry->actions.empty()) m_orderDirty = true;
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> removed;
    std::erase_if(entry->actions, [&](const RefPtr<Action>& a) {
        if (a->getTag() != tag) return false;
        // Holds the actions past erase_if, so that none is destroyed while the vector is being
        // compacted and the pointers are still good for m_live.
        removed.push_back(a);
        return true;
    });
    for (auto& a : removed) m_live.erase(a.get());
    if (entry->actions.empty()) m_orderDirty = true;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& a : entry->actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const { return m_live.size(); }

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // An action added during update 8 is recorded with 8 and waits for the next update; one added
    // between updates 7 and 8 carries 7 and is stepped in update 8.
    ++m_generation;
    const unsigned current = m_generation;
    m_targetList = m_order;
    for (const Node* key : m_targetList) {
        Entry* entry = find(key);
        if (!entry || entry->paused || entry->actions.empty()) continue;
        RefPtr<Node> alive(entry->target);
        std::vector<RefPtr<Action>> actions = entry->actions;
        for (auto& action : actions) {
            auto live = m_live.find(action.get());
            if (live == m_live.end() || live->second == current) continue;
            // Looked up again for each action, because the previous step may have paused this
            // target; the rest of its actions then wait too.
            Entry* now = find(key);
            if (!now || now->paused) break;
            action->step(dt);
            if (action->isDone()) {
                // The step may have removed the action, or removed it and added it again with the
                // current generation. In both cases the finished run is over, and stopping or
                // removing the action here would hit the new one.
                live = m_live.find(action.get());
                if (live != m_live.end() && live->second != current) {
                    action->stop();
                    removeAction(action.get());
                }
            }
        }
    }
    if (m_orderDirty) {
        m_orderDirty = false;
        std::erase_if(m_order, [this](const Node* t) {
            auto it = m_entries.find(t);
            if (it == m_entries.end()) return true;
            // An entry refilled since it was emptied stays, and keeps its place in the order.
            if (it->second.actions.empty()) {
                m_entries.erase(it);
                return true;
            }
            return false;
        });
    }
}

}  // namespace engine
