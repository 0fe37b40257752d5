// The one jump box.
#include "scene/OneJump/OJStickNode.h"

#include <new>

#include "engine/Random.h"
#include "engine/Scale9Sprite.h"

namespace {

// Draws a random size for a box, stretches a picture to it and reports the result as a world
// rectangle for the hit and pass tests. Widths run from 80 to 119 and heights from 100 to 139, as
// a remainder by 40 is at most 39.
constexpr int kMinWidth = 80;
constexpr int kWidthRange = 40;
constexpr int kMinHeight = 100;
constexpr int kHeightRange = 40;
constexpr const char* kBoxPicture = "gl_ground2.png";

}  // namespace

OJStickNode* OJStickNode::create(bool upper) {
    auto* box = new (std::nothrow) OJStickNode();
    if (!box) return nullptr;
    box->autorelease();
    box->init(upper);
    return box;
}

bool OJStickNode::init(bool) {
    if (!engine::Node::init()) return false;
    const auto width = static_cast<float>(kMinWidth + engine::random::lrand48() % kWidthRange);
    const auto height = static_cast<float>(kMinHeight + engine::random::lrand48() % kHeightRange);
    m_size = engine::Size(width, height);
    // Without the picture the box is invisible but keeps its size, so it can still be hit.
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(kBoxPicture)) {
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPreferredSize(m_size);
        sprite->setPosition(engine::Vec2(width / 2, height / 2));
        addChild(sprite);
    }
    setContentSize(m_size);
    return true;
}

engine::Rect OJStickNode::getBoxRect() const {
    // Goes through the parent because the mover slides while the box's own position stays put.
    const engine::Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return engine::Rect(world.x, world.y, m_size.width, m_size.height);
}
