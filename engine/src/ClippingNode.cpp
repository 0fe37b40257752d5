// Clipping nodes.
#include "engine/ClippingNode.h"

#include <cmath>

#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

// Draws its content only inside, or when inverted only outside, the shape of a stencil node. visit
// picks the means: a stencil known to be a plain upright rectangle is handled as a Rect, and
// others go through a mask. The stencil is not made a child here, so entering and leaving the
// scene are passed on to it by hand.
ClippingNode* ClippingNode::create() { return createRef<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) return;
    if (m_stencil && m_running) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && m_running) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

bool ClippingNode::stencilRect(const AffineTransform& world, Rect& rect) const {
    Node* stencil = m_stencil.get();
    // Children may draw beyond the stencil's own rectangle, so they need the mask.
    if (!stencil->getChildren().empty()) return false;
    Rect local;
    if (auto* draw = dynamic_cast<DrawNode*>(stencil)) {
        if (!draw->getSingleRect(local)) return false;
    } else if (dynamic_cast<LayerColor*>(stencil) || (dynamic_cast<Sprite*>(stencil) && m_alphaThreshold >= 1.0f)) {
        // A sprite gets here only with a threshold of 1 or more; below that, its alpha may cut out
        // a shape.
        local = Rect(Vec2::ZERO, stencil->getContentSize());
    } else {
        return false;
    }
    AffineTransform t = world * stencil->getNodeToParentTransform();
    constexpr float kTilt = 1e-6f;
    // A turned or skewed rectangle no longer fits a Rect, so it is left to the mask.
    if (std::fabs(t.b) > kTilt || std::fabs(t.c) > kTilt) return false;
    rect = t.applyRect(local);
    return true;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    if (!m_stencil || !m_stencil->isVisible()) {
        // Without a stencil nothing is inside: an inverted node shows everything, a plain one nothing.
        if (m_inverted) Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    auto content = [&] { Node::visit(renderer, parentTransform); };
    Rect rect;
    if (stencilRect(world, rect)) {
        if (m_inverted) {
            renderer.drawOutsideRect(rect, content);
        } else {
            renderer.pushClipRect(rect);
            content();
            renderer.popClipRect();
        }
        return;
    }
    // The stencil is placed in this node's space and so gets world, while Node::visit takes
    // parentTransform for the content.
    renderer.drawMasked(content, [&] { m_stencil->visit(renderer, world); }, m_alphaThreshold, m_inverted);
}

}  // namespace engine
