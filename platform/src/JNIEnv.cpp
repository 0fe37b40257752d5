// A thread's JNI environment.
#include "platform/JNIEnv.h"

#include <cstring>
#include <string>
#include <vector>

#include "MethodSignature.h"
#include "Utf16.h"
#include "engine/Log.h"
#include "platform/JavaVM.h"

// Gives one thread its view of the Java side: class and method lookups, static void calls, and
// Java strings. A call goes from FindClass() to GetStaticMethodID() to callStaticVoid(), and each
// of these asks the VM for the current Java side again. Class and method ids belong to the VM,
// while strings and the character buffers handed out belong to this environment until they are
// released or it is destroyed.
JNIEnv::~JNIEnv() = default;

jint JNIEnv::GetJavaVM(JavaVM** vm) const {
    if (!vm) return JNI_ERR;
    *vm = m_vm;
    return JNI_OK;
}

jclass JNIEnv::FindClass(const char* name) {
    if (!name) return nullptr;
    auto side = m_vm->getJavaSide();
    if (!side || !side->hasClass(name)) return nullptr;
    return m_vm->classRef(name);
}

// The signature is parsed first, so a malformed one gives null without the Java side being asked.
jmethodID JNIEnv::GetStaticMethodID(jclass cls, const char* name, const char* signature) {
    if (!cls || !name || !signature || !platform::MethodSignature::parse(signature)) return nullptr;
    auto side = m_vm->getJavaSide();
    if (!side || !side->hasStaticMethod(cls->name(), name, signature)) return nullptr;
    return m_vm->methodRef(cls->name(), name, signature);
}

// Checks the ids, the signature and each argument before the Java side is called, so it gets
// either a complete argument list or no call.
void JNIEnv::callStaticVoid(jclass cls, jmethodID method, const platform::JniArg* args, std::size_t count) {
    using Type = platform::MethodSignature::Type;
    if (!cls || !method || cls->name() != method->className) {
        engine::log("JNI: CallStaticVoidMethod without a matching class and method id");
        return;
    }
    const std::string where = method->className + "." + method->name + method->signature;
    auto signature = platform::MethodSignature::parse(method->signature);
    if (!signature || !signature->returnsVoid) {
        engine::log("JNI: %s is not a static void method", where.c_str());
        return;
    }
    if (signature->parameters.size() != count) {
        engine::log("JNI: %s called with %zu arguments", where.c_str(), count);
        return;
    }
    std::vector<platform::JavaValue> values;
    for (std::size_t i = 0; i < count; ++i) {
        const platform::JniArg& arg = args[i];
        Type type = signature->parameters[i];
        // Object arguments must meet String or Object parameters, and integers the others. Passing
        // this test is not enough: a type without a branch below is refused too.
        bool fits = arg.isObject() == (type == Type::String || type == Type::Object);
        // For example, 4294967295 arrives as -1.
        if (fits && type == Type::Int) {
            // Java's int conversion: the low 32 bits, read as two's complement.
            values.emplace_back(static_cast<jint>(static_cast<std::uint32_t>(arg.integer())));
        } else if (fits && type == Type::Long) {
            values.emplace_back(static_cast<jlong>(arg.integer()));
        } else if (fits && type == Type::Boolean) {
            values.emplace_back(arg.integer() != 0);
        } else if (fits && type == Type::String && !arg.object()) {
            values.emplace_back(nullptr);
        } else if (fits && type == Type::String) {
            // A reference to something other than a string, such as a class, gives null here and
            // the call is refused.
            auto* string = dynamic_cast<platform::JavaString*>(arg.object());
            if (!string) {
                fits = false;
            } else {
                // The text is passed by value as UTF-8, so the Java side does not depend on the
                // local reference staying alive.
                values.emplace_back(platform::utf::toUtf8(string->units()));
            }
        } else {
            fits = false;
        }
        if (!fits) {
            engine::log("JNI: argument %zu of %s does not match its signature", i + 1, where.c_str());
            return;
        }
    }
    // The Java side may have been replaced since the method id was looked up, so the method is
    // checked again. The shared pointer keeps this side alive until the call returns.
    auto side = m_vm->getJavaSide();
    if (!side || !side->hasStaticMethod(method->className, method->name, method->signature)) {
        engine::log("JNI: %s is gone", where.c_str());
        return;
    }
    side->callStaticVoid(method->className, method->name, method->signature, values);
}

jstring JNIEnv::NewStringUTF(const char* utf8) {
    if (!utf8) return nullptr;
    auto string = std::make_unique<platform::JavaString>(platform::utf::toUtf16(utf8));
    // The raw pointer is taken before ownership moves into the map, where it also serves as the
    // key for DeleteLocalRef().
    jstring ref = string.get();
    m_localRefs.emplace(ref, std::move(string));
    return ref;
}

// Counts UTF-16 units, so a character outside the basic plane counts as 2; GetStringUTFLength()
// gives 4 for it.
jsize JNIEnv::GetStringLength(jstring string) const {
    return string ? static_cast<jsize>(string->units().size()) : 0;
}

jsize JNIEnv::GetStringUTFLength(jstring string) const {
    return string ? static_cast<jsize>(platform::utf::toUtf8(string->units()).size()) : 0;
}

const char* JNIEnv::GetStringUTFChars(jstring string, jboolean* isCopy) {
    if (!string) {
        engine::log("JNI: GetStringUTFChars of a null string");
        return nullptr;
    }
    std::string text = platform::utf::toUtf8(string->units());
    // One extra byte holds the terminator, which GetStringUTFLength() does not count. The buffer
    // is a separate copy, filed under its own address so that ReleaseStringUTFChars() can find it.
    auto chars = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(chars.get(), text.c_str(), text.size() + 1);
    const char* result = chars.get();
    m_utfChars.emplace(result, std::move(chars));
    if (isCopy) *isCopy = JNI_TRUE;
    return result;
}

// Erasing the entry frees the buffer. The string argument is not used, and null chars are
// accepted, so a caller may pass on a failed GetStringUTFChars() result.
void JNIEnv::ReleaseStringUTFChars(jstring, const char* chars) {
    if (!chars) return;
    if (m_utfChars.erase(chars) == 0) engine::log("JNI: ReleaseStringUTFChars of chars this thread did not get");
}

void JNIEnv::DeleteLocalRef(jobject object) {
    // Class references belong to the VM, and null is allowed: both are left alone.
    if (!object || dynamic_cast<platform::JavaClass*>(object)) return;
    if (m_localRefs.erase(object) == 0) engine::log("JNI: DeleteLocalRef of a reference this thread did not make");
}
