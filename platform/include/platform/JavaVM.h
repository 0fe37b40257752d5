// The VM: one JNI environment per thread, and the Java classes (a Java side) it reaches.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/JavaSide.h"
#include "platform/JniTypes.h"

class JavaVM {
public:
    JavaVM() = default;
    JavaVM(const JavaVM&) = delete;
    JavaVM& operator=(const JavaVM&) = delete;

    // JNI_EDETACHED when the calling thread has no environment yet.
    jint GetEnv(void** env, jint version);
    // Gives the calling thread its environment (the same one on every later call).
    jint AttachCurrentThread(JNIEnv** env, void* args);
    // Drops the calling thread's environment and every local reference made in it.
    jint DetachCurrentThread();

    // The Java classes this VM reaches; with none installed every lookup fails.
    void setJavaSide(std::shared_ptr<platform::JavaSide> side);
    std::shared_ptr<platform::JavaSide> getJavaSide() const;

    // The process-wide reference for a class name, and for a method of it (stable addresses).
    jclass classRef(const std::string& name);
    jmethodID methodRef(const std::string& className, const std::string& name, const std::string& signature);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<platform::JavaSide> m_side;
    std::map<std::string, std::unique_ptr<platform::JavaClass>> m_classes;
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<platform::JavaMethodRef>> m_methods;
};
