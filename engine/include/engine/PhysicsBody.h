// A physics body attached to one node: its shapes, its masks, and whether physics moves it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/PhysicsMaterial.h"
#include "engine/PhysicsShape.h"
#include "engine/Ref.h"

class b2Body;

namespace engine {

class Node;
class PhysicsWorld;

class PhysicsBody : public Ref {
public:
    // Every mask bit set: the default of all three masks.
    static constexpr int ALL_BITS = -1;

    // A body without shapes.
    static PhysicsBody* create();
    // A body with one shape, centred on the node (on its anchor point) plus `offset`.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT);
    ~PhysicsBody() override;

    // Adds a shape (retained; a shape belongs to one body). Returns it, or null when it has a body already.
    PhysicsShape* addShape(PhysicsShape* shape);
    const std::vector<RefPtr<PhysicsShape>>& getShapes() const { return m_shapes; }
    PhysicsShape* getFirstShape() const { return m_shapes.empty() ? nullptr : m_shapes.front().get(); }

    // The node it is attached to (not owned: the node owns the body), or null.
    Node* getNode() const { return m_node; }
    // The world it is in, or null: a body is in the world while its node runs in a scene with physics.
    PhysicsWorld* getWorld() const { return m_world; }

    // A dynamic body is moved by physics (velocity, gravity, responses) and moves its node; a body that is
    // not dynamic only follows its node. Default: dynamic.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return m_dynamic; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return m_gravityEnabled; }
    // Whether responses may turn the body; it always follows its node's rotation.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return m_rotationEnabled; }

    // 32-bit masks. A contact is reported when (category A & contact-test B) or (category B & contact-test A)
    // is non-zero; a response needs (category A & collision B) and (category B & collision A) as well.
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return m_categoryBitmask; }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return m_collisionBitmask; }
    void setContactTestBitmask(int bitmask);
    int getContactTestBitmask() const { return m_contactTestBitmask; }

    // Design units per second, in world space; only dynamic bodies keep a velocity.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Where physics has the body: its origin in world space and its rotation (degrees, clockwise), as of the
    // last step (or of joining the world).
    Vec2 getPosition() const;
    float getRotation() const;

private:
    friend class Node;
    friend class PhysicsWorld;

    PhysicsBody() = default;
    static PhysicsBody* withShape(PhysicsShape* shape);
    // Hands the settings to the world's Box2D body, if the body is in a world.
    void settingsChanged();

    std::vector<RefPtr<PhysicsShape>> m_shapes;
    Node* m_node = nullptr;
    PhysicsWorld* m_world = nullptr;
    bool m_dynamic = true;
    bool m_gravityEnabled = true;
    bool m_rotationEnabled = true;
    int m_categoryBitmask = ALL_BITS;
    int m_collisionBitmask = ALL_BITS;
    int m_contactTestBitmask = ALL_BITS;
    Vec2 m_velocity;
    Vec2 m_position;
    float m_rotation = 0;

    // Kept by the world while the body is in it. Not owned: Box2D's body.
    b2Body* m_b2Body = nullptr;
    // The node's world transform when the body last took it or gave it back, to notice the node moving.
    Vec2 m_syncedPosition;
    float m_syncedAngle = 0;
    bool m_leftWhileLocked = false;
    bool m_pendingChange = false;
};

}  // namespace engine
