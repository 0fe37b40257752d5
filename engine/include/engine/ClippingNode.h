// Shows its children only where its stencil node draws (or only where it does not, inverted). A stencil
// that is one axis-aligned rectangle clips exactly through a scissor rectangle; any other shape masks
// through offscreen layers. The stencil's colours and alpha never matter, unless an alpha threshold
// below 1 asks that only its pixels above it count.
#pragma once

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // The stencil is drawn in this node's space; it is not a child.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onExit() override;
    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    bool stencilRect(const AffineTransform& world, Rect& rect) const;

    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1.0f;
};

}  // namespace engine
