// One ball of the walk and run game.
#include "scene/WalkAndRun/WABallSprite.h"

#include <cmath>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

constexpr const char* kBallPicture = "wa_ball.png";
constexpr float kBallHeight = 100;
constexpr float kLowestBounce = 600;
constexpr float kBounceRange = 300;
// A leg of a bounce of height h lasts kLegTimeScale / sqrt(kBounceGravity / h) seconds.
constexpr float kLegTimeScale = 0.4f;
constexpr float kBounceGravity = 1000;
constexpr float kNoStartSpeed = -1;
// The squash at a landing: wider and flatter, then back, each half this long.
constexpr float kSquashX = 1.3f;
constexpr float kSquashY = 0.7f;
constexpr float kSquashSeconds = 0.2f;

}  // namespace

bool WABallSprite::init() {
    initWithFile(kBallPicture);
    // Its position is the middle of its bottom edge, on the ground line.
    setAnchorPoint(engine::Vec2(0.5f, 0));
    return true;
}

void WABallSprite::resetStatus() {
    stopAllActions();
    const float pictureHeight = getContentSize().height;
    if (pictureHeight > 0) setScale(kBallHeight / pictureHeight);

    m_bounceHeight = kLowestBounce + engine::random::uniform() * kBounceRange;
    const float legTime = kLegTimeScale / std::sqrt(kBounceGravity / m_bounceHeight);
    const engine::Vec2 ground = getPosition();
    const engine::Vec2 top = ground + engine::Vec2(0, m_bounceHeight);
    RZMoveSpeedUp* up = RZMoveSpeedUp::create(legTime, top, RZMoveSpeedUp::MOVE_SPEED_DOWN, nullptr, nullptr,
                                              kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    RZMoveSpeedUp* down = RZMoveSpeedUp::create(legTime, ground, RZMoveSpeedUp::MOVE_SPEED_UP, nullptr, nullptr,
                                                kNoStartSpeed, RZMoveSpeedUp::POS_XY);
    engine::CallFunc* landing = engine::CallFunc::create([this] { landed(); });
    runAction(engine::RepeatForever::create(engine::Sequence::create(up, down, landing)));

    setPreWorldPosx(getWorldPosition().x);
}

void WABallSprite::landed() {
    const float s = getScale();
    runAction(engine::Sequence::create(engine::ScaleTo::create(kSquashSeconds, kSquashX * s, kSquashY * s),
                                       engine::ScaleTo::create(kSquashSeconds, s, s)));
    const float x = getWorldPosition().x;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    if (x > 0 && x < width) MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
}
