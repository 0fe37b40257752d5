// The engine's JNI support as the game's Java bridge uses it: the VM, the calling thread's environment and
// static method lookup.
#pragma once

#include <string>

#include "platform/JNIEnv.h"
#include "platform/JavaVM.h"

namespace platform {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // The process's VM; it lives as long as the process.
    static JavaVM* getJavaVM();
    // The calling thread's environment, attached on first use.
    static JNIEnv* getEnv();
    // Fills `info` with the environment, the class and the method; false (and nothing logged) when the
    // class or the method with this signature does not exist.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // A Java string as UTF-8 ("" for null).
    static std::string jstring2string(jstring string);
};

}  // namespace platform
