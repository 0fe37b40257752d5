// The native entry points the game library exports for the phone side, and how the stand-ins reach them
// without linking the game: through a receiver a test registers, or the game's entry when it is linked.
#pragma once

#include "platform/JNIEnv.h"
#include "platform/JniTypes.h"

extern "C" {

// The native start entry, called before the frame loop starts: creates the application object.
void cocos_android_app_init(JNIEnv* env, jobject thiz);

void Java_com_tarvolo_utils_AndroidHelper_shareSuccess(JNIEnv* env, jclass cls);
void Java_com_tarvolo_utils_AndroidHelper_shareFailOrCancell(JNIEnv* env, jclass cls);
void Java_com_tarvolo_utils_AndroidHelper_getPhotoFinish(JNIEnv* env, jclass cls);
void Java_com_tarvolo_bmobutil_BmobUtil_showadLayer(JNIEnv* env, jclass cls, jstring url, jstring imageName,
                                                    jstring storeTarget, jboolean tapOpens);
// The daily remote configuration record.
void Java_com_tarvolo_bmobutil_BmobUtil_resetGameInfo(JNIEnv* env, jclass cls, jint adShowTurn, jint adDelayMs,
                                                      jint commentTurn, jstring bannerWeights, jstring cpWeights,
                                                      jboolean ignored, jstring notice, jboolean adpushForce);
}

namespace platform {

using StartEntry = void (*)(JNIEnv*, jobject);
using ResetGameInfoEntry = void (*)(JNIEnv*, jclass, jint, jint, jint, jstring, jstring, jboolean, jstring,
                                    jboolean);

// The game's start entry when the game library is linked, else null.
StartEntry linkedStartEntry();

// Where configuration records go: the registered receiver, else the game's entry when it is linked, else null.
void registerResetGameInfoReceiver(ResetGameInfoEntry receiver);
ResetGameInfoEntry resetGameInfoReceiver();

}  // namespace platform
