// The zig-zag road game.
#include "scene/CrazyRun/CrazyRunGameLayer.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/EventListenerPhysicsContact.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "scene/CrazyRun/CRRoadGroup.h"
#include "scene/CrazyRun/CRRoadManager.h"
#include "scene/CrazyRun/CRRoadNode.h"
#include "scene/CrazyRun/CRRoleSprite.h"
#include "scene/Global/GLViewUtil.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/ScoreNode.h"

namespace {

constexpr float kStartDelay = 0.1f;
constexpr float kGuideFontSize = 60;
// The whole road is drawn turned by this much, clockwise.
constexpr float kWorldRotation = 45;
// The road slides under the figure this far each second.
constexpr float kSlideDistance = 1200;
constexpr float kSlideSeconds = 1;
// One point every 0.1 s.
constexpr int kScoreStep = 1;
constexpr float kScoreInterval = 0.1f;
// The time scale rises to 1.3 over 120 s.
constexpr float kSpeedUpTarget = 1.3f;
constexpr float kSpeedUpSeconds = 120;
constexpr int kRiceScore = 50;
constexpr const char* kRiceText = "+ 50";
constexpr float kGameOverDelay = 0.6f;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The slide that keeps the road moving under a figure walking that way, in the road's frame.
engine::Vec2 slideOffset(CRRoadPoint::Direction heading) {
    switch (heading) {
        case CRRoadPoint::UP: return {0, -kSlideDistance};
        case CRRoadPoint::DOWN: return {0, kSlideDistance};
        case CRRoadPoint::LEFT: return {kSlideDistance, 0};
        case CRRoadPoint::RIGHT: return {-kSlideDistance, 0};
    }
    return {};
}

// The heading after a tap on one half of the screen, or the same heading when the turn would lead back
// down the road.
CRRoadPoint::Direction turned(CRRoadPoint::Direction heading, bool leftHalf) {
    switch (heading) {
        case CRRoadPoint::UP: return leftHalf ? CRRoadPoint::LEFT : CRRoadPoint::RIGHT;
        case CRRoadPoint::LEFT: return leftHalf ? CRRoadPoint::LEFT : CRRoadPoint::UP;
        case CRRoadPoint::RIGHT: return leftHalf ? CRRoadPoint::UP : CRRoadPoint::RIGHT;
        default: return heading;
    }
}

}  // namespace

CrazyRunGameLayer* CrazyRunGameLayer::instance = nullptr;

CrazyRunGameLayer::~CrazyRunGameLayer() {
    if (instance == this) instance = nullptr;
}

CrazyRunGameLayer* CrazyRunGameLayer::shareCrazyRunGameLayer() { return instance; }

bool CrazyRunGameLayer::init() {
    GameLayerBase::init();
    instance = this;
    addGameBackground();

    CRRoadManager::getInstance()->clear();
    m_direction = CRRoadPoint::UP;
    m_running = false;

    const engine::Size win = windowSize();
    engine::Node* world = engine::Node::create();
    addChild(world);
    m_roleSprite = CRRoleSprite::create();
    m_gameBase = engine::Node::create();
    if (!m_roleSprite || !m_gameBase) return false;
    // The road draws over the figure.
    world->addChild(m_roleSprite);
    world->addChild(m_gameBase);
    m_roadGroup = CRRoadGroup::create();
    if (!m_roadGroup) return false;
    m_gameBase->addChild(m_roadGroup);

    // Turned about its corner, then moved back so that the figure stays where it stood on the screen.
    const engine::Vec2 before = world->convertToWorldSpace(m_roleSprite->getPosition());
    world->setRotation(kWorldRotation);
    const engine::Vec2 after = world->convertToWorldSpace(m_roleSprite->getPosition());
    world->setPosition(before - after);

    addScoreNode();
    addGuide(engine::Vec2(win.width / 2, 3 * win.height / 4), kGuideFontSize);
    scheduleOnce(&CrazyRunGameLayer::readyStartGame, kStartDelay);
    return true;
}

void CrazyRunGameLayer::onEnter() {
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &CrazyRunGameLayer::touchBegan);

    engine::EventListenerPhysicsContact* contacts = engine::EventListenerPhysicsContact::create();
    contacts->onContactBegin = [this](engine::PhysicsContact& contact) { return contactBegan(contact); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(contacts, this);
}

void CrazyRunGameLayer::onExit() {
    GameLayerBase::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void CrazyRunGameLayer::readyStartGame(float) { startGame(); }

void CrazyRunGameLayer::startGame() {
    refrestStatusWhenDirectionChanged();
    m_roadGroup->startGame();
    m_roleSprite->start();
    if (ScoreNode* score = getNewScoreNode()) score->startUpdate(kScoreStep, kScoreInterval);
    startSpeedUp(kSpeedUpTarget, kSpeedUpSeconds);
    m_running = true;
}

void CrazyRunGameLayer::stopGame() {
    // Resuming from a pause after the end brings the listeners back and lets the figure's body touch the
    // edge again: the game must not end a second time.
    if (isGameEnded()) return;
    m_eventDispatcher->removeEventListenersForTarget(this);
    if (ScoreNode* score = getNewScoreNode()) score->stopUpdate();
    m_roadGroup->stopGame();
    m_roleSprite->stopAllActions();
    m_gameBase->stopAllActions();
    gotoGameOverLayerNew(kGameOverDelay);
}

void CrazyRunGameLayer::refrestStatusWhenDirectionChanged() {
    m_gameBase->stopAllActions();
    m_gameBase->runAction(
        engine::RepeatForever::create(engine::MoveBy::create(kSlideSeconds, slideOffset(m_direction))));
    m_roleSprite->walkWithDirection(m_direction);
}

bool CrazyRunGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    // A game that has ended stays as it ended, also when a pause and resume gave it its listeners back.
    if (isGameEnded()) return false;
    const bool leftHalf = touch->getLocation().x < windowSize().width / 2;
    const CRRoadPoint::Direction heading = turned(m_direction, leftHalf);
    if (heading == m_direction) {
        MusicManager::getInstance()->playEffect(EFFECT_TOUCH_FAIL, false);
        return false;
    }
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    m_direction = heading;
    refrestStatusWhenDirectionChanged();
    return true;
}

bool CrazyRunGameLayer::contactBegan(engine::PhysicsContact& contact) {
    engine::Node* a = contact.getNodeA();
    engine::Node* b = contact.getNodeB();
    // Contacts are only reported: the answer is always no response.
    if (!a || !b) return false;
    const bool roleA = a->getTag() == CRRoleSprite::kRoleTag;
    const bool roleB = b->getTag() == CRRoleSprite::kRoleTag;
    if (!roleA && !roleB) return false;
    if (isGameEnded()) return false;
    engine::Node* other = roleA ? b : a;
    if (other->getTag() == CRRoadNode::kRiceTag) {
        MusicManager::getInstance()->playEffect(EFFECT_SCORE, false);
        other->removeFromParent();
        const engine::Size win = windowSize();
        GLViewUtil::getInstance()->showRemindText(kRiceText, engine::Vec2(win.width / 2, win.height / 2));
        if (ScoreNode* score = getNewScoreNode()) score->addScore(kRiceScore);
    } else {
        MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
        CRRoadNode::shark(other);
        stopGame();
    }
    return false;
}
