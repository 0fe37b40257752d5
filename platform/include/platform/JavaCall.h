// One call of a static Java method as the Java side received it, and the argument values it carries.
#pragma once

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "platform/JniTypes.h"

namespace platform {

// An argument as the Java method receives it: null, a boolean, an int, a long or a string (as UTF-8).
using JavaValue = std::variant<std::nullptr_t, bool, jint, jlong, std::string>;

// Decimal numbers, "true"/"false", the text itself, or "null".
std::string javaValueText(const JavaValue& value);

struct JavaCall {
    std::string cls;
    std::string method;
    std::string signature;
    std::vector<std::string> args;  // as text, see javaValueText

    bool operator==(const JavaCall&) const = default;
};

// One line: class.method signature followed by the arguments, strings quoted.
std::string describe(const JavaCall& call);
std::ostream& operator<<(std::ostream& out, const JavaCall& call);

}  // namespace platform
