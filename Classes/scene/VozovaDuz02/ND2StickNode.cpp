// An obstacle of the two-lane runner.
#include "scene/VozovaDuz02/ND2StickNode.h"

#include "engine/Random.h"
#include "engine/Scale9Sprite.h"

namespace {

// Gives an obstacle a random kind and size, draws it, and reports its world rectangle for the hit
// and scoring checks. It has no picture until resetStatus runs, and each later call replaces the
// old shape completely.
constexpr const char* kBlockPicture = "gl_ground2.png";
constexpr const char* kBoxPicture = "gl_box.png";
constexpr long kSizeSpread = 40;
constexpr float kBlockMinWidth = 80;
constexpr float kBlockMinHeight = 100;
constexpr float kBoxMinWidth = 120;
constexpr float kBoxHeight = 200;

// Adds 0 to 39 to the least size: a draw of 87 leaves 7, so a block's least height of 100 becomes
// 107.
float spread(float least) { return least + static_cast<float>(engine::random::lrand48() % kSizeSpread); }

}  // namespace

ND2StickNode* ND2StickNode::create(bool flag) { return engine::createRef<ND2StickNode>(flag); }

bool ND2StickNode::init(bool) { return true; }

void ND2StickNode::resetStatus() {
    removeAllChildren();
    // The removed child belonged to the tree, so the pointer must not outlive it.
    m_sprite = nullptr;
    // An odd draw makes a block.
    m_type = engine::random::lrand48() % 2 != 0 ? kTypeBlock : kTypeBox;
    engine::Vec2 centre;
    if (m_type == kTypeBlock) {
        const float height = spread(kBlockMinHeight);
        const float width = spread(kBlockMinWidth);
        m_size = engine::Size(width, height);
        centre = engine::Vec2(width / 2, height / 2);
    } else {
        m_size = engine::Size(spread(kBoxMinWidth), kBoxHeight);
        // A box spans 80 to 280 above the ground, its centre at 100 + 80 = 180.
        centre = engine::Vec2(m_size.width / 2, m_size.height / 2 + kBoxLift);
    }
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(m_type == kTypeBlock ? kBlockPicture : kBoxPicture);
    if (sprite) {
        sprite->setPosition(centre);
        addChild(sprite);
        sprite->setContentSize(m_size);
        m_sprite = sprite;
    }
    // The obstacle line reads this width to tell when the obstacle has left the screen; a box's
    // lift is not part of the height.
    setContentSize(m_size);
}

engine::Rect ND2StickNode::getBoxRect() const {
    // Without a picture the centre is worked out from the size, so the obstacle can still be hit.
    const engine::Vec2 local = m_sprite ? m_sprite->getPosition()
                                        : engine::Vec2(m_size.width / 2, m_size.height / 2 +
                                                                             (m_type == kTypeBox ? kBoxLift : 0));
    const engine::Vec2 centre = convertToWorldSpace(local);
    // The size is used unscaled, so the rectangle holds as long as no parent node is scaled or
    // rotated.
    return engine::Rect(centre.x - m_size.width / 2, centre.y - m_size.height / 2, m_size.width, m_size.height);
}
