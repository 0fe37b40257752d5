// The spin colour game layer.
#include "scene/AAA/AAAGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "scene/AAA/AACircleNode.h"
#include "scene/AAA/AARoleSprite.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

// A 320 x 50 banner stretched over the window's width.
constexpr float kBannerWidth = 320;
constexpr float kBannerHeight = 50;
// Measured from the banner's top, so a taller banner lifts the wheel; the landing point is then
// 530 + 425 = 955 units above the banner.
constexpr float kWheelCentreAboveBanner = 530;
constexpr float kLandingAboveCentre = 425;
constexpr float kCeilingFromTop = 200;
const engine::Color3B kScoreColour(65, 59, 71);
constexpr float kScoreFontSize = 60;
constexpr float kScoreInset = 90;
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideFontSize = 60;

}  // namespace

AAAGameLayer* AAAGameLayer::instance = nullptr;

AAAGameLayer::~AAAGameLayer() {
    // A newer layer may have run init before this one is destroyed; its pointer must survive.
    if (instance == this) instance = nullptr;
}

AAAGameLayer* AAAGameLayer::shareAAAGameLayer() { return instance; }

// The banner is 50 * frame width / 320 pixels tall, then turned into design units by window height
// / frame height: a 1080 x 1920 frame and a window 1920 units high give 168.75. Without a view or
// a frame height the result is 0 and nothing is divided by zero.
float AAAGameLayer::bannerHeight() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getVisibleSize();
    engine::GLView* view = director->getOpenGLView();
    if (!view || view->getFrameSize().height <= 0) return 0;
    const engine::Size pixels = view->getFrameSize();
    return kBannerHeight * win.height * pixels.width / (kBannerWidth * pixels.height);
}

engine::Vec2 AAAGameLayer::wheelCentre() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return {win.width / 2, bannerHeight() + kWheelCentreAboveBanner};
}

engine::Vec2 AAAGameLayer::landingPoint() { return wheelCentre() + engine::Vec2(0, kLandingAboveCentre); }

bool AAAGameLayer::init() {
    GameLayerBase::init();
    // Set before the children are built, because the wheel and the figures find the layer through
    // this pointer.
    instance = this;
    m_canTouch = true;
    m_turn = 0;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* ceiling = engine::Sprite::create("gl_ground_line.png")) {
        ceiling->setPosition(engine::Vec2(win.width / 2, win.height - kCeilingFromTop));
        const float width = ceiling->getContentSize().width;
        if (width > 0) ceiling->setScale(win.width / width);
        addChild(ceiling);
    }

    m_circleNode = AACircleNode::create();
    m_circleNode->setPosition(wheelCentre());
    addChild(m_circleNode);

    m_scoreNode = ScoreNode::create();
    addChild(m_scoreNode);
    m_scoreNode->setColor(kScoreColour);
    m_scoreNode->setFontSize(kScoreFontSize);
    m_scoreNode->setPosition(engine::Vec2(kScoreInset, win.height - kScoreInset));
    m_scoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height * kGuideHeightFraction), kGuideFontSize);
    // Comes last because newTurn uses m_circleNode unchecked; the first turn is number 1, not 0.
    newTurn();
    return true;
}

void AAAGameLayer::onEnter() {
    GameLayerBase::onEnter();
    m_touchListener = addOwnTouchListener(this, &AAAGameLayer::onTouchBegan);
}

void AAAGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
    m_touchListener.reset();
}

bool AAAGameLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!m_canTouch) return false;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    // Locked before the drop so that a second tap cannot drop the same figure again; touch stays
    // off until enableTouch is called.
    disableTouch();
    if (m_hangingSprite) m_hangingSprite->dropToTarget();
    return true;
}

void AAAGameLayer::newTurn() {
    ++m_turn;
    // The bag must be refilled before generateNewRole, since creating a figure deals its colour
    // from it.
    AARoleSprite::shuffleRoleIds();
    generateNewRole();
    m_circleNode->startRotate(m_turn);
}

void AAAGameLayer::generateNewRole() {
    // Only the pointer moves on; the previous figure is not removed from its parent here. A failed
    // create leaves null, which onTouchBegan checks.
    m_hangingSprite = AARoleSprite::create();
    if (m_hangingSprite) addChild(m_hangingSprite);
}

void AAAGameLayer::gameover(float delay) {
    // Touch goes off first, so no tap drops a figure during the delay before the switch.
    stopGame();
    GlobalData::getInstance()->m_lastScore = m_scoreNode ? m_scoreNode->getCurrentScore() : 0;
    gotoGameoverLayer(delay);
}
