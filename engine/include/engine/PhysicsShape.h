// One shape of a physics body: a box, a circle, a convex polygon or an edge segment, placed in the body's frame.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/PhysicsMaterial.h"
#include "engine/Ref.h"

class b2Fixture;

namespace engine {

class PhysicsBody;

class PhysicsShape : public Ref {
public:
    enum class Type { BOX, CIRCLE, POLYGON, EDGE_SEGMENT };

    // A box of `size` centred on `offset` (in the body's frame, design units). Sides below kMinimumExtent are
    // raised to it, with a log line: the solver cannot work with shapes of no area.
    static PhysicsShape* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                   const Vec2& offset = Vec2::ZERO);
    static PhysicsShape* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    // The convex hull of 3 to 8 points; null (with a log line) when they enclose no area.
    static PhysicsShape* createPolygon(const std::vector<Vec2>& points,
                                       const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::ZERO);
    // A two-sided segment; it touches circles and polygons, not other edges. Null when a and b coincide.
    static PhysicsShape* createEdgeSegment(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT);

    static constexpr float kMinimumExtent = 0.1f;

    Type getType() const { return m_type; }
    // The body this shape belongs to (not owned: the body owns its shapes), or null.
    PhysicsBody* getBody() const { return m_body; }
    const PhysicsMaterial& getMaterial() const { return m_material; }
    const Vec2& getOffset() const { return m_offset; }
    // Box: its size. Circle: its radius. Polygon and edge: the points in the body's frame, offset included.
    const Size& getSize() const { return m_size; }
    float getRadius() const { return m_radius; }
    const std::vector<Vec2>& getPoints() const { return m_points; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    PhysicsShape() = default;
    static PhysicsShape* make(Type type, const PhysicsMaterial& material, const Vec2& offset);

    Type m_type = Type::BOX;
    PhysicsMaterial m_material;
    Vec2 m_offset;
    Size m_size;
    float m_radius = 0;
    std::vector<Vec2> m_points;
    PhysicsBody* m_body = nullptr;
    // Not owned: Box2D's fixture while the body is in a world.
    b2Fixture* m_fixture = nullptr;
};

}  // namespace engine
