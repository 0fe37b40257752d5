// Parallax nodes.
#include "engine/ParallaxNode.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) {
        ENGINE_CHECK(child && !child->getParent(), "parallax child missing or already placed");
        return;
    }
    // The entry keeps the child as a plain pointer; place() later reads the ratio and offset from
    // it.
    m_entries.push_back({child, ratio, offset});
    Node::addChild(child, localZOrder);
    place(m_entries.back());
}

void ParallaxNode::addChild(Node* child) { addChild(child, 0); }

// Refuses the child instead of guessing a ratio. The three other overloads without a ratio end up
// here too, so none of them adds anything.
void ParallaxNode::addChild(Node*, int) { ENGINE_CHECK(false, "a parallax child needs a ratio and an offset"); }

void ParallaxNode::addChild(Node* child, int localZOrder, int) { addChild(child, localZOrder); }

void ParallaxNode::addChild(Node* child, int localZOrder, const std::string&) { addChild(child, localZOrder); }

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    auto same = [&](const Entry& e) { return e.child == child; };
    // Forget the entry before the base class lets go of the child, or a later setPosition would
    // move a child that may be gone.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), same), m_entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    m_entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::setPosition(const Vec2& position) {
    // Must come first, since place() reads m_position.
    Node::setPosition(position);
    for (const Entry& e : m_entries) place(e);
}

void ParallaxNode::place(const Entry& e) const {
    // The child's own position is relative to this node, which already sits at its position.
    Vec2 p = m_position;
    // With the node at x 100, ratio 0.5 and offset 20, the child gets 50 + 20 - 100 = -30 and so
    // appears at 70.
    e.child->setPosition(Vec2(p.x * e.ratio.x + e.offset.x - p.x, p.y * e.ratio.y + e.offset.y - p.y));
}

}  // namespace engine
