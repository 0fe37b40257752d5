// The native entry points the app's Java side calls: share results, the ad picture push and the daily
// remote configuration. They may be entered on any Java thread: each converts its arguments there and hands
// the work to the engine's main thread, where everything else runs without locks.
#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"
#include "platform/JniHelper.h"
#include "platform/NativeEntries.h"

namespace {

void onMainThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

std::string utf8(jstring text) { return platform::JniHelper::jstring2string(text); }

}  // namespace

extern "C" {

void Java_com_tarvolo_utils_AndroidHelper_shareSuccess(JNIEnv* /*env*/, jclass /*cls*/) {
    onMainThread([] { GameController::getInstance()->shareReported(true); });
}

void Java_com_tarvolo_utils_AndroidHelper_shareFailOrCancell(JNIEnv* /*env*/, jclass /*cls*/) {
    onMainThread([] { GameController::getInstance()->shareReported(false); });
}

void Java_com_tarvolo_utils_AndroidHelper_getPhotoFinish(JNIEnv* /*env*/, jclass /*cls*/) {}

void Java_com_tarvolo_bmobutil_BmobUtil_showadLayer(JNIEnv* /*env*/, jclass /*cls*/, jstring url, jstring imageName,
                                                    jstring storeTarget, jboolean tapOpens) {
    onMainThread(
        [url = utf8(url), imageName = utf8(imageName), storeTarget = utf8(storeTarget), tapOpens = tapOpens != 0] {
            engine::log(":urlstr:%s", url.c_str());
            PlatformUtil::getInstance()->showadLayer(url, imageName, storeTarget, tapOpens);
        });
}

void Java_com_tarvolo_bmobutil_BmobUtil_resetGameInfo(JNIEnv* /*env*/, jclass /*cls*/, jint adShowTurn, jint adDelayMs,
                                                      jint commentTurn, jstring bannerWeights, jstring cpWeights,
                                                      jboolean ignored, jstring notice, jboolean adpushForce) {
    onMainThread([adShowTurn, adDelayMs, commentTurn, banner = utf8(bannerWeights), cp = utf8(cpWeights),
                  ignored = ignored != 0, notice = utf8(notice), force = adpushForce != 0] {
        GameController::getInstance()->resetGameInfos(adShowTurn, adDelayMs, commentTurn, banner, cp, ignored, notice,
                                                      force);
    });
}

}  // extern "C"
