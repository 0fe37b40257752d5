// Vectors, sizes, rectangles and affine transforms in the design space (y up, origin bottom-left).
#pragma once

#include <cmath>

namespace engine {

// Small value types for 2D geometry that own nothing and share no state. A Vec2 is a point or
// direction, a Size an extent, a Rect joins one of each, and an AffineTransform carries all three
// between coordinate spaces, as Node does between itself, its parent and the world. Angles are in
// radians unless a conversion below is used.
constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float d) { return d * kPi / 180.0f; }
// Vec2::getAngle grows counterclockwise with y up, while Node::setRotation is clockwise, so going
// from one to the other also flips the sign: (0, 1) has angle pi/2, which is 90 here and -90 as a
// node rotation.
inline float radiansToDegrees(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison without tolerance, so points reached by different arithmetic may compare
    // unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root when only comparing: a distance below 5 is a squared length below 25.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counterclockwise of this vector, 0 when they are parallel: (1, 0) with
    // (0, 1) gives 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, atan2(y, x); 0 for the zero vector.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const {
        float l = length();
        // The zero vector has no direction and stays zero, where dividing would give NaN; (3, 4)
        // becomes (0.6, 0.8).
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const;

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Defined outside the struct because Vec2 is incomplete within its own body; inline lets every
// including source share one definition.
inline constexpr Vec2 Vec2::ZERO{0, 0};
// Anchors are fractions of the content size: on a 200 by 100 node this one is the point (100, 50).
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Closed intervals: a point on the edge is inside.
    constexpr bool containsPoint(const Vec2& p) const {
        // A negative width or height puts the maximum below the minimum, so such a rectangle
        // contains no point.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch along an edge or a corner intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        // Rules out the four ways to be apart; the strict comparisons let x ranges 0 to 10 and 10
        // to 20 meet.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since an extent has no position. Results can be negative: a quarter
    // turn (a 0, b 1, c -1, d 0) takes 10 by 20 to -20 by 10.
    Size applySize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    Rect applyRect(const Rect& r) const;
    // An inverse exists only while a*d - b*c is not 0, so a scale of 0 on either axis has none.
    AffineTransform invert() const;
    // The transform that applies `first`, then `this`.
    AffineTransform operator*(const AffineTransform& first) const;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Scales about the origin, so order matters: translation(10, 0) * scale(2, 2) takes (3, 0) to
    // (16, 0), the reverse product to (26, 0).
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
