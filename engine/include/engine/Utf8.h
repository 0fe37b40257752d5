// Writing Unicode code points as UTF-8.
#pragma once

#include <string>

namespace engine {

// One to four bytes; a code point beyond U+10FFFF is written as if it were in range, so callers check first.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
