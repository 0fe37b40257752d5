// The native start entry: the engine's start code calls it once, before the frame loop, to create the
// application object.
#pragma once

// The JNI environment and object types as the phone's JNI header spells them; only pointers pass here.
struct _JNIEnv;
using JNIEnv = _JNIEnv;
class _jobject;
using jobject = _jobject*;

extern "C" void cocos_android_app_init(JNIEnv* env, jobject thiz);
