// UTF-8 and UTF-16 conversions for Java strings; private to the stand-ins.
#pragma once

#include <string>
#include <string_view>

namespace platform::utf {

// Malformed bytes become U+FFFD; three-byte surrogates (Java's modified UTF-8) are kept as they are.
std::u16string toUtf16(std::string_view utf8);
// Standard UTF-8 (pairs become four bytes); U+0000 and lone surrogates are written as Java writes them
// (C0 80, three-byte surrogates) so that no text is cut or lost.
std::string toUtf8(std::u16string_view utf16);

}  // namespace platform::utf
