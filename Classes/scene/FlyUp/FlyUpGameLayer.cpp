// The fly up climb.
#include "scene/FlyUp/FlyUpGameLayer.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "scene/FlyUp/FUBarrierGroup.h"
#include "scene/FlyUp/FURoleSprite.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kGroundLineFile = "gl_ground_line.png";
constexpr float kGroundLineY = 300;
constexpr float kGuideFontSize = 60;

}  // namespace

FlyUpGameLayer* FlyUpGameLayer::instance = nullptr;

// Clears the pointer only if it still refers to this layer; a newer layer may have set it in its
// own init before this one is destroyed.
FlyUpGameLayer::~FlyUpGameLayer() {
    if (instance == this) instance = nullptr;
}

FlyUpGameLayer* FlyUpGameLayer::shareFlyUpGameLayer() { return instance; }

bool FlyUpGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    addGameBackground();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    // Holds all that scrolls with the climb: ground line, barriers and figure. Anything that
    // should stay fixed on the screen must not be added here.
    m_gameBase = engine::Node::create();
    addChild(m_gameBase);

    engine::Sprite* ground = engine::Sprite::create(kGroundLineFile);
    if (ground) {
        // One factor for both axes, so the line's height grows with its width: a picture 720 wide
        // in a window 1080 wide is scaled by 1.5.
        if (ground->getContentSize().width > 0) ground->setScale(win.width / ground->getContentSize().width);
        ground->setPosition(engine::Vec2(win.width / 2, kGroundLineY));
        m_gameBase->addChild(ground);
    } else {
        // The game can run without the ground line, while a missing barrier group or figure makes
        // init fail.
        engine::log("FlyUpGameLayer::init: no picture %s", kGroundLineFile);
    }

    m_barrierGroup = FUBarrierGroup::create();
    if (!m_barrierGroup) return false;
    m_gameBase->addChild(m_barrierGroup);

    m_roleSprite = FURoleSprite::create();
    if (!m_roleSprite) return false;
    m_gameBase->addChild(m_roleSprite);

    addScoreNode();
    if (!m_scoreNode) return false;
    m_scoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height / 2), kGuideFontSize);
    return true;
}

void FlyUpGameLayer::onEnter() {
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &FlyUpGameLayer::touchBegan);
}

void FlyUpGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

// The first tap does double duty: it removes the guide, starts the game and then also makes the
// figure jump, so start() on the figure comes before its first jump().
bool FlyUpGameLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (m_stopped) return false;
    if (GuideNode::s_showing) {
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        startGame();
    }
    m_roleSprite->jump();
    return true;
}

void FlyUpGameLayer::startGame() {
    m_barrierGroup->start();
    m_roleSprite->start();
}

// The flag turns down any touch that still reaches touchBegan. The figure is not stopped here.
void FlyUpGameLayer::stopGame() {
    m_stopped = true;
    m_barrierGroup->stop();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

// Moves the base down by as much as the figure is above mid-screen: with half at 1050 and the
// figure at 1100, the base drops 50 and the figure is back at 1050. Below the middle nothing
// moves, so the view never follows a fall and the figure can drop out of the bottom. This works
// only while the figure is a descendant of m_gameBase.
void FlyUpGameLayer::adjustGameBasePos() {
    const float half = engine::Director::getInstance()->getVisibleSize().height / 2;
    const float figureY = m_roleSprite->getWorldPosition().y;
    if (figureY > half) m_gameBase->setPositionY(m_gameBase->getPositionY() + (half - figureY));
}
