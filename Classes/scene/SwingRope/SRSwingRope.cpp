// One rope of the swing rope game.
#include "scene/SwingRope/SRSwingRope.h"

#include <cmath>

#include "scene/RZCircleBy.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace {

constexpr const char* kRopePicture = "sr_rope01.png";
// The picture is a quarter of the window width long; the pivot sits a little below its top.
constexpr float kRopeLengthPerWidth = 0.25f;
constexpr float kRadiusPerLength = 0.98f;
constexpr float kSwingBottomSpeed = 800;
constexpr float kStoredVelocity = 800;
constexpr float kAmplitudePerPi = 0.33f;
constexpr float kMaxStartOffsetDegrees = 80;
// The rope picture turns by -degrees(angle) - 90 on its circle, so it hangs upright at the bottom.
constexpr int kRopeQuarterTurns = -1;
constexpr float kAmplitudeSpeed = 0;
constexpr float kHangingDownDegrees = -90;

}  // namespace

bool SRSwingRope::init() {
    m_ropeSprite = engine::Sprite::create(kRopePicture);
    if (!m_ropeSprite) return false;
    m_ropeSprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    addChild(m_ropeSprite);
    return true;
}

void SRSwingRope::resetStatus(int /*index*/) {
    m_ropeSprite->setTexture(kRopePicture);
    const float length = engine::Director::getInstance()->getVisibleSize().width * kRopeLengthPerWidth;
    const float pictureHeight = m_ropeSprite->getContentSize().height;
    if (pictureHeight > 0) m_ropeSprite->setScale(length / pictureHeight);
    m_radius = kRadiusPerLength * length;
    m_velocity = kStoredVelocity;
    m_bottomSpeed = kSwingBottomSpeed;
    m_amplitude = kAmplitudePerPi * engine::kPi;
    m_ropeSprite->stopAllActions();

    // The magnitude is drawn before the sign.
    m_startOffset = engine::random::uniform() * kMaxStartOffsetDegrees;
    if (engine::random::lrand48() % 2 == 1) m_startOffset = -m_startOffset;
    m_goRight = m_startOffset <= 0;

    const float endAngle = engine::degreesToRadians(m_startOffset + kHangingDownDegrees);
    m_ropeSprite->setPosition(engine::Vec2(m_radius * std::cos(endAngle), m_radius * std::sin(endAngle)));
    m_ropeSprite->setRotation(-m_startOffset);
}

void SRSwingRope::startSwing() {
    m_ropeSprite->setPosition(engine::Vec2(0, -m_radius));
    m_ropeSprite->setRotation(0);

    // A rope that rested right of the vertical goes on to the left; counter-clockwise is to the right.
    const bool offsetRight = m_startOffset > 0;
    const float firstWay = offsetRight ? -1.0f : 1.0f;
    auto arc = [this](float way, float startSpeed, float endSpeed) {
        return RZCircleBy::create(engine::Vec2::ZERO, m_radius, way, m_amplitude, startSpeed, endSpeed,
                                  kRopeQuarterTurns);
    };
    engine::Sequence* swing = engine::Sequence::create({
        arc(firstWay, m_bottomSpeed, kAmplitudeSpeed),
        engine::CallFunc::create([this, offsetRight] { m_goRight = offsetRight; }),
        arc(-firstWay, kAmplitudeSpeed, m_bottomSpeed),
        arc(-firstWay, m_bottomSpeed, kAmplitudeSpeed),
        engine::CallFunc::create([this, offsetRight] { m_goRight = !offsetRight; }),
        arc(firstWay, kAmplitudeSpeed, m_bottomSpeed),
    });
    m_ropeSprite->runAction(engine::RepeatForever::create(swing));
}

void SRSwingRope::gobottomAndStartSwing() {
    const float sweptAngle = std::fabs(engine::degreesToRadians(m_startOffset));
    // No way to go: the arc would take no time at no angle, which has no defined speed.
    if (sweptAngle == 0) {
        startSwing();
        return;
    }
    const float way = m_startOffset > 0 ? -1.0f : 1.0f;
    RZCircleBy* down = RZCircleBy::create(engine::Vec2::ZERO, m_radius, way, sweptAngle, std::fabs(computeVelocity()),
                                          m_bottomSpeed, kRopeQuarterTurns);
    m_ropeSprite->runAction(engine::Sequence::create({down, engine::CallFunc::create([this] { startSwing(); })}));
}

float SRSwingRope::computeVelocity() const {
    const float bottomAngularSpeed = m_bottomSpeed / m_radius;
    const float theta = std::fabs(engine::degreesToRadians(m_ropeSprite->getRotation()));
    return m_radius * std::sqrt(bottomAngularSpeed * bottomAngularSpeed +
                                bottomAngularSpeed * bottomAngularSpeed * theta / m_amplitude);
}
