// One box of the boxing game's stack.
#include "scene/Boxing/BOBoxSprite.h"

#include "engine/Log.h"

namespace {

// 0.9 of a 200 slot makes the box 180 tall, leaving a gap of 20 at the stack's pitch of 200.
constexpr double kBoxHeightFactor = 0.9;
constexpr double kBoxSlotHeight = 200;
// How far a barrier reaches out from the box's centre, in the layer's points.
constexpr float kBarrierReach = 200;

}  // namespace

bool BOBoxSprite::init() {
    if (!initWithFile("bo_box.png")) return false;
    const double height = getContentSize().height;
    if (height > 0) {
        setScale(static_cast<float>(kBoxHeightFactor * kBoxSlotHeight / height));
    } else {
        engine::log("BOBoxSprite: bo_box.png has no height, the box keeps scale 1");
    }
    m_barrier = engine::Sprite::create("dm_shit.png");
    if (!m_barrier) return false;
    addChild(m_barrier);
    m_barrier->setVisible(false);
    return true;
}

void BOBoxSprite::setBarrierStatus(bool enabled, bool left) {
    // The flags are stored before the picture is checked, because the collision test reads only
    // the flags.
    m_barrierEnabled = enabled;
    m_barrierLeft = left;
    if (!m_barrier) return;
    m_barrier->setVisible(enabled);
    const engine::Size size = getContentSize();
    const float scale = getScale();
    // The barrier is a child, so the box's scale applies to its offset too. At scale 1.5 the
    // offset is 133.3, which shows as 200 in the layer.
    const float reach = scale != 0 ? kBarrierReach / scale : kBarrierReach;
    m_barrier->setPosition(engine::Vec2(size.width / 2 + (left ? -reach : reach), size.height / 2));
}
