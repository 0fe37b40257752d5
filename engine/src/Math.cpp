// Geometry helpers that are not inline.
#include <algorithm>

#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {

// Holds the geometry and colour conversions that need more than a line: rotation about a pivot,
// bounding rectangles, and affine inversion and composition. Each works on values and returns a
// new one.
Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    float cs = std::cos(radians), sn = std::sin(radians);
    Vec2 d = *this - pivot;
    return pivot + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// A rotated rectangle is no longer axis-aligned, so the result is the box around its four
// transformed corners and can be larger than the shape itself.
Rect AffineTransform::applyRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity is
    // returned instead.
    if (det == 0) return IDENTITY;
    float inv = 1.0f / det;
    // For scale 2 and tx 10, det is 4, the new scale is 0.25 * 2 = 0.5 and the new tx is 0.25 * (0
    // - 20) = -5, which undoes x * 2 + 10.
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    // this ∘ f: first f, then this.
    return {a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d,
            a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

// Clamping comes before the cast because an out-of-range float has no defined byte value. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
Color4B::Color4B(const Color4F& c)
    : r(static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f)),
      g(static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f)),
      b(static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f)),
      a(static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f)) {}

}  // namespace engine
