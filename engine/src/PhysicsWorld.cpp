// The physics world on Box2D 2.4. Box2D works in metres, the engine in design units: kUnitsPerMeter converts.
// Every body is a Box2D dynamic body, because Box2D makes no contacts between two bodies that are not
// dynamic; a body that is not dynamic for the engine gets no gravity, a mass too large to be pushed, and is
// put back where its node is before every step. Filtering uses the engine's 32-bit masks (Box2D's own filter
// bits are 16-bit and stay at their defaults), and the handlers' answers switch the response of each pair on
// or off in PreSolve, every step, since Box2D re-enables every contact at each step.
#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerPhysicsContact.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsContact.h"
#include "engine/PhysicsShape.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// 100 design units to the metre keeps the game's sizes (tens to a thousand units) in Box2D's comfortable
// range and its speed limit (2 metres a step) far above anything a game moves at.
constexpr float kUnitsPerMeter = 100.0f;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Bodies that only follow their nodes: heavy enough that no response moves them noticeably.
constexpr float kFollowerMass = 1.0e6f;
constexpr float kFollowerInertia = 1.0e9f;

b2Vec2 toB2(const Vec2& v) { return {v.x / kUnitsPerMeter, v.y / kUnitsPerMeter}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x * kUnitsPerMeter, v.y * kUnitsPerMeter}; }

// Where a node puts its body: the anchor point in world space, and the angle of its world x axis
// (counter-clockwise radians, as Box2D counts).
struct Placement {
    Vec2 position;
    float angle = 0;
};

Placement placementOf(const Node* node) {
    AffineTransform t = node->getNodeToWorldTransform();
    return {t.apply(node->getAnchorPointInPoints()), std::atan2(t.b, t.a)};
}

// Moves a node so that its anchor point sits at `world` with its x axis at `angle`; the rotation only when
// the body turned, so that a node that physics did not turn keeps its own value exactly.
void placeNode(Node* node, const Vec2& world, float angle, bool turned) {
    Node* parent = node->getParent();
    Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
    if (node->isIgnoreAnchorPointForPosition()) local -= node->getAnchorPointInPoints();
    node->setPosition(local);
    if (turned) {
        float parentAngle = 0;
        if (parent) {
            AffineTransform pt = parent->getNodeToWorldTransform();
            parentAngle = std::atan2(pt.b, pt.a);
        }
        node->setRotation(radiansToDegrees(parentAngle - angle));
    }
}

bool notifies(const PhysicsBody* a, const PhysicsBody* b) {
    return (a->getCategoryBitmask() & b->getContactTestBitmask()) != 0 ||
           (b->getCategoryBitmask() & a->getContactTestBitmask()) != 0;
}

bool responds(const PhysicsBody* a, const PhysicsBody* b) {
    return (a->getCategoryBitmask() & b->getCollisionBitmask()) != 0 &&
           (b->getCategoryBitmask() & a->getCollisionBitmask()) != 0;
}

PhysicsShape* shapeOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer);
}

