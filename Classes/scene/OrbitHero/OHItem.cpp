// An item of the orbit hero game.
#include "scene/OrbitHero/OHItem.h"

#include <numbers>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "scene/OrbitHero/OHCircleBy.h"
#include "scene/OrbitHero/OrbitHeroGameLayer.h"

namespace {

// Puts an item at the top of the rim and lets an endlessly repeated spiral carry it inwards.
// create leaves it still; startRun has to follow, and works out its speed from the radius that
// init stored. When the spiral reports the end radius, goend swaps every running action for a
// shrink into the centre and removal from the parent.
constexpr const char* kGoodPicture = "dm_rice.png";
constexpr const char* kBadPicture = "dm_shit.png";
constexpr float kItemWidth = 80;
constexpr float kRimRadius = 520;
constexpr float kHitBoxFactor = 0.4f;
// The slowest lap of the rim takes 4 s; a random share of up to half as much again speeds it up.
constexpr float kSlowestLapSeconds = 4;
constexpr float kSpeedSpread = 0.5f;
constexpr float kClockwise = -1;
constexpr float kRadiusLossPerLap = 100;
constexpr float kEndRadius = 20;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kSwallowSeconds = 0.3f;

}  // namespace

OHItem* OHItem::create(Type type) { return engine::createRef<OHItem>(type); }

bool OHItem::init(Type type) {
    m_type = type;
    initWithFile(type == TYPE_GOOD ? kGoodPicture : kBadPicture);
    const float width = getContentSize().width;
    // A picture 160 wide gets scale 0.5; a zero width skips the division.
    if (width > 0) setScale(kItemWidth / width);
    setAnchorPoint(engine::Vec2(0.5f, 0));
    m_radius = kRimRadius;
    setPosition(OrbitHeroGameLayer::getOrbitCentre() + engine::Vec2(0, m_radius));
    setScaleFactor(kHitBoxFactor);
    return true;
}

void OHItem::startRun() {
    // At radius 520 a lap is about 3267 units, so speeds run from about 817 to 1225 units per
    // second.
    const float speed =
        m_radius * 2 * std::numbers::pi_v<float> / kSlowestLapSeconds * (1 + kSpeedSpread * engine::random::uniform());
    OHCircleBy* spiral = OHCircleBy::create(OrbitHeroGameLayer::getOrbitCentre(), m_radius, kClockwise,
                                            2 * std::numbers::pi_v<float>, speed, speed, kRadiusLossPerLap);
    spiral->setEndFuncAndRadius([this] { goend(); }, kEndRadius);
    engine::RepeatForever* forever = engine::RepeatForever::create(spiral);
    forever->setTag(kMovementTag);
    runAction(forever);
    m_spiral = spiral;
    setOpacity(0);
    runAction(engine::FadeIn::create(kFadeInSeconds));
}

void OHItem::goend() {
    // The endless spiral would otherwise go on setting the position against the move below;
    // m_spiral keeps it alive while its own callback runs.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kSwallowSeconds, OrbitHeroGameLayer::getOrbitCentre()),
                                engine::ScaleTo::create(kSwallowSeconds, 0)}),
         engine::RemoveSelf::create()}));
}
