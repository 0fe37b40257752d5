// Moves each child by a ratio of the parallax node's own position: in the parallax node's parent, a child
// sits at offset + position x ratio (per axis). Recomputed whenever the parallax node moves, so actions
// that move it carry the children at once.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    ENGINE_CREATE_FUNC(ParallaxNode)

    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    // Children need a ratio and an offset: plain additions are refused (logged).
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setPosition(const Vec2& position) override;
    using Node::setPosition;

private:
    struct Entry {
        Node* child = nullptr;  // not owned: a child of this node
        Vec2 ratio;
        Vec2 offset;
    };
    void place(const Entry& entry) const;

    std::vector<Entry> m_entries;
};

}  // namespace engine
