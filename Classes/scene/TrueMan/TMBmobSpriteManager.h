// The process-wide pool of the knife-dodging game's knives, by object type: a later wave, and a later
// game, takes a freed knife before it makes a new one.
#pragma once

#include <map>
#include <vector>

#include "engine/Ref.h"

class TMBmobSprite;

class TMBmobSpriteManager {
public:
    // The type the game uses.
    static constexpr int kKnifeType = 1;

    // Created on first use and kept for the life of the process.
    static TMBmobSpriteManager* getInstance();

    // The first dead knife of the type's list, or a new one added to it.
    TMBmobSprite* newCatchObject(int type);
    TMBmobSprite* createCatchObject(int type);
    void addCatchObjectToCache(TMBmobSprite* knife, int type);

    // The type's list, oldest first (empty when the type has none).
    const std::vector<engine::RefPtr<TMBmobSprite>>& getCatchObjects(int type) const;
    // An empty pool, as at the start of the process (for the test stage).
    void restoreStartState() { m_objects.clear(); }

private:
    TMBmobSpriteManager() = default;

    // The pool keeps every knife it ever handed out alive.
    std::map<int, std::vector<engine::RefPtr<TMBmobSprite>>> m_objects;
};