bool callable(const EventListener* l) { return l->isRegistered() && l->isEnabled() && !l->isPaused(); }

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    // A body's Box2D pose before the step, to tell whether physics moved or turned it.
    struct Pose {
        b2Vec2 position = b2Vec2_zero;
        float angle = 0;
    };

    struct Queued {
        PhysicsContact::EventCode code = PhysicsContact::EventCode::NONE;
        RefPtr<PhysicsContact> contact;
    };

    PhysicsWorld* owner = nullptr;
    b2World world{b2Vec2_zero};
    // The bodies in the world, in joining order (each retained while it is in).
    std::vector<RefPtr<PhysicsBody>> bodies;
    // Bodies that joined or left while the world was locked; Box2D hears of it after the delivery.
    std::vector<RefPtr<PhysicsBody>> pending;
    // Every touching pair Box2D reported, by its Box2D contact.
    std::unordered_map<b2Contact*, RefPtr<PhysicsContact>> contacts;
    std::vector<Queued> queue;
    bool locked = false;
    // Empty between steps: a step takes them for its copy of the bodies and their poses and gives them
    // back, so a steady step allocates nothing (a step inside a step makes its own).
    std::vector<RefPtr<PhysicsBody>> snapshotKept;
    std::vector<Pose> posesKept;

    explicit Impl(PhysicsWorld* w) : owner(w) {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    // --- Box2D callbacks (inside Step or DestroyBody: they only record) ---

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const PhysicsBody* a = shapeOf(fixtureA)->getBody();
        const PhysicsBody* b = shapeOf(fixtureB)->getBody();
        if (a == b) return false;
        return notifies(a, b) || responds(a, b);
    }

    void BeginContact(b2Contact* c) override {
        PhysicsShape* shapeA = shapeOf(c->GetFixtureA());
        PhysicsShape* shapeB = shapeOf(c->GetFixtureB());
        RefPtr<PhysicsContact> contact(new PhysicsContact());
        contact->release();
        contact->m_shapeA = shapeA;
        contact->m_shapeB = shapeB;
        contact->m_bodyA = shapeA->getBody();
        contact->m_bodyB = shapeB->getBody();
        contact->m_nodeA = shapeA->getBody()->getNode();
        contact->m_nodeB = shapeB->getBody()->getNode();
        contact->m_notify = notifies(contact->m_bodyA.get(), contact->m_bodyB.get());
        // A reported pair waits for the begin's answer: no response in the step it begins.
        contact->m_accepted = !contact->m_notify;
        contacts[c] = contact;
        if (contact->m_notify) queue.push_back({PhysicsContact::EventCode::BEGIN, contact});
    }

    void EndContact(b2Contact* c) override {
        auto it = contacts.find(c);
        if (it == contacts.end()) return;
        RefPtr<PhysicsContact> contact = std::move(it->second);
        contacts.erase(it);
        if (contact->m_reported) queue.push_back({PhysicsContact::EventCode::SEPARATE, contact});
    }

    void PreSolve(b2Contact* c, const b2Manifold*) override {
        auto it = contacts.find(c);
        if (it == contacts.end()) {
            c->SetEnabled(false);
            return;
        }
        PhysicsContact* contact = it->second.get();
        bool respond = contact->m_accepted && responds(contact->getBodyA(), contact->getBodyB());
        c->SetEnabled(respond);
        if (respond && contact->m_notify && contact->m_reported) {
            queue.push_back({PhysicsContact::EventCode::PRESOLVE, it->second});
        }
    }

    void PostSolve(b2Contact* c, const b2ContactImpulse*) override {
        auto it = contacts.find(c);
        if (it == contacts.end()) return;
        if (it->second->m_notify && it->second->m_reported) {
            queue.push_back({PhysicsContact::EventCode::POSTSOLVE, it->second});
        }
    }

    // --- bodies ---

    float gravityScaleOf(const PhysicsBody* body) const {
        return body->isDynamic() && body->isGravityEnabled() ? 1.0f : 0.0f;
    }

    void createFixture(b2Body* b, PhysicsShape* shape) {
        b2FixtureDef def;
        // Mass comes from applyMass; a density here would make Box2D recompute it at every fixture.
        def.density = 0;
        def.friction = shape->getMaterial().friction;
        def.restitution = shape->getMaterial().restitution;
        def.userData.pointer = reinterpret_cast<uintptr_t>(shape);
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        const Vec2& offset = shape->getOffset();
        switch (shape->getType()) {
            case PhysicsShape::Type::BOX: {
                const Size& size = shape->getSize();
                polygon.SetAsBox(size.width / 2 / kUnitsPerMeter, size.height / 2 / kUnitsPerMeter, toB2(offset), 0);
                def.shape = &polygon;
                break;
            }
            case PhysicsShape::Type::POLYGON: {
                b2Vec2 points[b2_maxPolygonVertices];
                int32 count = 0;
                for (const Vec2& p : shape->getPoints()) points[count++] = toB2(p);
                polygon.Set(points, count);
                def.shape = &polygon;
                break;
            }
            case PhysicsShape::Type::CIRCLE:
                circle.m_radius = shape->getRadius() / kUnitsPerMeter;
                circle.m_p = toB2(offset);
                def.shape = &circle;
                break;
            case PhysicsShape::Type::EDGE_SEGMENT:
                edge.SetTwoSided(toB2(shape->getPoints()[0]), toB2(shape->getPoints()[1]));
                def.shape = &edge;
                break;
        }
        // No skin: shapes touch when they really meet, edges included, like the engine's rectangles.
        polygon.m_radius = 0;
        edge.m_radius = 0;
        shape->m_fixture = b->CreateFixture(&def);
    }

    // Mass from the shapes' densities, computed here so that a degenerate inertia (Box2D asserts on it)
    // becomes "does not turn" instead.
    void applyMass(PhysicsBody* body) {
        b2Body* b = body->m_b2Body;
        b2MassData data;
        if (!body->isDynamic()) {
            data.mass = kFollowerMass;
            data.center = b2Vec2_zero;
            data.I = kFollowerInertia;
            b->SetMassData(&data);
            return;
        }
        double mass = 0, cx = 0, cy = 0, inertia = 0;
        for (const auto& shape : body->getShapes()) {
            float density = shape->getMaterial().density;
            if (!shape->m_fixture || !(density > 0)) continue;
            b2MassData part;
            shape->m_fixture->GetShape()->ComputeMass(&part, density);
            mass += part.mass;
            cx += part.mass * part.center.x;
            cy += part.mass * part.center.y;
            inertia += part.I;
        }
        if (!(mass > 0)) {
            data.mass = 1;
            data.center = b2Vec2_zero;
            data.I = 0;
        } else {
            data.mass = static_cast<float>(mass);
            data.center = b2Vec2(static_cast<float>(cx / mass), static_cast<float>(cy / mass));
            data.I = static_cast<float>(inertia);
            // The same sum Box2D does, in the same precision.
            float central = data.I - data.mass * b2Dot(data.center, data.center);
            if (!(central > 1.0e-6f * data.I)) data.I = 0;
        }
        if (!body->isRotationEnabled()) data.I = 0;
        b->SetMassData(&data);
    }

    void createB2(PhysicsBody* body) {
        Placement p = placementOf(body->getNode());
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toB2(p.position);
        def.angle = p.angle;
        def.allowSleep = false;
        def.awake = true;
        def.fixedRotation = !body->isRotationEnabled();
        def.gravityScale = gravityScaleOf(body);
        def.linearVelocity = body->isDynamic() ? toB2(body->m_velocity) : b2Vec2_zero;
        def.userData.pointer = reinterpret_cast<uintptr_t>(body);
        b2Body* b = world.CreateBody(&def);
        body->m_b2Body = b;
        for (const auto& shape : body->getShapes()) createFixture(b, shape.get());
        applyMass(body);
        body->m_syncedPosition = p.position;
        body->m_syncedAngle = p.angle;
        body->m_position = p.position;
        body->m_rotation = -radiansToDegrees(p.angle);
    }

    void destroyB2(PhysicsBody* body) {
        b2Body* b = body->m_b2Body;
        if (!b) return;
        if (body->isDynamic()) body->m_velocity = fromB2(b->GetLinearVelocity());
        body->m_position = fromB2(b->GetPosition());
        body->m_rotation = -radiansToDegrees(b->GetAngle());
        for (const auto& shape : body->getShapes()) shape->m_fixture = nullptr;
        body->m_b2Body = nullptr;
        // Ends the body's contacts: the reported ones are delivered as separations after the next step.
        world.DestroyBody(b);
    }

    void markPending(PhysicsBody* body) {
        if (body->m_pendingChange) return;
        body->m_pendingChange = true;
        pending.emplace_back(body);
    }

    void applyPending() {
        std::vector<RefPtr<PhysicsBody>> work;
        work.swap(pending);
        for (auto& body : work) {
            body->m_pendingChange = false;
            if (body->m_leftWhileLocked) {
                body->m_leftWhileLocked = false;
                destroyB2(body.get());
            }
            if (body->getWorld() == owner && !body->m_b2Body && body->getNode()) createB2(body.get());
        }
    }

    // --- the frame ---

    void takeNodePlacements() {
        for (auto& body : bodies) {
            b2Body* b = body->m_b2Body;
            if (!b || !body->getNode()) continue;
            Placement p = placementOf(body->getNode());
            b2Vec2 target = toB2(p.position);
            if (body->isDynamic()) {
                // A dynamic body keeps where physics put it unless the node was moved since.
                if (p.position != body->m_syncedPosition || p.angle != body->m_syncedAngle) {
                    b->SetTransform(target, p.angle);
                }
            } else {
                const b2Vec2& at = b->GetPosition();
                if (at.x != target.x || at.y != target.y || b->GetAngle() != p.angle) b->SetTransform(target, p.angle);
                b->SetLinearVelocity(b2Vec2_zero);
                b->SetAngularVelocity(0);
            }
            body->m_syncedPosition = p.position;
            body->m_syncedAngle = p.angle;
        }
    }

    void giveBackMotion(const std::vector<RefPtr<PhysicsBody>>& snapshot, const std::vector<Pose>& before) {
        for (std::size_t i = 0; i < snapshot.size(); ++i) {
            PhysicsBody* body = snapshot[i].get();
            b2Body* b = body->m_b2Body;
            if (!b || body->getWorld() != owner) continue;
            body->m_position = fromB2(b->GetPosition());
            body->m_rotation = -radiansToDegrees(b->GetAngle());
            if (!body->isDynamic()) continue;
            body->m_velocity = fromB2(b->GetLinearVelocity());
            Node* node = body->getNode();
            const b2Vec2& at = b->GetPosition();
            bool moved = at.x != before[i].position.x || at.y != before[i].position.y;
            bool turned = b->GetAngle() != before[i].angle;
            if (!node || (!moved && !turned)) continue;
            placeNode(node, body->m_position, b->GetAngle(), turned);
            Placement p = placementOf(node);
            body->m_syncedPosition = p.position;
            body->m_syncedAngle = p.angle;
        }
    }

    void dispatch() {
        if (queue.empty()) return;
        std::vector<Queued> events;
        events.swap(queue);
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        std::vector<RefPtr<EventListener>> listeners;
        if (dispatcher->isEnabled()) {
            for (EventListener* l : dispatcher->listenersInOrder(EventListenerPhysicsContact::LISTENER_ID)) {
                listeners.emplace_back(l);
            }
        }
        for (Queued& e : events) {
            PhysicsContact* contact = e.contact.get();
            bool separate = e.code == PhysicsContact::EventCode::SEPARATE;
            // A body that left during this delivery gets nothing more from it; its separations still come.
            if (!separate && (contact->getBodyA()->getWorld() != owner || contact->getBodyB()->getWorld() != owner)) {
                continue;
            }
            if (e.code == PhysicsContact::EventCode::BEGIN) contact->m_reported = true;
            contact->m_eventCode = e.code;
            bool answer = true;
            for (auto& l : listeners) {
                if (!callable(l.get())) continue;
                auto* listener = static_cast<EventListenerPhysicsContact*>(l.get());
                RefPtr<Node> keepNode(listener->getAssociatedNode());
                contact->setCurrentTarget(listener->getAssociatedNode());
                switch (e.code) {
                    case PhysicsContact::EventCode::BEGIN:
                        if (listener->onContactBegin && !listener->onContactBegin(*contact)) answer = false;
                        break;
                    case PhysicsContact::EventCode::PRESOLVE:
                        if (listener->onContactPreSolve && !listener->onContactPreSolve(*contact)) answer = false;
                        break;
                    case PhysicsContact::EventCode::POSTSOLVE:
                        if (listener->onContactPostSolve) listener->onContactPostSolve(*contact);
                        break;
                    case PhysicsContact::EventCode::SEPARATE:
                        if (listener->onContactSeparate) listener->onContactSeparate(*contact);
                        break;
                    case PhysicsContact::EventCode::NONE: break;
                }
            }
            contact->setCurrentTarget(nullptr);
            if (e.code == PhysicsContact::EventCode::BEGIN || e.code == PhysicsContact::EventCode::PRESOLVE) {
                contact->m_accepted = answer;
            }
        }
    }

    void detachAll() {
        auto detach = [](PhysicsBody* body) {
            for (const auto& shape : body->getShapes()) shape->m_fixture = nullptr;
            body->m_b2Body = nullptr;
            body->m_world = nullptr;
            body->m_leftWhileLocked = false;
            body->m_pendingChange = false;
        };
        for (auto& body : bodies) detach(body.get());
        for (auto& body : pending) detach(body.get());
        world.SetContactListener(nullptr);
        for (b2Body* b = world.GetBodyList(); b;) {
            b2Body* next = b->GetNext();
            world.DestroyBody(b);
            b = next;
        }
        world.SetContactListener(this);
        bodies.clear();
        pending.clear();
        contacts.clear();
        queue.clear();
    }
};

