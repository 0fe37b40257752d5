// A lane occupant of the road-crossing game.
#include "scene/CrossRoad/CR2CarSprite.h"

#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"

namespace {

// Decides by chance whether a lane gets a car or a running figure, then keeps that occupant
// crossing the lane. The choice is made in init and must come before run, which scales cars but
// leaves walkers at the size init gave them. The last choice is kept outside the objects, so it
// carries over to the next road.
constexpr int kWalkerOneIn = 20;
constexpr const char* kCarPicture = "cr2_car2.png";
constexpr float kWalkerHeight = 100;
constexpr int kWalkerFrame = 1;
constexpr float kWalkerHitBoxFactorX = 0.6f;
constexpr float kWalkerHitBoxFactorY = 0.8f;
constexpr float kCarLowestHeight = 70;
constexpr float kCarHeightRange = 80;
constexpr float kSlowestSpeed = 270;
constexpr float kSpeedRange = 450;

int s_lastType = CR2CarSprite::kNoType;

}  // namespace

int CR2CarSprite::getLastType() { return s_lastType; }

void CR2CarSprite::setLastType(int type) { s_lastType = type; }

bool CR2CarSprite::init() {
    // The draw is taken even after a walker, so every occupant takes the same draws.
    const bool walkerDrawn = engine::random::rand() % kWalkerOneIn == 0;
    // A draw of 40 gives 40 % 20 == 0 and so a walker, unless the last occupant was one; then this
    // one becomes a car.
    m_type = walkerDrawn && s_lastType != TYPE_WALKER ? TYPE_WALKER : TYPE_CAR;
    s_lastType = m_type;
    if (m_type == TYPE_WALKER) {
        GLRoleSprite::init(ANIM_RUN, kWalkerHeight, kWalkerFrame);
        glRunRunAnim(false);
        setRoleScaleFactor(kWalkerHitBoxFactorX, kWalkerHitBoxFactorY);
    } else {
        initWithFile(kCarPicture);
    }
    return true;
}

void CR2CarSprite::run(float y) {
    if (m_type == TYPE_CAR) {
        const float height = kCarLowestHeight + kCarHeightRange * engine::random::uniform();
        const float pictureHeight = getContentSize().height;
        // An empty picture keeps its scale, as the division would fail.
        if (pictureHeight > 0) setScale(height / pictureHeight);
    }
    const float speed = kSlowestSpeed + kSpeedRange * engine::random::uniform();
    const float width = getFactSize(false).width;
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Just outside the window on either side.
    engine::Vec2 start(-width / 2, y);
    engine::Vec2 end(windowWidth + width / 2, y);
    const bool rightToLeft = engine::random::rand() % 2 != 0;
    setFlippedX(rightToLeft);
    if (rightToLeft) std::swap(start, end);
    setPosition(start);
    // Distance over speed: a window 640 wide and an occupant 160 wide give 800 units, 2 seconds at
    // speed 400.
    const float seconds = start.distance(end) / speed;
    // Place returns it to the start for the next round; MoveTo alone would find it already at the
    // end.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(start), engine::MoveTo::create(seconds, end))));
}
