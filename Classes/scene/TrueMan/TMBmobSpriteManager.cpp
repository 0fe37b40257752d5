// The knife pool of the knife-dodging game.
#include "scene/TrueMan/TMBmobSpriteManager.h"

#include "engine/Log.h"
#include "scene/TrueMan/TMBmobSprite.h"

namespace {

// Keeps one list of knives per type and hands out the first whose status is dead; failing that, it
// makes a knife and files it in the list. Knives never leave their list, so the dead status alone
// marks one as free.
constexpr std::size_t kInitialListCapacity = 10;

}  // namespace

TMBmobSpriteManager* TMBmobSpriteManager::getInstance() {
    static TMBmobSpriteManager* const instance = new TMBmobSpriteManager();
    return instance;
}

TMBmobSprite* TMBmobSpriteManager::newCatchObject(int type) {
    auto it = m_objects.find(type);
    if (it != m_objects.end()) {
        engine::log("当前多少个:%d", static_cast<int>(it->second.size()));
        for (const auto& knife : it->second) {
            // Nothing is marked as taken here: two calls without setLive in between can return the
            // same knife.
            if (knife->getStatus() == CatchObject::kDead) {
                engine::log("!!!找到了");
                return knife.get();
            }
        }
    }
    engine::log("???没找到");
    return createCatchObject(type);
}

TMBmobSprite* TMBmobSpriteManager::createCatchObject(int type) {
    engine::log("创建新对象:%d", type);
    TMBmobSprite* knife = TMBmobSprite::create(type);
    addCatchObjectToCache(knife, type);
    return knife;
}

void TMBmobSpriteManager::addCatchObjectToCache(TMBmobSprite* knife, int type) {
    // A failed creation leaves the pool unchanged, and the null still reaches newCatchObject's
    // caller.
    if (!knife) return;
    auto it = m_objects.find(type);
    if (it == m_objects.end()) {
        it = m_objects.emplace(type, std::vector<engine::RefPtr<TMBmobSprite>>()).first;
        it->second.reserve(kInitialListCapacity);
    }
    it->second.emplace_back(knife);
}

const std::vector<engine::RefPtr<TMBmobSprite>>& TMBmobSpriteManager::getCatchObjects(int type) const {
    // Static because a reference to it is returned; a local vector would be gone before the caller
    // read it.
    static const std::vector<engine::RefPtr<TMBmobSprite>> kNone;
    auto it = m_objects.find(type);
    return it == m_objects.end() ? kNone : it->second;
}
