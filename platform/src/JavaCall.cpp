// Text forms of Java calls and their arguments.
#include "platform/JavaCall.h"

#include <ostream>

#include "MethodSignature.h"

namespace platform {

std::string javaValueText(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(jint i) const { return std::to_string(i); }
        std::string operator()(jlong l) const { return std::to_string(l); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

std::string describe(const JavaCall& call) {
    std::string line = call.cls + "." + call.method + " " + call.signature;
    // Strings are told apart from numbers by the signature, so they can be quoted here.
    std::vector<MethodSignature::Type> types;
    if (auto parsed = MethodSignature::parse(call.signature)) types = parsed->parameters;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        line += i == 0 ? " " : ", ";
        bool quote = i < types.size() && types[i] == MethodSignature::Type::String && call.args[i] != "null";
        line += quote ? "\"" + call.args[i] + "\"" : call.args[i];
    }
    return line;
}

std::ostream& operator<<(std::ostream& out, const JavaCall& call) { return out << describe(call); }

}  // namespace platform
