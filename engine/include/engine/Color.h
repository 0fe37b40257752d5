// The three colour types: 8-bit RGB, 8-bit RGBA and float RGBA.
#pragma once

#include <cstdint>

namespace engine {

// Plain colour values in 8-bit and float form, with the conversions between them and a set of
// named constants. Going from three channels to four needs an alpha from the caller; going from
// bytes to floats divides by 255. The forward declaration lets Color4B name Color4F, which is
// defined after it.
struct Color4F;

struct Color3B {
    // The default is white here, whereas the two types with alpha default to all zeros, which is
    // transparent black.
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, because a constexpr object of a type cannot be defined while that type
    // is still incomplete.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    // Explicit, since squeezing floats into 8 bits loses precision and should be visible at the
    // call.
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4B WHITE, BLACK;
};

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Only the colour channels are scaled: 51 becomes 0.2, but pa is stored as given and so must
    // already be on the 0 to 1 scale.
    constexpr Color4F(const Color3B& c, float pa) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(pa) {}
    // Left implicit so that a Color4B can be passed where a Color4F is expected.
    constexpr Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // Exact float comparison: a byte of 128 converts to about 0.502 and does not equal 0.5.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4F WHITE, BLACK;
};

// These definitions are inline so that several source files can include the header without
// duplicate symbols.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};

}  // namespace engine
