// The engine's JNI support.
#include "platform/JniHelper.h"

namespace platform {

// Gives the engine a process-wide VM, made on first use and never deleted, and builds the common
// lookups on it. The other helpers go through getEnv(), which attaches the calling thread if
// needed.
JavaVM* JniHelper::getJavaVM() {
    static JavaVM* vm = new JavaVM();
    return vm;
}

JNIEnv* JniHelper::getEnv() {
    JNIEnv* env = nullptr;
    getJavaVM()->AttachCurrentThread(&env, nullptr);
    return env;
}

// `info` is filled only after both lookups succeed; on failure it keeps its old contents.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    JNIEnv* env = getEnv();
    jclass cls = env->FindClass(className);
    if (!cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) return false;
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::string JniHelper::jstring2string(jstring string) {
    if (!string) return {};
    JNIEnv* env = getEnv();
    const char* chars = env->GetStringUTFChars(string, nullptr);
    // The text is copied before the buffer is released.
    std::string text = chars ? chars : "";
    env->ReleaseStringUTFChars(string, chars);
    return text;
}

}  // namespace platform
