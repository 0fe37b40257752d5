// A touching pair of shapes as the contact listeners see it: the shapes, their bodies and their nodes.
#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class PhysicsBody;
class PhysicsShape;

class PhysicsContact : public Event {
public:
    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    ~PhysicsContact() override;

    PhysicsShape* getShapeA() const { return m_shapeA.get(); }
    PhysicsShape* getShapeB() const { return m_shapeB.get(); }
    PhysicsBody* getBodyA() const { return m_bodyA.get(); }
    PhysicsBody* getBodyB() const { return m_bodyB.get(); }
    // The nodes the bodies were attached to when the shapes began to touch; the contact keeps them alive
    // until its separation has been delivered, even when they leave the scene first.
    Node* getNodeA() const { return m_nodeA.get(); }
    Node* getNodeB() const { return m_nodeB.get(); }
    EventCode getEventCode() const { return m_eventCode; }

private:
    friend class PhysicsWorld;

    PhysicsContact();

    RefPtr<PhysicsShape> m_shapeA;
    RefPtr<PhysicsShape> m_shapeB;
    RefPtr<PhysicsBody> m_bodyA;
    RefPtr<PhysicsBody> m_bodyB;
    RefPtr<Node> m_nodeA;
    RefPtr<Node> m_nodeB;
    EventCode m_eventCode = EventCode::NONE;
    // Whether the masks ask for events, whether the handlers let the response happen, and whether the begin
    // was delivered (a separation is delivered only after its begin).
    bool m_notify = false;
    bool m_accepted = false;
    bool m_reported = false;
};

}  // namespace engine
