// The node that passes its opacity on to its children.
#include "scene/Global/GLNode.h"

#include <vector>

void GLNode::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    // A child's own setter may change the child list.
    const std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    for (const auto& child : children) child->setOpacity(opacity);
}

engine::Vec2 GLNode::getWorldPosition() const {
    return m_parent ? m_parent->convertToWorldSpace(m_position) : m_position;
}
