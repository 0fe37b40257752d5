// Physics shapes: checked on creation so that Box2D never sees a shape without area.
#include "engine/PhysicsShape.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

// Points closer than this count as one (Box2D welds closer points itself, at a quarter of it).
constexpr float kWeldDistance = 0.5f;
// Must not exceed b2_maxPolygonVertices, the size of the array the world copies the points into.
constexpr std::size_t kMaxPolygonPoints = 8;

float raised(float extent, const char* what) {
    // NaN fails this comparison too and is replaced by the minimum.
    if (extent >= PhysicsShape::kMinimumExtent) return extent;
    log("physics shape: %s %g is too small, using %g", what, static_cast<double>(extent),
        static_cast<double>(PhysicsShape::kMinimumExtent));
    return PhysicsShape::kMinimumExtent;
}

// Counter-clockwise convex hull without collinear points (monotone chain).
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    // The chain needs the points ordered by x, then y.
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Vec2> unique;
    for (const Vec2& p : points) {
        // Compares with kept points only: of x = 0, 0.3 and 0.6 on one line, 0.3 is dropped and
        // 0.6 stays.
        bool near = std::any_of(unique.begin(), unique.end(), [&](const Vec2& q) { return p.distance(q) < kWeldDistance; });
        if (!near) unique.push_back(p);
    }
    // Also keeps size() - 1 below from wrapping on an empty list.
    if (unique.size() < 3) return unique;
    std::vector<Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    // Positive for a left turn; the loops pop on zero as well, which removes collinear points.
    auto turn = [](const Vec2& o, const Vec2& a, const Vec2& b) { return (a - o).cross(b - o); };
    for (const Vec2& p : unique) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Starts at the last but one point, as the last already ends the lower chain; the bound
    // `lower` stops this pass from popping that chain.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i > 0; --i) {
        const Vec2& p = unique[i - 1];
        while (k >= lower && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper pass ends on the starting point again, so drop the repeat. Three collinear points
    // leave two here, which createPolygon refuses.
    hull.resize(k - 1);
    return hull;
}

// Shoelace sum, positive for counter-clockwise corners: a 2 by 2 square with a corner at the
// origin sums to 8 and gives 4.
float area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += polygon[i].cross(polygon[(i + 1) % polygon.size()]);
    return twice / 2;
}

}  // namespace

PhysicsShape* PhysicsShape::make(Type type, const PhysicsMaterial& material, const Vec2& offset) {
    auto* shape = new PhysicsShape();
    shape->m_type = type;
    shape->m_material = material;
    shape->m_offset = offset;
    shape->autorelease();
    return shape;
}

PhysicsShape* PhysicsShape::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsShape* shape = make(Type::BOX, material, offset);
    shape->m_size = Size(raised(size.width, "box width"), raised(size.height, "box height"));
    return shape;
}

PhysicsShape* PhysicsShape::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsShape* shape = make(Type::CIRCLE, material, offset);
    shape->m_radius = raised(radius, "circle radius");
    return shape;
}

PhysicsShape* PhysicsShape::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                          const Vec2& offset) {
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    // The offset goes into the points themselves, so the world must not add getOffset() again for
    // polygons.
    for (const Vec2& p : points) moved.push_back(p + offset);
    std::vector<Vec2> hull = convexHull(moved);
    float minimumArea = kMinimumExtent * kMinimumExtent;
    // Corners are counted after the hull, so many input points can still pass. The negated
    // comparison also refuses a NaN area.
    if (hull.size() < 3 || hull.size() > kMaxPolygonPoints || !(area(hull) >= minimumArea)) {
        log("physics shape: a polygon of %zu points needs 3 to %zu corners around some area", points.size(),
            kMaxPolygonPoints);
        return nullptr;
    }
    PhysicsShape* shape = make(Type::POLYGON, material, offset);
    shape->m_points = std::move(hull);
    return shape;
}

PhysicsShape* PhysicsShape::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material) {
    // Written as a negation so that NaN coordinates are refused as well.
    if (!(a.distance(b) >= kMinimumExtent)) {
        log("physics shape: an edge segment needs two distinct ends");
        return nullptr;
    }
    PhysicsShape* shape = make(Type::EDGE_SEGMENT, material, Vec2::ZERO);
    shape->m_points = {a, b};
    return shape;
}

}  // namespace engine
