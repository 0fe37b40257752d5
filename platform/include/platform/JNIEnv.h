// A thread's JNI environment: class and static method lookup, static void calls, Java strings and local
// references, with the names and call forms of JNI.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "platform/JniTypes.h"

namespace platform {

// One argument of a call before the method's signature says what it becomes: integers are narrowed to the
// parameter's width as Java would (an unsigned 4000000000 passed for an int arrives as -294967296).
class JniArg {
public:
    template <std::integral T>
    JniArg(T value) : m_isObject(false), m_integer(static_cast<std::int64_t>(value)) {}
    JniArg(std::nullptr_t) {}
    template <class T>
        requires std::is_base_of_v<JavaObject, T>
    JniArg(T* object) : m_object(object) {}

    bool isObject() const { return m_isObject; }
    std::int64_t integer() const { return m_integer; }
    JavaObject* object() const { return m_object; }

private:
    bool m_isObject = true;
    std::int64_t m_integer = 0;
    JavaObject* m_object = nullptr;
};

}  // namespace platform

class JNIEnv {
public:
    explicit JNIEnv(JavaVM* vm) : m_vm(vm) {}
    ~JNIEnv();
    JNIEnv(const JNIEnv&) = delete;
    JNIEnv& operator=(const JNIEnv&) = delete;

    jint GetVersion() const { return JNI_VERSION_1_6; }
    jint GetJavaVM(JavaVM** vm) const;

    // Null when the Java side has no such class. Class references live as long as the process.
    jclass FindClass(const char* name);
    // Null when the class has no static method with this name and signature.
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* signature);

    // Calls a static void method with the arguments of its signature (ints, longs, booleans, strings or
    // null); a mismatch is logged and nothing is called.
    template <class... Args>
    void CallStaticVoidMethod(jclass cls, jmethodID method, Args... args) {
        const std::array<platform::JniArg, sizeof...(Args)> list{platform::JniArg(args)...};
        callStaticVoid(cls, method, list.data(), list.size());
    }

    // A new local reference to a Java string made from UTF-8 bytes; null for a null text.
    jstring NewStringUTF(const char* utf8);
    // Length in UTF-16 code units, as Java counts it.
    jsize GetStringLength(jstring string) const;
    jsize GetStringUTFLength(jstring string) const;
    // The text as UTF-8, valid until ReleaseStringUTFChars (or until this environment goes).
    const char* GetStringUTFChars(jstring string, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring string, const char* chars);
    void DeleteLocalRef(jobject object);

    // Strings made here and not deleted yet (to check that callers clean up).
    std::size_t localReferenceCount() const { return m_localRefs.size(); }

private:
    void callStaticVoid(jclass cls, jmethodID method, const platform::JniArg* args, std::size_t count);

    JavaVM* m_vm;
    std::unordered_map<const platform::JavaObject*, std::unique_ptr<platform::JavaObject>> m_localRefs;
    std::unordered_map<const char*, std::unique_ptr<char[]>> m_utfChars;
};