PhysicsWorld::PhysicsWorld(Scene* scene) : m_scene(scene), m_impl(std::make_unique<Impl>(this)) {
    m_impl->world.SetGravity(toB2(m_gravity));
}

PhysicsWorld::~PhysicsWorld() { m_impl->detachAll(); }

PhysicsWorld* PhysicsWorld::construct(Scene* scene) { return new PhysicsWorld(scene); }

void PhysicsWorld::setGravity(const Vec2& gravity) {
    m_gravity = gravity;
    m_impl->world.SetGravity(toB2(gravity));
}

std::vector<PhysicsBody*> PhysicsWorld::getAllBodies() const {
    std::vector<PhysicsBody*> out;
    out.reserve(m_impl->bodies.size());
    for (const auto& body : m_impl->bodies) out.push_back(body.get());
    return out;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->m_world == this) return;
    if (body->m_world) {
        ENGINE_CHECK(!body->m_world, "the body is in another world");
        return;
    }
    if (!body->getNode()) return;
    body->m_world = this;
    m_impl->bodies.emplace_back(body);
    if (m_impl->locked || body->m_b2Body) {
        m_impl->markPending(body);
    } else {
        m_impl->createB2(body);
    }
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->m_world != this) return;
    RefPtr<PhysicsBody> alive(body);
    body->m_world = nullptr;
    std::erase_if(m_impl->bodies, [body](const RefPtr<PhysicsBody>& b) { return b.get() == body; });
    if (m_impl->locked) {
        body->m_leftWhileLocked = true;
        m_impl->markPending(body);
    } else {
        m_impl->destroyB2(body);
    }
}

