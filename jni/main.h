// The native start entry: the engine's start code calls it once, before the frame loop, to create the
// application object.
#pragma once

// The JNI environment and object types of the platform's JNI support; only pointers pass here.
#include "platform/JniTypes.h"

extern "C" void cocos_android_app_init(JNIEnv* env, jobject thiz);
