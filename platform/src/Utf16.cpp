// UTF-8 and UTF-16 conversions for Java strings.
#include "Utf16.h"

#include <cstdint>

#include "engine/Utf8.h"

namespace platform::utf {
namespace {

// Converts between UTF-8 and the UTF-16 units that Java strings hold. toUtf16() decodes one
// sequence at a time and puts this character in place of bytes it cannot decode; toUtf8() joins
// surrogate pairs and writes through appendJavaUtf8(). Both agree on C0 80 for U+0000, so a zero
// character survives the round trip.
constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Java writes U+0000 as the overlong pair C0 80, so that the text never holds a zero byte.
void appendJavaUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0) {
        out += "\xC0\x80";
    } else {
        engine::appendUtf8(out, cp);
    }
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a sequence gives at most as many units as it has bytes.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // `minimum` is the smallest code point that needs this length; a smaller result is an
            // overlong form. C1 81 decodes to 0x41, below 0x80, and is refused.
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from F8 up.
            out += kReplacement;
            ++i;
            continue;
        }
        if (i + length > utf8.size()) {
            out += kReplacement;
            // Only one byte is skipped, so decoding resumes at the next byte and valid text after
            // a broken sequence is kept.
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k < length; ++k) {
            auto byte = static_cast<unsigned char>(utf8[i + k]);
            if (!isContinuation(byte)) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (byte & 0x3F);
        }
        // Java writes U+0000 as the overlong pair C0 80; every other overlong form is malformed.
        bool javaNull = length == 2 && cp == 0;
        if (!ok || (cp < minimum && !javaNull) || cp > 0x10FFFF) {
            out += kReplacement;
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits the code point into a surrogate pair. F0 9F 98 80 is 0x1F600; less 0x10000
            // that is 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t unit = utf16[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Advancing `i` consumes the low surrogate, so the loop does not write it a second
            // time.
            std::uint32_t low = utf16[++i];
            appendJavaUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            appendJavaUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace platform::utf
