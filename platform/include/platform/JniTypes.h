// The JNI value and reference types the game's Java bridge and its native entry points are written against.
#pragma once

#include <cstdint>
#include <string>

using jint = std::int32_t;
using jlong = std::int64_t;
using jboolean = std::uint8_t;
using jsize = jint;

inline constexpr jboolean JNI_FALSE = 0;
inline constexpr jboolean JNI_TRUE = 1;
inline constexpr jint JNI_OK = 0;
inline constexpr jint JNI_ERR = -1;
inline constexpr jint JNI_EDETACHED = -2;
inline constexpr jint JNI_VERSION_1_4 = 0x00010004;
inline constexpr jint JNI_VERSION_1_6 = 0x00010006;

namespace platform {

// A Java object as native code sees it: an opaque reference.
class JavaObject {
public:
    virtual ~JavaObject() = default;

protected:
    JavaObject() = default;
};

// A class reference; the VM keeps one per class name for the whole process.
class JavaClass : public JavaObject {
public:
    explicit JavaClass(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// A java.lang.String: UTF-16 code units, as Java keeps them.
class JavaString : public JavaObject {
public:
    explicit JavaString(std::u16string units) : m_units(std::move(units)) {}
    const std::u16string& units() const { return m_units; }

private:
    std::u16string m_units;
};

// A resolved static method: the class, the name and the signature it was looked up with.
struct JavaMethodRef {
    std::string className;
    std::string name;
    std::string signature;
};

}  // namespace platform

using jobject = platform::JavaObject*;
using jclass = platform::JavaClass*;
using jstring = platform::JavaString*;
using jmethodID = platform::JavaMethodRef*;

class JNIEnv;
class JavaVM;
