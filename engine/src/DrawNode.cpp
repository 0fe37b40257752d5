// Drawing nodes.
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns shapes into coloured triangles, kept in one vertex list and one index list. The drawing
// methods append through addTriangle or addQuad until clear, and draw hands the renderer a
// transformed and faded copy, so the stored geometry can be drawn again each frame. Alongside, the
// node tracks whether anything in it is visible and whether its only shape is one filled upright
// rectangle, which getSingleRect reports.
constexpr float kLineWidth = 1.0f;

// Grows with the radius between 12 and 64: radius 4 gives 12, 20 gives 30 and 100 gives 64.
int circleSegments(float radius) { return std::clamp(static_cast<int>(radius * 1.5f), 12, 64); }

// Runs from p1 at t = 0 to p2 at t = 1, with p0 and p3 shaping the tangents. The weights add up to
// 1. Tension 1 makes s zero and leaves a straight line; tension 0 gives the Catmull-Rom curve.
Vec2 cardinalPoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    float t2 = t * t, t3 = t2 * t;
    float s = (1 - tension) / 2;
    float b1 = s * (-t3 + 2 * t2 - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

// Tests the outline against its bounding box: each corner must lie on the box's extremes and each
// edge may change only one coordinate. (0,0) (4,0) (4,2) (0,2) passes, while (0,0) (4,2) (4,0)
// (0,2) has the same corners but fails on its diagonal first edge. Comparisons are exact, and a
// zero width or height fails.
bool isAxisAlignedRect(const Vec2* v, int count, Rect& out) {
    if (count != 4) return false;
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    for (int i = 0; i < 4; ++i) {
        if ((v[i].x != minX && v[i].x != maxX) || (v[i].y != minY && v[i].y != maxY)) return false;
        const Vec2& next = v[(i + 1) % 4];
        if (v[i].x != next.x && v[i].y != next.y) return false;  // a diagonal edge
    }
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return out.size.width > 0 && out.size.height > 0;
}

}  // namespace

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    Color4B c4(color);
    // Alpha is tested after the conversion to bytes, so a colour that ends at 0 there counts as
    // invisible.
    m_anyVisible = m_anyVisible || c4.a > 0;
    int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({a, c4, {}});
    m_vertices.push_back({b, c4, {}});
    m_vertices.push_back({c, c4, {}});
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color) {
    // a-b-c-d around the outline; the two triangles share the a-c diagonal.
    Color4B c4(color);
    m_anyVisible = m_anyVisible || c4.a > 0;
    // Indices are absolute, so the base is taken before the appends: with 6 vertices stored, the
    // quad becomes 6 7 8 and 6 8 9.
    int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({a, c4, {}});
    m_vertices.push_back({b, c4, {}});
    m_vertices.push_back({c, c4, {}});
    m_vertices.push_back({d, c4, {}});
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    m_hasOtherShapes = true;
    int n = circleSegments(radius);
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        addTriangle(position, position + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    position + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    m_hasOtherShapes = true;
    Vec2 dir = (to - from).getNormalized();
    // Coinciding ends give no direction to build a quad on; the round ends alone make a dot.
    if (dir == Vec2::ZERO) {
        drawDot(from, radius, color);
        return;
    }
    Vec2 normal(-dir.y * radius, dir.x * radius);
    addQuad(from + normal, to + normal, to - normal, from - normal, color);
    // Round ends: half discs beyond each end point.
    int n = std::max(6, circleSegments(radius) / 2);
    // The angle of the normal, where the first half disc starts. For a segment pointing right it
    // is 90 degrees: the cap at from sweeps 90 to 270, over the left side, and the cap at to
    // sweeps 270 to 450, over the right.
    float base = std::atan2(normal.y, normal.x);
    for (int end = 0; end < 2; ++end) {
        const Vec2& centre = end == 0 ? from : to;
        float start = end == 0 ? base : base + kPi;
        for (int i = 0; i < n; ++i) {
            float a0 = start + kPi * static_cast<float>(i) / static_cast<float>(n);
            float a1 = start + kPi * static_cast<float>(i + 1) / static_cast<float>(n);
            addTriangle(centre, centre + Vec2(std::cos(a0), std::sin(a0)) * radius,
                        centre + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
        }
    }
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    m_hasOtherShapes = true;
    Vec2 dir = (destination - origin).getNormalized();
    // Unlike drawSegment, a line without length leaves no triangles.
    if (dir == Vec2::ZERO) return;
    Vec2 normal(-dir.y * kLineWidth / 2, dir.x * kLineWidth / 2);
    addQuad(origin + normal, destination + normal, destination - normal, origin - normal, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    // Going through drawPolygon without a border lets the shape count as a single rectangle; the
    // outline from drawRect does not, as it is made of lines.
    drawPolygon(corners, 4, color, 0, Color4F());
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) return;
    Rect rect;
    if (isAxisAlignedRect(vertices, count, rect)) {
        m_singleRect = rect;
    } else {
        m_hasOtherShapes = true;
    }
    // Counts fills only. A second polygon makes this 2 and getSingleRect refuses, whatever
    // m_singleRect holds; a border leaves the count alone, so a bordered rectangle is still
    // reported, by its fill.
    ++m_fillShapes;
    // A fan from the first vertex, suited to convex outlines: four vertices give 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
    if (borderWidth <= 0) return;
    float half = borderWidth / 2;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = vertices[i];
        const Vec2& b = vertices[(i + 1) % count];
        Vec2 dir = (b - a).getNormalized();
        if (dir == Vec2::ZERO) continue;
        Vec2 n(-dir.y * half, dir.x * half);
        // Each edge reaches half the border width past its ends, so that the corners are closed.
        Vec2 along = dir * half;
        addQuad(a - along + n, b + along + n, b + along - n, a - along - n, borderColor);
    }
}

void DrawNode::drawCardinalSpline(const std::vector<Vec2>& points, float tension, unsigned segments,
                                  const Color4F& color) {
    if (points.size() < 2 || segments == 0) return;
    auto last = static_cast<float>(points.size() - 1);
    auto at = [&](long i) {
        // Past either end the end point itself serves as the missing neighbour, so the first and
        // last spans have four points too.
        i = std::clamp<long>(i, 0, static_cast<long>(points.size()) - 1);
        return points[static_cast<std::size_t>(i)];
    };
    Vec2 previous = points.front();
    for (unsigned s = 1; s <= segments; ++s) {
        float t = static_cast<float>(s) / static_cast<float>(segments) * last;
        // segments covers the whole curve, not each span. With 3 points and 4 segments t takes
        // 0.5, 1, 1.5 and 2; at 2 the cap holds p at 1, so lt is 1 and the curve ends exactly on
        // the last point.
        long p = std::min(static_cast<long>(t), static_cast<long>(points.size()) - 2);
        float lt = t - static_cast<float>(p);
        Vec2 point = cardinalPoint(at(p - 1), at(p), at(p + 1), at(p + 2), tension, lt);
        drawLine(previous, point, color);
        previous = point;
    }
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_fillShapes = 0;
    m_hasOtherShapes = false;
    m_anyVisible = false;
    m_singleRect = Rect();
}

bool DrawNode::getSingleRect(Rect& rect) const {
    if (m_fillShapes != 1 || m_hasOtherShapes) return false;
    rect = m_singleRect;
    return true;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_vertices.empty()) return;
    uint8_t opacity = getDisplayedOpacity();
    // A stencil needs the covered area and not the colour, so invisible shapes are still drawn
    // into it.
    if ((opacity == 0 || !m_anyVisible) && !renderer.isDrawingStencil()) return;
    m_scratch.resize(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        RenderVertex v = m_vertices[i];
        v.position = transform.apply(v.position);
        // Alpha 200 at opacity 128 becomes 100. Only the copy fades; changing m_vertices would
        // fade it further with each frame.
        v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
        m_scratch[i] = v;
    }
    renderer.drawTriangles(m_scratch.data(), static_cast<int>(m_scratch.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()), nullptr);
}

}  // namespace engine
