// Reading JNI method signatures.
#include "MethodSignature.h"

namespace platform {
namespace {

// Reads one field type starting at `i`; moves `i` past it. Int covers the narrower integer types.
std::optional<MethodSignature::Type> readType(std::string_view text, std::size_t& i) {
    using Type = MethodSignature::Type;
    if (i >= text.size()) return std::nullopt;
    // The code letter is consumed here, so in the 'L' case `i` already stands at the class name.
    char code = text[i++];
    switch (code) {
        case 'Z': return Type::Boolean;
        case 'B': case 'C': case 'S': case 'I': return Type::Int;
        case 'J': return Type::Long;
        case 'F': case 'D': return Type::Other;
        case 'L': {
            std::size_t end = text.find(';', i);
            // Refuses a class name with no closing ';' and the empty name "L;".
            if (end == std::string_view::npos || end == i) return std::nullopt;
            std::string_view name = text.substr(i, end - i);
            i = end + 1;
            return name == "java/lang/String" ? Type::String : Type::Object;
        }
        case '[': {
            // The element type is read by recursion, so "[[I" is consumed whole and counts as one
            // Other. "[V" fails because V is not a field type.
            if (!readType(text, i)) return std::nullopt;
            return Type::Other;
        }
        default: return std::nullopt;
    }
}

}  // namespace

// For "(Ljava/lang/String;I)V" the loop collects String and Int, then the V sets returnsVoid.
std::optional<MethodSignature> MethodSignature::parse(std::string_view text) {
    if (text.empty() || text.front() != '(') return std::nullopt;
    MethodSignature result;
    std::size_t i = 1;
    while (i < text.size() && text[i] != ')') {
        auto type = readType(text, i);
        if (!type) return std::nullopt;
        result.parameters.push_back(*type);
    }
    // The text ended before the closing ')'.
    if (i >= text.size()) return std::nullopt;
    ++i;
    // V is accepted here and not in readType(), so void can be a return type but not a parameter.
    if (i < text.size() && text[i] == 'V') {
        result.returnsVoid = true;
        ++i;
    } else if (!readType(text, i)) {
        return std::nullopt;
    }
    // Anything after the return type makes the signature malformed, as in "()VV".
    if (i != text.size()) return std::nullopt;
    return result;
}

}  // namespace platform
