// The turning wheel of the spin colour game.
#include "scene/AAA/AACircleNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "scene/AAA/AAAGameLayer.h"
#include "scene/AAA/AARoleSprite.h"
#include "scene/ScoreNode.h"

namespace {

// Degrees a second: 180 on turn 1, 200 on turn 2, and the top speed of 360 from turn 10 on.
constexpr float kFirstTurnSpeed = 180;
constexpr float kSpeedStepPerTurn = 20;
constexpr float kTopSpeed = 360;
constexpr float kRotateSeconds = 1;
constexpr float kGrowSeconds = 1;
constexpr float kZoomOutSeconds = 1;
constexpr float kZoomOutScale = 5;
constexpr float kFullTurnDegrees = 360;
constexpr std::size_t kFiguresPerTurn = 9;
// A sector spans 2 pi / 3, kept as the single-precision value the sector test is defined with.
constexpr float kSectorRadians = 2.0943951f;

}  // namespace

bool AACircleNode::init() {
    if (!engine::Node::init()) return false;
    // Added before the wheel's picture, so the picture draws over the figures.
    m_roleHolder = engine::Node::create();
    addChild(m_roleHolder);
    drawCircle();
    return true;
}

void AACircleNode::drawCircle() {
    if (engine::Sprite* wheel = engine::Sprite::create("aa_circle.png")) {
        addChild(wheel);
    } else {
        engine::log("AACircleNode::drawCircle: no picture aa_circle.png");
    }
}

float AACircleNode::getCurSpeed(int turn) {
    return std::min(kTopSpeed, kFirstTurnSpeed + kSpeedStepPerTurn * static_cast<float>(turn - 1));
}

void AACircleNode::startRotate(int turn) {
    // Stopped by tag, so the zoom-out sequence whose callback starts a later turn is left alone.
    // An old spin left running would add its speed to the new one.
    stopActionByTag(kRotateTag);
    // The angle only matters modulo a full turn; keeping it small keeps the single-precision sector test exact
    // however long the game runs.
    setRotation(std::fmod(getRotation(), kFullTurnDegrees));
    auto* spin = engine::RepeatForever::create(engine::RotateBy::create(kRotateSeconds, -getCurSpeed(turn)));
    spin->setTag(kRotateTag);
    runAction(spin);
    if (turn > 1) {
        // The zoom-out left the wheel at five times its size. Touch waits until it has grown back,
        // or a figure could drop onto a wheel still growing.
        setScale(0);
        runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, 1), engine::CallFunc::create([] {
                                               if (AAAGameLayer* layer = AAAGameLayer::shareAAAGameLayer()) {
                                                   layer->enableTouch();
                                               }
                                           })));
    }
}

void AACircleNode::addRoleToSelf(AARoleSprite* figure) {
    AAAGameLayer* layer = AAAGameLayer::shareAAAGameLayer();
    if (!figure || !layer) return;
    // Cancels the wheel's own rotation: at -90 degrees the figure gets 90, so it lands upright and
    // then turns with the wheel.
    figure->setRotation(-getRotation());
    engine::Node* parent = figure->getParent();
    // Read while the figure still has the parent its position belongs to; converting it into the
    // holder's space below keeps the figure from jumping.
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(figure->getPosition()) : figure->getPosition();
    // The tree owns the figure, so removing it could free it before the holder takes it.
    const engine::RefPtr<AARoleSprite> keep(figure);
    figure->removeFromParent();
    figure->setPosition(m_roleHolder->convertToNodeSpace(world));
    m_roleHolder->addChild(figure);

    if (checkCollision(figure)) {
        // This path brings back neither touch nor a new figure, so no further drop follows.
        stopActionByTag(kRotateTag);
        return;
    }
    if (ScoreNode* score = layer->getScoreNode()) score->addScore(1);
    figure->runStand();
    if (m_roleHolder->getChildrenCount() == kFiguresPerTurn) {
        runAction(engine::Sequence::create(engine::ScaleTo::create(kZoomOutSeconds, kZoomOutScale),
                                           engine::CallFunc::create([this] {
                                               // Cleared before newTurn, so the next turn counts
                                               // from 0 and its figures meet none of the old ones.
                                               m_roleHolder->removeAllChildren();
                                               if (AAAGameLayer* live = AAAGameLayer::shareAAAGameLayer()) {
                                                   live->newTurn();
                                               }
                                           })));
    } else {
        layer->enableTouch();
        layer->generateNewRole();
    }
}

bool AACircleNode::checkCollision(AARoleSprite* figure) {
    const auto& children = m_roleHolder->getChildren();
    const engine::Rect box = figure->getWorldBoundBox();
    // The tested figure was added last, so stopping one short keeps it from meeting itself.
    // Written as i + 1 because size() - 1 would wrap on an empty list.
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        auto* other = dynamic_cast<AARoleSprite*>(children[i]);
        if (!other) continue;
        const engine::Rect otherBox = other->getWorldBoundBox();
        if (!box.intersectsRect(otherBox)) continue;
        MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
        if (box.getMinX() < otherBox.getMinX()) {
            other->setFlippedX(true);
        } else {
            figure->setFlippedX(true);
        }
        other->runDead(false);
        figure->runDead(true);
        return true;
    }

    constexpr double kPi = std::numbers::pi;
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const float rotation = std::fmod(getRotation(), kFullTurnDegrees);
    // The middle of the figure's sector, counter-clockwise, with the top of the wheel at pi / 2.
    // Role 2 at rotation -240 gives 120 + 90 + 240 = 450 degrees, brought down to 90: right on
    // top. At rotation -90 it gives 300.
    auto a = static_cast<float>(static_cast<double>(static_cast<float>(figure->getRoleId() - 1) * kSectorRadians) +
                                kPi / 2 + static_cast<double>(-rotation) * kPi / 180);
    while (a < 0) a = static_cast<float>(a + kTwoPi);
    while (a > kTwoPi) a = static_cast<float>(a - kTwoPi);
    const float halfSector = kSectorRadians / 2;
    // The top must lie within 60 degrees of the sector's middle, so middles from 30 to 150 degrees
    // survive. A middle of 300 fails, as 300 - 60 = 240 is past 90.
    if (a - halfSector > kPi / 2 || a + halfSector < kPi / 2) {
        MusicManager::getInstance()->playEffect(EFFECT_DIE, false);
        figure->runDead(true);
        return true;
    }
    return false;
}
