// The figure of the stick hero game.
#include "scene/StickHero/StickHeroSprite.h"

#include "scene/StickHero/SHStickNode.h"
#include "engine/Director.h"

namespace {

constexpr float kFigureHeight = 120;
constexpr int kStopFrame = 1;
// The feet on the pillar tops, the right edge 13 beyond the first pillar's right edge at 247.
constexpr float kStandX = 260;

}  // namespace

bool StickHeroSprite::init() {
    GLRoleSprite::init(ANIM_STOP, kFigureHeight, kStopFrame);
    setAnchorPoint(engine::Vec2(1, 0));
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    setPosition(engine::Vec2(kStandX, SHStickNode::kTopPerHeight * height));
    return true;
}
