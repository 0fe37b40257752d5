// One obstacle of the no crash game.
#include "scene/NoCrash/NCEnemy.h"

#include "engine/ActionInterval.h"

namespace {

constexpr const char* kPicture = "dm_shit.png";
constexpr float kHitBoxFactor = 0.8f;
constexpr int kEnemyTag = 1;
constexpr float kHeight = 80;
constexpr float kSpinDegrees = 360;
constexpr float kSpinSeconds = 1;
// Distance of the obstacle's middle from the pole's middle.
constexpr float kSideOffset = 50;

}  // namespace

bool NCEnemy::init() {
    if (!initWithFile(kPicture)) return false;
    m_up = true;
    setScaleFactor(kHitBoxFactor);
    setTag(kEnemyTag);
    const float height = getContentSize().height;
    if (height > 0) setScale(kHeight / height);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    return true;
}

void NCEnemy::refreshStatus(bool) { setPositionX(m_up ? kSideOffset : -kSideOffset); }
