// The player's figure of the Ninja game.
#include "scene/Ninja/NIRole.h"

#include <string>

#include "DeviceLanguage.h"
#include "MusicManager.h"
#include "scene/Ninja/NIEnemy.h"
#include "scene/Ninja/NIStick.h"
#include "scene/Ninja/NIStickGroup.h"
#include "scene/Ninja/NinjaGameLayer.h"
#include "scene/ScoreNode.h"
#include "engine/ActionCatmullRom.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Moves the player's figure up and down while the platforms scroll beneath it; a jump changes its
// height and leaves its x alone. Taps arrive through jump(true), and NIStick::update() supplies
// the rest: stopjump() on landing, jump(false) at a platform's end, and drop(), crash() or
// jumpover() to finish the run. drop() and crash() go through willdie(), whose dead flag stops
// further rules, and report to the game layer after the fall.
constexpr float kRoleHeight = 100;
constexpr int kRoleFrame = 1;
constexpr float kHitBoxFactor = 0.8f;
// Lies between the enemy ranks 1, 2 and 4, 5 that NIStick deals out, so a meeting is never a tie.
constexpr int kPlayerRank = 3;
constexpr float kRoleX = 200;
// The same part of the window height as the first platform's top in NIStickGroup, so the figure
// starts standing on it.
constexpr float kStartBottomFactor = 0.25f;
constexpr float kHalfHeight = 50;
constexpr int kMaxJumpsBeforeLanding = 3;
constexpr float kSlotWidthFactor = 0.375f;
constexpr float kJumpWidthFactor = 0.9f;
// Equals the scroll speed in NIStickGroup: during t the ground moves by w. Changing one alone
// changes how far a jump carries.
constexpr float kBaseScrollSpeed = 600;
constexpr float kJumpHeight = 200;
constexpr int kTrackPointCount = 50;
constexpr int kJumpSteps = kTrackPointCount - 1;
constexpr float kJumpLengthInSteps = 3;
constexpr float kSplineTension = 0;
constexpr float kDropBaseTime = 1;
constexpr float kDeathDelay = 0.2f;
// Knocked down onto the platform: the figure's centre height above the platform's top.
constexpr float kKnockedDownOffset = 50;
constexpr float kKnockedDownX = 150;
constexpr float kLabelFontSize = 40;
constexpr float kLabelGap = 5;
constexpr float kLabelRise = 100;
constexpr float kLabelSeconds = 0.5f;

float windowWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

void endGame(float delay) {
    if (NinjaGameLayer* layer = NinjaGameLayer::shareNinjaGameLayer()) layer->gameover(delay);
}

}  // namespace

bool NIRole::init() {
    GLRoleSprite::init(ANIM_RUN, kRoleHeight, kRoleFrame);
    setScaleFactor(kHitBoxFactor);
    changeRank(kPlayerRank);
    setPositionX(kRoleX);
    setPositionYWithBottomY(engine::Director::getInstance()->getVisibleSize().height * kStartBottomFactor);
    m_jumpCount = 0;
    m_jumping = false;
    m_dead = false;
    m_missEnemy = nullptr;
    runRun();
    return true;
}

// Takes the height of the feet and places the centre: a bottom of 192 gives y = 242. The offset is
// half of kRoleHeight and must follow it.
void NIRole::setPositionYWithBottomY(float y) {
    m_bottomY = y;
    setPositionY(y + kHalfHeight);
}

void NIRole::runRun() { glRunRunAnim(false); }

void NIRole::runJump() { glRunJumpAnimForever(); }

