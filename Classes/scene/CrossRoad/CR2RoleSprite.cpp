// The road-crossing figure.
#include "scene/CrossRoad/CR2RoleSprite.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/CrossRoad/CR2RoadGroup.h"
#include "scene/CrossRoad/CrossRoadGameLayer.h"
#include "scene/Global/GLViewUtil.h"

namespace {

// Gives the player and the followers their shared look, hit box and gaits, plus the two phases of
// a follower's life. A joining follower is protected by a flag that a timer clears; a knocked-away
// one moves over to the road group. The layer must have emptied its slot before that.
constexpr float kFigureHeight = 100;
constexpr int kStandingFrame = 8;
constexpr float kAnchorX = 0.5f;
constexpr float kAnchorY = 0.2f;
constexpr float kHitBoxFactorX = 0.4f;
constexpr float kHitBoxFactorY = 0.3f;
constexpr float kProtectedSeconds = 1.0f;
constexpr int kKnockedBlinks = 5;
constexpr float kBlinkHalfSeconds = 0.1f;

}  // namespace

bool CR2RoleSprite::init() {
    GLRoleSprite::init(ANIM_WALK_UP, kFigureHeight, kStandingFrame);
    m_protected = false;
    setAnchorPoint(engine::Vec2(kAnchorX, kAnchorY));
    setRoleScaleFactor(kHitBoxFactorX, kHitBoxFactorY);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // This is the player's place; addBrother moves a follower further down afterwards.
    setPosition(engine::Vec2(win.width / 2, win.height / 2 - kBelowMiddle));
    return true;
}

void CR2RoleSprite::runFast() { glRunWalkFastUpAnim(); }

void CR2RoleSprite::runSlow() { glRunWalkUpAnim(); }

void CR2RoleSprite::fadeIn() {
    m_protected = true;
    // Starts invisible, so that the fade-in runs over the whole protected second.
    setOpacity(0);
    runAction(engine::FadeIn::create(kProtectedSeconds));
    // The timer has the same length as the fade: a follower that is fully visible can be hit.
    scheduleOnce(&CR2RoleSprite::disableProtected, kProtectedSeconds);
}

void CR2RoleSprite::disableProtected(float) { m_protected = false; }

void CR2RoleSprite::shark() {
    CrossRoadGameLayer* layer = CrossRoadGameLayer::shareCrossRoadGameLayer();
    if (!layer || !layer->getRoadGroup()) return;
    // The move cleans the figure up, so the blinking starts on its new parent.
    GLViewUtil::getInstance()->changeParent(this, layer->getRoadGroup());
    engine::FiniteTimeAction* blink = engine::Sequence::create(engine::FadeOut::create(kBlinkHalfSeconds),
                                                               engine::FadeIn::create(kBlinkHalfSeconds));
    // Five blinks of 0.1 + 0.1 seconds make one second, then the figure leaves the tree by itself.
    runAction(engine::Sequence::create(engine::Repeat::create(blink, kKnockedBlinks), engine::RemoveSelf::create()));
}
