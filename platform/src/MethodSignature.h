// Reading JNI method signatures such as "(Ljava/lang/String;I)V"; private to the stand-ins.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct MethodSignature {
    enum class Type { Boolean, Int, Long, String, Object, Other };
    std::vector<Type> parameters;
    bool returnsVoid = false;

    // Null when the text is not a well-formed method signature.
    static std::optional<MethodSignature> parse(std::string_view text);
};

}  // namespace platform
