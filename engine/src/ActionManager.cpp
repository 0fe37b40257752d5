// Action manager: entries in a flat list stepped from a snapshot, so that callbacks may change anything;
// what they remove is released after the tick.
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() {
    m_stepList.reserve(16);
    m_retired.reserve(16);
}
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_entries.find(target);
    return it == m_entries.end() ? nullptr : it->second;
}

void ActionManager::erase(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index].get();
    action->m_managed = false;
    --m_running;
    retire(std::move(entry.actions[index]));
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (entry.actions.empty()) m_hasEmpty = true;
}

void ActionManager::retire(RefPtr<Action>&& action) {
    if (m_updating) m_retired.push_back(std::move(action));
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_CHECK(action && target, "addAction needs an action and a target");
        return;
    }
    RefPtr<Action> keep(action);
    if (action->m_managed) removeAction(action);
    Entry* entry = find(target);
    if (!entry) {
        m_order.push_back(std::make_unique<Entry>());
        entry = m_order.back().get();
        entry->target = target;
        entry->paused = paused;
        m_entries[target] = entry;
    } else if (entry->actions.empty()) {
        // An entry without actions only waits for the purge; its pause, perhaps that of a destroyed node
        // whose address is now reused, does not carry over.
        entry->target = target;
        entry->paused = paused;
    }
    entry->actions.push_back(keep);
    action->m_managed = true;
    action->m_managedSince = m_generation;
    ++m_running;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->m_managed) return;
    RefPtr<Action> keep(action);
    auto remove = [&](Entry* entry) {
        if (!entry) return false;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i].get() == action) {
                erase(*entry, i);
                return true;
            }
        }
        return false;
    };
    if (remove(find(action->getOriginalTarget()))) return;
    for (auto& entry : m_order) {
        if (remove(entry.get())) return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry || entry->actions.empty()) return;
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    for (auto& a : actions) a->m_managed = false;
    m_running -= actions.size();
    m_hasEmpty = true;
    for (auto& a : actions) retire(std::move(a));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]->getTag() == tag) {
            RefPtr<Action> keep = entry->actions[i];
            erase(*entry, i);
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
        a->m_managed = false;
        removed.push_back(a);
        return true;
    });
    m_running -= removed.size();
    if (entry->actions.empty()) m_hasEmpty = true;
    for (auto& a : removed) retire(std::move(a));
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
    ++m_generation;
    const unsigned current = m_generation;
    m_updating = true;
    // Entries added during the pass only hold actions run in this tick: they start with the next one.
    const std::size_t count = m_order.size();
    for (std::size_t e = 0; e < count; ++e) {
        // Each step walks an entry, its list, its action and its node, all apart in memory: the ones
        // of the entries ahead are fetched meanwhile, one link further the further ahead.
        if (e + 3 < count) __builtin_prefetch(m_order[e + 3].get());
        if (e + 2 < count) __builtin_prefetch(m_order[e + 2]->actions.data());
        if (e + 1 < count) {
            const Entry& ahead = *m_order[e + 1];
            if (!ahead.actions.empty()) {
                const char* action = reinterpret_cast<const char*>(ahead.actions.front().get());
                __builtin_prefetch(action);
                __builtin_prefetch(action + 64);
            }
            const char* node = reinterpret_cast<const char*>(ahead.target);
            for (int line = 0; line < 4; ++line) __builtin_prefetch(node + 64 * line);
        }
        Entry* entry = m_order[e].get();
        if (entry->paused || entry->actions.empty()) continue;
        RefPtr<Node> alive(entry->target);
        // False when a callback paused the target: the rest waits.
        auto stepOne = [&](Action* action) {
            if (!action->m_managed || action->m_managedSince == current) return true;
            if (entry->paused) return false;
            action->step(dt);
            if (action->isDone() && action->m_managed && action->m_managedSince != current) {
                action->stop();
                removeAction(action);
            }
            return true;
        };
        if (entry->actions.size() == 1) {
            // Most targets run one action: what its callbacks add waits for the next tick anyway, and what
            // they remove stays alive in m_retired, so it needs no snapshot.
            stepOne(entry->actions.front().get());
            continue;
        }
        m_stepList.clear();
        for (const RefPtr<Action>& a : entry->actions) m_stepList.push_back(a.get());
        for (std::size_t i = 0; i < m_stepList.size(); ++i) {
            if (!stepOne(m_stepList[i])) break;
        }
    }
    m_stepList.clear();
    m_updating = false;
    // Released only now: an action a callback stopped, and its parts, lived through the whole tick.
    m_retired.clear();
    if (m_hasEmpty) purge();
}

void ActionManager::purge() {
    m_hasEmpty = false;
    std::erase_if(m_order, [this](const std::unique_ptr<Entry>& entry) {
        if (!entry->actions.empty()) return false;
        m_entries.erase(entry->target);
        return true;
    });
}

}  // namespace engine
