// The Java classes behind the VM: what native code can look up and call. The recording side serves the
// tests, the desktop side the host.
#pragma once

#include <string>
#include <vector>

#include "platform/JavaCall.h"

namespace platform {

class JavaSide {
public:
    virtual ~JavaSide() = default;

    virtual bool hasClass(const std::string& className) const = 0;
    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) const = 0;
    // A static void method; the VM has already matched the arguments to the signature. May be called on
    // any thread that has a JNI environment.
    virtual void callStaticVoid(const std::string& className, const std::string& method,
                                const std::string& signature, const std::vector<JavaValue>& args) = 0;
};

}  // namespace platform
