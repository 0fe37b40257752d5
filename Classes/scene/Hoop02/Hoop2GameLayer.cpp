// The hoops 2 game.
#include "scene/Hoop02/Hoop2GameLayer.h"

#include "MusicManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/Hoop02/HOPowerNode.h"
#include "scene/Hoop02/HORoleSprite.h"
#include "scene/Hoop02/HORopeCircleGroup.h"
#include "scene/Hoop02/HORopeCircleNode.h"
#include "scene/RZTimeProgress.h"
#include "scene/ScoreNode.h"

namespace {

// Builds the scene and connects the figure, the hoops, the touch input and the time bar, which
// find each other through the shared instance. The game waits after init() until the figure's
// first landing calls startGame(); from then on two parents carry the hoops left at the same
// speed, one behind the figure and one in front. A passed hoop refills part of the bar, while a
// crash or an empty bar makes the figure fall or die, and that in turn calls stopGame().
constexpr float kGroundPerHeight = 0.35f;
// The world streams past at half a window a second.
constexpr float kWorldSpeedPerWidth = 0.5f;
constexpr int kBackHoopsZ = 0;
constexpr int kFigureZ = 1;
constexpr int kFrontHalvesZ = 2;
constexpr float kTimeBarLength = 300;
// The full bar lasts four rises of the highest jump.
constexpr float kTimeBarRises = 4;
// A clean pass wins back two rises' worth of the bar.
constexpr float kPassRewardRises = 2;
constexpr float kTimeBarBelowTop = 150;
constexpr float kScoreX = 90;
constexpr float kGuideFontSize = 60;
constexpr int kPassScore = 1;
constexpr float kGameOverDelay = 0.3f;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// The rise of the highest jump, in seconds: 1.2 s on a 1080-wide window.
float riseSeconds() {
    const float width = window().width;
    // The width cancels in the first division, which leaves 2 x 0.6 = 1.2 s scaled by 1080 /
    // width: 2.4 s on a 540-wide window. It must match the rise time at power 1 in
    // HORoleSprite::jump().
    return width / (kWorldSpeedPerWidth * width) * 0.6f / (width / 1080);
}

engine::Action* streamLeftForever() {
    // Each call makes a new action, because one action object can drive only one node.
    return engine::RepeatForever::create(
        engine::MoveBy::create(1.0f, engine::Vec2(-kWorldSpeedPerWidth * window().width, 0)));
}

}  // namespace

Hoop2GameLayer* Hoop2GameLayer::instance = nullptr;

Hoop2GameLayer::~Hoop2GameLayer() {
    // A newer layer may already have registered itself before this one is destroyed, and its entry
    // must stay.
    if (instance == this) instance = nullptr;
}

Hoop2GameLayer* Hoop2GameLayer::shareHoop2GameLayer() { return instance; }

bool Hoop2GameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the children are built, so the shared lookup already finds this layer from here
    // on. If a later step fails, the destructor clears it again.
    instance = this;
    m_running = false;
    m_stopGame = false;
    const engine::Size win = window();
    const float ground = kGroundPerHeight * win.height;
    addGameBackground();
    addBottomLine(ground);

    m_landscape = GLLandscapeView::create(kWorldSpeedPerWidth * win.width, ScrollImage::DIRECTION_HORIZONTAL, false);
    if (!m_landscape) return false;
    addChild(m_landscape);
    m_landscape->addGroundView(ground);
    m_landscape->addCloudView();
    m_landscape->addStarView();
    m_landscape->addBottomView(ground);

    m_ropeCircleParent01 = engine::Node::create();
    addChild(m_ropeCircleParent01, kBackHoopsZ);
    m_ropeCircleParent02 = engine::Node::create();
    addChild(m_ropeCircleParent02, kFrontHalvesZ);

    m_roleSprite = HORoleSprite::create();
    if (!m_roleSprite) return false;
    addChild(m_roleSprite, kFigureZ);

    m_ropeCircleGroup = HORopeCircleGroup::create();
    // The group sits inside the moving back parent, so hoops stream without actions of their own.
    m_ropeCircleParent01->addChild(m_ropeCircleGroup);

    m_powerNode = HOPowerNode::create();
    if (!m_powerNode) return false;
    addChild(m_powerNode);

    // The bar lasts 4 x 1.2 = 4.8 s on a 1080-wide window; counting begins in startGame().
    m_timeProgress = RZTimeProgress::create(kTimeBarLength, RZTimeProgress::TURNED, kTimeBarRises * riseSeconds(),
                                            [this] { timeOver(); });
    if (!m_timeProgress) return false;
    m_timeProgress->setPosition(engine::Vec2(win.width / 2, win.height - kTimeBarBelowTop));
    addChild(m_timeProgress);

    addScoreNode();
    if (m_scoreNode) {
        m_scoreNode->setSoundId(EFFECT_SCORE);
        m_scoreNode->setPositionX(kScoreX);
    }
    addGuide(engine::Vec2(win.width / 2, 3 * win.height / 4), kGuideFontSize);
    return true;
}

void Hoop2GameLayer::startGame() {
    // stopGame() leaves m_running set, so a landing after the end cannot start the world again.
    if (m_running) return;
    m_running = true;
    m_ropeCircleGroup->startGame();
    m_ropeCircleParent01->runAction(streamLeftForever());
    m_ropeCircleParent02->runAction(streamLeftForever());
    m_timeProgress->startCount();
}

void Hoop2GameLayer::stopGame() {
    m_ropeCircleParent01->stopAllActions();
    m_ropeCircleParent02->stopAllActions();
    m_landscape->stopAllActions();
    m_ropeCircleGroup->stopGame();
    m_timeProgress->stopCount();
    m_powerNode->stopGame();
    m_stopGame = true;
}

void Hoop2GameLayer::passHoop() {
    if (m_scoreNode) m_scoreNode->addScore(kPassScore);
    // The rise time cancels out, so a pass gives 2 / 4 = 0.5 whatever the window's width.
    m_timeProgress->rewardValue(kPassRewardRises * riseSeconds() / (kTimeBarRises * riseSeconds()));
}

void Hoop2GameLayer::changeParent(HORopeCircleNode* hoop, bool front) {
    engine::Sprite* half = hoop ? hoop->getRightCircle() : nullptr;
    if (!half || !half->getParent()) return;
    engine::Node* target = front ? m_ropeCircleParent02 : static_cast<engine::Node*>(hoop);
    // Makes repeated calls harmless: a half that is already in the right place is not touched.
    if (half->getParent() == target) return;
    // Removing the half drops its parent's reference; this one keeps the sprite alive until the
    // new parent has taken it.
    const engine::RefPtr<engine::Sprite> hold(half);
    // The world position is read before the move and converted back after it, so the half does not
    // jump on screen. Both parents stream at the same speed, which keeps it lined up with the left
    // half.
    const engine::Vec2 world = half->getParent()->convertToWorldSpace(half->getPosition());
    half->removeFromParentAndCleanup(false);
    target->addChild(half, 0);
    half->setPosition(target->convertToNodeSpace(world));
}

void Hoop2GameLayer::timeOver() {
    // Once a crash has ended the game, an empty bar must not start a second ending.
    if (m_stopGame) return;
    MusicManager::getInstance()->playEffect(EFFECT_DIE, false);
    // Either ending calls stopGame() itself, so it is not called here.
    if (m_roleSprite->getJumping()) {
        m_roleSprite->drop();
    } else {
        m_roleSprite->dead();
    }
}
