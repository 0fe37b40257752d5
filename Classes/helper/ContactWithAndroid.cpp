// The calls out to the app's Java side.
#include "helper/ContactWithAndroid.h"

#include "engine/Log.h"
#include "platform/JniHelper.h"

namespace {

// Calls static void Java methods through JNI, with one function for each argument shape. Each
// function pairs a fixed signature with matching argument types, looks the method up on every call
// and returns quietly if it is not found. The signature is part of the lookup, so one Java name
// can serve several shapes. Text arguments are wrapped in LocalString, which frees their Java
// references when the function returns.
constexpr const char* kSigVoid = "()V";
constexpr const char* kSigInt = "(I)V";
constexpr const char* kSigIntInt = "(II)V";
constexpr const char* kSigString = "(Ljava/lang/String;)V";
constexpr const char* kSigStringString = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kSigStringInt = "(Ljava/lang/String;I)V";
// "J" is Java's 64-bit long; the argument passed for it must be exactly that wide, because the
// variadic call converts nothing.
constexpr const char* kSigStringLong = "(Ljava/lang/String;J)V";

enum class LookupLog { SILENT, FOUND_OR_NOT };

// Takes the method before the class, while the helper it calls wants the class first. The info may
// be used only when this returns true.
bool lookUp(platform::JniMethodInfo& info, const char* method, const char* className, const char* signature,
            LookupLog logging) {
    const bool found = platform::JniHelper::getStaticMethodInfo(info, className, method, signature);
    if (logging == LookupLog::FOUND_OR_NOT) {
        engine::log(found ? "jni method %s found" : "jni method %s not found", method);
    }
    return found;
}

// A local Java string for the length of one call.
class LocalString {
public:
    // If the string cannot be created the reference is null, and the destructor then has nothing
    // to delete.
    LocalString(JNIEnv* env, const char* utf8) : m_env(env), m_string(env->NewStringUTF(utf8)) {}
    // Native code that runs long without returning to Java would otherwise pile up local
    // references.
    ~LocalString() {
        if (m_string) m_env->DeleteLocalRef(m_string);
    }
    // A copy would delete the same reference a second time.
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return m_string; }

private:
    // A JNI environment belongs to one thread, so the object must be used and destroyed on the
    // thread that made it.
    JNIEnv* m_env;
    jstring m_string;
};

}  // namespace

ContactWithAndroid* ContactWithAndroid::getInstance() {
    // Created on first use and kept for the life of the process.
    static ContactWithAndroid* const instance = new ContactWithAndroid();
    return instance;
}

void ContactWithAndroid::jniCommonVoidCall(const char* method, const char* className) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigVoid, LookupLog::SILENT)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
}

void ContactWithAndroid::jniCommonVoidCallI(const char* method, const char* className, unsigned a) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigInt, LookupLog::SILENT)) return;
    // The bits go over unchanged: values above 2147483647 arrive negative in Java, 4294967295 as
    // -1.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(a));
}

void ContactWithAndroid::jniCommonVoidCallII(const char* method, const char* className, unsigned a, unsigned b) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigIntInt, LookupLog::FOUND_OR_NOT)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(a), static_cast<jint>(b));
}

void ContactWithAndroid::jniCommonVoidCallStr(const char* method, const char* className, const char* s) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigString, LookupLog::SILENT)) return;
    LocalString text(info.env, s);
    // The wrapper must outlive this call, so it is a named local and not a temporary inside an
    // earlier expression.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text.get());
}

void ContactWithAndroid::jniCommonVoidCallStrStr(const char* method, const char* className, const char* s1,
                                                 const char* s2) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigStringString, LookupLog::SILENT)) return;
    LocalString first(info.env, s1);
    LocalString second(info.env, s2);
    // Both references are still valid here and are released in reverse order on return.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, first.get(), second.get());
}

void ContactWithAndroid::jniCommonVoidCallStrI(const char* method, const char* className, const char* s, unsigned a) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigStringInt, LookupLog::FOUND_OR_NOT)) return;
    LocalString text(info.env, s);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text.get(), static_cast<jint>(a));
}

void ContactWithAndroid::jniCommonVoidCallStrL(const char* method, const char* className, const char* s, long a) {
    platform::JniMethodInfo info;
    if (!lookUp(info, method, className, kSigStringLong, LookupLog::FOUND_OR_NOT)) return;
    LocalString text(info.env, s);
    // The cast is needed where long has 32 bits: without it the call would read eight bytes for an
    // argument of four.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text.get(), static_cast<jlong>(a));
}
