// The facade to the platform: the scene flow's requests, logged until they reach the Java side.
#include "helper/PlatformUtil.h"

#include "engine/Log.h"

PlatformUtil* PlatformUtil::getInstance() {
    // Reference counted but never released: it lives for the whole process.
    static PlatformUtil* const instance = new PlatformUtil();
    return instance;
}

PlatformUtil::PlatformUtil() { dosomeinit(); }

void PlatformUtil::readyCheckGameInfo() { engine::log("PlatformUtil::readyCheckGameInfo()"); }

void PlatformUtil::readyShowBanner() { engine::log("PlatformUtil::readyShowBanner()"); }

void PlatformUtil::removeBanner() { engine::log("PlatformUtil::removeBanner()"); }

void PlatformUtil::setMultTouchEnabled(bool enabled) {
    engine::log("PlatformUtil::setMultTouchEnabled(%d)", enabled ? 1 : 0);
}

void PlatformUtil::event(int code) { engine::log("PlatformUtil::event(%d)", code); }

void PlatformUtil::quitGame() { engine::log("PlatformUtil::quitGame()"); }
