// The hero roster.
#include "ZibbetManager.h"

#include <string>

#include "FirstUse.h"
#include "Notifications.h"
#include "UserData.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"

namespace {

constexpr int kHeroCount = 5;

std::string unlockKey(int id) { return engine::formatString("HERO_ID_%d", id); }

}  // namespace

ZibbetManager* ZibbetManager::getInstance() {
    // Made on first use and kept for the life of the process (the test stage can have it made afresh).
    return firstuse::instance<ZibbetManager>([] { return ZibbetManager(); });
}

ZibbetManager::ZibbetManager() {
    for (int id = 0; id < kHeroCount; ++id) m_heroes.emplace_back(id, 0);
    unLock(0);
    int stored = UserData::getInstance()->getValue(USERDATA_CURRENT_HERO);
    // A damaged store must not leave the figure without animations: an unknown hero is hero 0.
    if (stored < 0 || stored >= kHeroCount) {
        engine::log("ZibbetManager: stored hero %d does not exist, using hero 0", stored);
        stored = 0;
    }
    m_curHeroId = stored;
}

void ZibbetManager::changeHeroID(int id) {
    m_curHeroId = id;
    UserData::getInstance()->setValue(USERDATA_CURRENT_HERO, id);
    engine::NotificationCenter::getInstance()->postNotification(kEventHeroChanged);
}

bool ZibbetManager::getUnLock(int id) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(unlockKey(id).c_str(), 0) != 0;
}

void ZibbetManager::unLock(int id) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(unlockKey(id).c_str(), 1);
    store->flush();
}