void PhysicsWorld::updateBody(PhysicsBody* body) {
    b2Body* b = body->m_b2Body;
    if (!b) return;
    b->SetGravityScale(m_impl->gravityScaleOf(body));
    if (b->IsFixedRotation() == body->isRotationEnabled()) b->SetFixedRotation(!body->isRotationEnabled());
    m_impl->applyMass(body);
    if (body->isDynamic()) {
        b->SetLinearVelocity(toB2(body->m_velocity));
    } else {
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
    }
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::removeAllBodies() { m_impl->detachAll(); }

void PhysicsWorld::dropPendingEvents() { m_impl->queue.clear(); }

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) dt = 0;
    RefPtr<PhysicsWorld> alive(this);
    Impl& impl = *m_impl;
    impl.takeNodePlacements();
    std::vector<RefPtr<PhysicsBody>> snapshot = std::move(impl.snapshotKept);
    snapshot.assign(impl.bodies.begin(), impl.bodies.end());
    std::vector<Impl::Pose> before = std::move(impl.posesKept);
    before.clear();
    before.reserve(snapshot.size());
    for (auto& body : snapshot) {
        b2Body* b = body->m_b2Body;
        before.push_back(b ? Impl::Pose{b->GetPosition(), b->GetAngle()} : Impl::Pose{});
    }
    impl.world.Step(dt, kVelocityIterations, kPositionIterations);
    // Node setters are virtual and handlers may add or remove anything: Box2D is told after the delivery.
    impl.locked = true;
    impl.giveBackMotion(snapshot, before);
    impl.dispatch();
    impl.locked = false;
    impl.applyPending();
    snapshot.clear();
    impl.snapshotKept = std::move(snapshot);
    impl.posesKept = std::move(before);
}

}  // namespace engine