void NIRole::jump(bool rise) {
    // A fall off a platform's end counts as a jump too, so two taps remain after it. Landing sets
    // the count back to zero.
    if (m_missEnemy || m_jumpCount >= kMaxJumpsBeforeLanding) return;
    ++m_jumpCount;
    const float w = windowWidth() * kSlotWidthFactor * kJumpWidthFactor;
    const float t = w / kBaseScrollSpeed;
    // Later jumps of the same flight find the animation running and the flag set.
    if (m_jumpCount == 1) {
        runJump();
        signJumpingDelay(1);
    }
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);

    float a = w / 2;
    float h = kJumpHeight;
    // The height is k(x - a)² + h, with x the ground passed so far. In a window 800 wide w = 270,
    // a = 135 and h = 200: the figure is at 0 for x = 0, at 200 for x = 135 and back at 0 for x =
    // 270. That outreaches the gap of 180 between platforms.
    const float k = -kJumpHeight / (a * a);
    if (!rise) {
        // Puts the top of the parabola at the start, so the figure sinks at once: at x = 270 it is
        // 800 lower.
        a = 0;
        h = 0;
    }
    engine::log("pointnumber:%d", kTrackPointCount);
    // The curve starts where the figure is: point i is reached at i / 49 of the time.
    engine::PointArray* points = engine::PointArray::create(kTrackPointCount);
    points->addControlPoint(engine::Vec2(0, 0));
    for (int i = 1; i <= kJumpSteps; ++i) {
        // The curve runs on to 3w, far below the start (-4800 in the example above), so a figure
        // that meets no platform keeps falling.
        const float x = static_cast<float>(i) * kJumpLengthInSteps * w / kJumpSteps;
        points->addControlPoint(engine::Vec2(0, k * (x - a) * (x - a) + h));
    }
    // A jump in mid-air starts from the present height. The older curve would otherwise go on
    // moving the figure and later call jumpover().
    stopActionByTag(kMovementTag);
    engine::Action* curve = engine::Sequence::create(
        engine::CardinalSplineBy::create(kJumpLengthInSteps * t, points, kSplineTension),
        engine::CallFunc::create([this] { jumpover(); }));
    curve->setTag(kMovementTag);
    runAction(curve);
}

// While the flag is set, NIStick::update() tests for landing and for leaving the window; while it
// is clear, it tests for the platform's end.
void NIRole::signJumpingDelay(float) { m_jumping = true; }

void NIRole::stopjump() {
    stopActionByTag(kMovementTag);
    m_jumpCount = 0;
    runRun();
    m_jumping = false;
}

// Stops the ground and the jump curve but leaves the figure able to run actions, which the fall
// that follows needs.
void NIRole::willdie() {
    m_dead = true;
    if (NinjaGameLayer* layer = NinjaGameLayer::shareNinjaGameLayer()) layer->stopsticks();
    m_jumping = false;
    stopActionByTag(kMovementTag);
}

void NIRole::drop() {
    willdie();
    const float h = getWorldBoundBox().size.height;
    glRunDropAction(kDropBaseTime, engine::Vec2(getPositionX(), -h), [] { endGame(kDeathDelay); }, true);
}

void NIRole::crash() {
    NIStick* stick = nullptr;
    if (NinjaGameLayer* layer = NinjaGameLayer::shareNinjaGameLayer()) {
        if (NIStickGroup* group = layer->getStickGroup()) stick = group->getCurStick();
    }
    if (!stick) {
        // No platform under the figure to be knocked onto: it falls out of the window instead.
        drop();
        return;
    }
    willdie();
    // Platforms stand at y = 0, so the height is also the top: a platform 192 high puts the
    // figure's centre at 242.
    const float top = stick->getSize().height + kKnockedDownOffset;
    glRunDropAction(kDropBaseTime, engine::Vec2(kKnockedDownX, top), [] { endGame(kDeathDelay); }, true);
}

// Reached when a curve runs its full length or when NIStick finds the figure below the window.
// There is no fall left to show, hence no delay.
void NIRole::jumpover() {
    MusicManager::getInstance()->playEffect(EFFECT_CRASH2, false);
    endGame(0);
}

void NIRole::addScore(int n, const engine::Vec2& p) {
    if (NinjaGameLayer* layer = NinjaGameLayer::shareNinjaGameLayer()) {
        if (ScoreNode* score = layer->getScoreNode()) score->addScore(n);
    }
    const std::string font = isChineseLanguage() ? "Arial" : "eurostileRegular.ttf";
    engine::Label* label = engine::Label::createWithTTF("+ " + std::to_string(n), font, kLabelFontSize);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The points are already counted here, so a missing label or scene costs just the floating
    // text.
    if (!label || !scene) return;
    label->setColor(engine::Color3B(0, 0, 0));
    // The label is centred on its position, so half its height and the gap lift its lower edge 5
    // above p.
    label->setPosition(p + engine::Vec2(0, label->getContentSize().height / 2 + kLabelGap));
    scene->addChild(label);
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kLabelSeconds, engine::Vec2(0, kLabelRise)),
                              engine::FadeOut::create(kLabelSeconds)),
        engine::RemoveSelf::create()));
}
