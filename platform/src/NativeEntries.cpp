// Finding the game's native entry points: weak references, so the stand-ins link without the game.
#include "platform/NativeEntries.h"

#include <atomic>

#pragma weak cocos_android_app_init
#pragma weak Java_com_tarvolo_bmobutil_BmobUtil_resetGameInfo

namespace platform {
namespace {

std::atomic<ResetGameInfoEntry> g_resetGameInfoReceiver{nullptr};

}  // namespace

StartEntry linkedStartEntry() { return &cocos_android_app_init; }

void registerResetGameInfoReceiver(ResetGameInfoEntry receiver) { g_resetGameInfoReceiver = receiver; }

ResetGameInfoEntry resetGameInfoReceiver() {
    if (ResetGameInfoEntry registered = g_resetGameInfoReceiver.load()) return registered;
    return &Java_com_tarvolo_bmobutil_BmobUtil_resetGameInfo;
}

}  // namespace platform
