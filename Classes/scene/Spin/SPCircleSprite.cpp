// One turning circle of the spin game.
#include "scene/Spin/SPCircleSprite.h"

#include <cmath>
#include <numbers>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"

namespace {

constexpr const char* kPicture = "sp_circle.png";
constexpr const char* kDecorationPicture = "dm_shit.png";
constexpr float kDecorationScale = 0.6f;
constexpr float kLeastRadius = 200;
constexpr float kRadiusSpread = 200;
// Circles keep this much more than their radius from either edge of the window.
constexpr float kEdgeMargin = 120;
// Points a second along the rim.
constexpr float kRimSpeed = 300;

constexpr float degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

}  // namespace

bool SPCircleSprite::init() {
    if (!engine::Sprite::init() || !initWithFile(kPicture)) return false;
    engine::Sprite* decoration = engine::Sprite::create(kDecorationPicture);
    if (!decoration) return false;
    const float angle = 2 * std::numbers::pi_v<float> * engine::random::uniform();
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    // On the rim of the picture, standing on it and pointing outwards; it turns with the circle.
    decoration->setPosition(engine::Vec2(h / 2 + h / 2 * std::cos(angle), w / 2 + h / 2 * std::sin(angle)));
    decoration->setScale(kDecorationScale);
    decoration->setAnchorPoint(engine::Vec2(0.5f, 0));
    decoration->setRotation(90 - degrees(angle));
    addChild(decoration);
    return true;
}

void SPCircleSprite::resetStatus(float bottom) {
    m_radius = kLeastRadius + kRadiusSpread * engine::random::uniform();
    const float height = m_contentSize.height;
    if (height > 0) setScale(2 * m_radius / height);
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    const float margin = m_radius + kEdgeMargin;
    const float x = margin + (windowWidth - margin - margin) * engine::random::uniform();
    setPosition(engine::Vec2(x, m_radius + bottom));
    m_wVelocity = kRimSpeed / m_radius;

    stopActionByTag(kAnimationTag);
    engine::Action* turn = engine::RepeatForever::create(engine::RotateBy::create(1, degrees(m_wVelocity)));
    turn->setTag(kAnimationTag);
    runAction(turn);
}
