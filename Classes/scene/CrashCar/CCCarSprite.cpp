// The track runner.
#include "scene/CrashCar/CCCarSprite.h"

#include <numbers>

#include "ZibbetManager.h"
#include "engine/ActionInstant.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "scene/CrashCar/CircleInfo.h"
#include "scene/CrashCar/TrackAction.h"

namespace {

// Builds a runner and gives it three kinds of movement: a looping run animation, an endless lap
// round the track centre and a fall. The lap is nested as Speed over RepeatForever over
// TrackAction, and getTrackAction unwraps it in that order. Position must be set before runCircle,
// which takes the lap's start from it. The lane is held twice: TrackAction moves the figure
// between radii, while shouldChangeTrack only records the lane number, so a caller that wants both
// must call both.
constexpr int kRunnerFrame = 8;
// The enemies wear the fourth colour of the coloured figures.
constexpr int kEnemyColour = 4;
constexpr float kHitBoxFactor = 0.8f;
constexpr float kStartPace = 1;
constexpr float kFallSeconds = 0.5f;
constexpr float kAfterFallSeconds = 0.5f;
constexpr int kEnemyFlip = 1;
constexpr int kPlayerFlip = -1;
constexpr const char* kSourceName = "CCCarSprite";
constexpr int kEnemyLaneChangeLine = 107;

// Read afresh on each call, so the still frame from init and the animation from runAnim show the
// same figure only while the current hero stays the same.
int heroId() { return ZibbetManager::getInstance()->getCurHeroId(); }

AnimType runKind(CCCarSprite::CarType type) {
    return type == CCCarSprite::CAR_PLAYER ? ANIM_RUN : ANIM_COLOR_RUN;
}

int runVariant(CCCarSprite::CarType type) { return type == CCCarSprite::CAR_PLAYER ? heroId() : kEnemyColour; }

}  // namespace

CCCarSprite* CCCarSprite::create(CarType type, const CarInfo& info) {
    auto* car = new CCCarSprite();
    car->init(type, info);
    // The caller gets no reference of its own; the runner must be added to a parent or retained to
    // live on.
    car->autorelease();
    return car;
}

void CCCarSprite::init(CarType type, const CarInfo& info) {
    m_carInfo = info;
    const AnimType kind = runKind(type);
    const int variant = runVariant(type);
    if (engine::SpriteFrame* frame = AnimManager::getInstance()->getAnimationFrame(kind, kRunnerFrame, variant)) {
        initWithSpriteFrame(frame);
    } else {
        // The atlases were not loaded: the frame's placeholder stands in for it.
        const AnimModel model = AnimManager::getInstance()->getAnimModel(kind, variant);
        const std::string name = engine::formatString("%s%d.png", model.m_prefix.c_str(), kRunnerFrame);
        engine::log("CCCarSprite: frame %s is not in the cache", name.c_str());
        initWithFile(name);
    }
    const float frameHeight = getContentSize().height;
    // Scales the frame to the track's runner height, so a 200 high frame with m_size 100 gets
    // scale 0.5. The test avoids dividing by zero when no picture was loaded.
    if (frameHeight > 0) setScale(info.m_size / frameHeight);
    m_carType = type;
    setScaleFactor(kHitBoxFactor);
}

void CCCarSprite::runAnim() {
    engine::RepeatForever* frames = AnimManager::getInstance()->getRepeatForever(runKind(m_carType), runVariant(m_carType));
    if (!frames) {
        engine::log("CCCarSprite::runAnim: no run animation");
        return;
    }
    frames->setTag(kFrameAnimationTag);
    runAction(frames);
}

void CCCarSprite::runCircle(TrackInfo::EnterCallback onEnter1, TrackInfo::EnterCallback onEnter2) {
    const engine::Vec2 start = getPosition();
    const engine::Vec2 centre = m_carInfo.m_center;
    const int flip = m_carType == CAR_ENEMY ? kEnemyFlip : kPlayerFlip;
    constexpr float halfTurn = std::numbers::pi_v<float>;
    CircleInfo* firstHalf = CircleInfo::create(TRACK_CIRCLE, start, centre, halfTurn,
                                               CircleInfo::CIRCLE_SPEED_TO_SECOND, flip, onEnter1, onEnter2);
    // The point opposite the start: with centre (0, 0) and start (470, 0) it is (-470, 0). Two
    // halves make the callbacks fire twice a lap.
    CircleInfo* secondHalf = CircleInfo::create(TRACK_CIRCLE, centre * 2 - start, centre, halfTurn,
                                                CircleInfo::CIRCLE_SPEED_TO_SECOND, flip, onEnter1, onEnter2);
    // Both speeds are the same, so the angular acceleration comes out as 0 and the runner keeps an
    // even speed.
    TrackAction* lap = TrackAction::create({firstHalf, secondHalf}, m_carInfo.m_speed, m_carInfo.m_speed,
                                           m_carInfo.m_outerRadius);
    // Needed before any lane change, because changeRadius picks its target by comparing with these
    // two radii.
    lap->setRadius(m_carInfo.m_innerRadius, m_carInfo.m_outerRadius);
    engine::Speed* pace = engine::Speed::create(engine::RepeatForever::create(lap), kStartPace);
    pace->setTag(kLapTag);
    m_speedAction = pace;
    runAction(pace);
}

TrackAction* CCCarSprite::getTrackAction() const {
    if (!m_speedAction) return nullptr;
    auto* forever = dynamic_cast<engine::RepeatForever*>(m_speedAction->getInnerAction());
    return forever ? dynamic_cast<TrackAction*>(forever->getInnerAction()) : nullptr;
}

void CCCarSprite::changeTrackAction() {
    if (m_carType == CAR_ENEMY) {
        engine::reportFailedCheck("getCarType() == CAR_PLAYER", "only the player's runner changes lane on a tap",
                                  kSourceName, "changeTrackAction", kEnemyLaneChangeLine);
    }
    TrackAction* lap = getTrackAction();
    if (!lap) return;
    // A faster pace shortens the change in proportion: at pace 2 it gets half of m_laneTime.
    lap->changeRadius(m_carInfo.m_laneTime / m_speedAction->getSpeed());
}

void CCCarSprite::shouldChangeTrack(bool change) {
    // Recorded even when change is false, which makes both lanes equal and so clears an earlier
    // change.
    m_preTrackType = m_trackType;
    if (change) m_trackType = m_trackType == TRACK_OTHER_LANE ? TRACK_START_LANE : TRACK_OTHER_LANE;
}

void CCCarSprite::dropDown(const std::function<void()>& done) {
    // The figure falls along the track, not upright.
    const float rotation = getRotation();
    glRunDeadAnim(kFallSeconds, nullptr);
    // Set after the fall has been started, so the angle saved above is the one that stays.
    setRotation(rotation);
    // An empty done is replaced by a zero delay so that the sequence still has its second step.
    // The casts give both branches one common type.
    engine::FiniteTimeAction* after = done ? static_cast<engine::FiniteTimeAction*>(engine::CallFunc::create(done))
                                           : static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0));
    runAction(engine::Sequence::create(engine::DelayTime::create(kAfterFallSeconds), after));
}
