// The hoop of the rotating circle.
#include "scene/AA2/AA2HoopNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scene/AA2/AA2GameLayer.h"
#include "scene/AA2/AA2RoleGroup.h"
#include "scene/AA2/AA2RoleSprite.h"

namespace {

// The stick hangs from the hoop's origin on the circle's edge, 200 units long.
constexpr float kStickHeight = 200;
constexpr float kStickAnchorX = 0.5f;
constexpr float kStickAnchorY = 1.0f;
// The figure at the stick's end, held a little left of its middle.
constexpr float kFigureOffsetY = -200;
constexpr float kFigureAnchorX = 0.37f;
constexpr float kFigureAnchorY = 0.67f;
// The hanging figure's box is taken this share of its width further left than where it is drawn: a figure
// coming round from the right counts from farther away, one already past to the left from nearer.
constexpr float kHangingBoxLeftShift = 0.5f;

}  // namespace

bool AA2HoopNode::init() {
    if (!GLNode::init()) return false;
    if (engine::Sprite* stick = engine::Sprite::create("aa2_hoop.png")) {
        stick->setAnchorPoint(engine::Vec2(kStickAnchorX, kStickAnchorY));
        const float height = stick->getContentSize().height;
        if (height > 0) stick->setScale(kStickHeight / height);
        addChild(stick);
    } else {
        engine::log("AA2HoopNode::init: no picture aa2_hoop.png");
    }
    m_roleSprite = AA2RoleSprite::create();
    if (!m_roleSprite) return false;
    m_roleSprite->setPosition(engine::Vec2(0, kFigureOffsetY));
    m_roleSprite->setAnchorPoint(engine::Vec2(kFigureAnchorX, kFigureAnchorY));
    addChild(m_roleSprite);
    return true;
}

bool AA2HoopNode::isCrashed() const {
    AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer();
    AA2RoleGroup* group = layer ? layer->getRoleGroup() : nullptr;
    AA2RoleSprite* thrown = group ? group->getFirstRoleSprite() : nullptr;
    if (!thrown || !m_roleSprite) return false;
    const engine::Rect flying = thrown->getWorldBoundBox();
    engine::Rect hanging = m_roleSprite->getWorldBoundBox();
    hanging.origin.x -= hanging.size.width * kHangingBoxLeftShift;
    return flying.intersectsRect(hanging);
}
