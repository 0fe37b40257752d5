// Physics bodies: settings kept here and handed to the world's Box2D body while the body is in a world.
#include "engine/PhysicsBody.h"

#include "engine/Log.h"
#include "engine/PhysicsWorld.h"

namespace engine {

PhysicsBody* PhysicsBody::create() {
    auto* body = new PhysicsBody();
    body->autorelease();
    return body;
}

// A null shape gives a null body, which is how createPolygon and createEdgeSegment pass on points
// the shape refused.
PhysicsBody* PhysicsBody::withShape(PhysicsShape* shape) {
    if (!shape) return nullptr;
    PhysicsBody* body = create();
    body->addShape(shape);
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return withShape(PhysicsShape::createBox(size, material, offset));
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return withShape(PhysicsShape::createCircle(radius, material, offset));
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    return withShape(PhysicsShape::createPolygon(points, material, offset));
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material) {
    return withShape(PhysicsShape::createEdgeSegment(a, b, material));
}

PhysicsBody::~PhysicsBody() {
    // A shape retained elsewhere can outlive the body; clearing its back pointer leaves it free to
    // join another.
    for (auto& shape : m_shapes) shape->m_body = nullptr;
}

// Outside a world nothing is sent, because joining reads the stored fields. Inside one, updateBody
// also sends m_velocity, which each step refreshes for dynamic bodies, so changing a mask does not
// disturb the motion.
void PhysicsBody::settingsChanged() {
    if (m_world) m_world->updateBody(this);
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape) {
    if (!shape || shape->m_body) {
        ENGINE_CHECK(shape && !shape->m_body, "a shape needs to be free to join a body");
        return nullptr;
    }
    shape->m_body = this;
    m_shapes.emplace_back(shape);
    if (m_world && m_b2Body) {
        // Re-joining builds the Box2D body with every shape, the new one included.
        PhysicsWorld* world = m_world;
        // The world is held in a local because removeBody clears m_world. While contacts are being
        // delivered, both calls only queue the body, and it is rebuilt once afterwards.
        world->removeBody(this);
        world->addBody(this);
    }
    return shape;
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (m_dynamic == dynamic) return;
    m_dynamic = dynamic;
    // A body that is not dynamic follows its node, so it must start from rest if it becomes
    // dynamic again.
    if (!dynamic) m_velocity = Vec2::ZERO;
    settingsChanged();
}

void PhysicsBody::setGravityEnable(bool enable) {
    m_gravityEnabled = enable;
    settingsChanged();
}

void PhysicsBody::setRotationEnable(bool enable) {
    m_rotationEnabled = enable;
    settingsChanged();
}

void PhysicsBody::setCategoryBitmask(int bitmask) {
    m_categoryBitmask = bitmask;
    settingsChanged();
}

// Both directions must match for a response: category 1 with collision mask 2 meets category 2
// with mask 1.
void PhysicsBody::setCollisionBitmask(int bitmask) {
    m_collisionBitmask = bitmask;
    settingsChanged();
}

// One matching direction is enough to report a pair, even if it gets no response.
void PhysicsBody::setContactTestBitmask(int bitmask) {
    m_contactTestBitmask = bitmask;
    settingsChanged();
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    if (!m_dynamic) return;
    m_velocity = velocity;
    settingsChanged();
}

Vec2 PhysicsBody::getVelocity() const { return m_velocity; }

Vec2 PhysicsBody::getPosition() const { return m_position; }

// In degrees and with the opposite sign to Box2D's angle; refreshed when the body joins, after a
// step and on leaving.
float PhysicsBody::getRotation() const { return m_rotation; }

}  // namespace engine
