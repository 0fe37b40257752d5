// The rotating circle.
#include "scene/AA2/AA2CircleNode.h"

#include <cmath>
#include <numbers>
#include <string>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scene/AA2/AA2GameLayer.h"
#include "scene/AA2/AA2HoopNode.h"
#include "scene/AA2/AA2Manager.h"
#include "scene/AA2/AA2RoleGroup.h"
#include "scene/GameFont.h"

namespace {

// The circle's centre sits at (W/2, 2H/3).
constexpr float kCentreHeightFraction = 2.0f / 3.0f;
constexpr float kPictureHeight = 205;
constexpr float kLevelFontSize = 100;
constexpr const char* kFirstLevelText = "1";
// Hoops stand on a ring of this radius.
constexpr float kHoopRadius = 100;
// A hoop's stick points away from the centre when the hoop is turned a quarter turn past its angle.
constexpr float kQuarterTurn = 90;
constexpr float kFullTurn = 360;
// The ring turns its speed in degrees once a second, for ever.
constexpr float kTurnSeconds = 1.0f;
constexpr float kGrowSeconds = 0.75f;
constexpr float kShrinkSeconds = 0.75f;

}  // namespace

// The centre follows the visible size: 640 by 960 gives (320, 640).
engine::Vec2 AA2CircleNode::getCentre() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return {win.width / 2, win.height * kCentreHeightFraction};
}

bool AA2CircleNode::init() {
    if (!GLNode::init()) return false;
    setPosition(getCentre());

    if (engine::Sprite* picture = engine::Sprite::create("aa2_circle.png")) {
        const float height = picture->getContentSize().height;
        // Scaled to a fixed height whatever the size of the file: a picture 410 high gets a scale
        // of 0.5. The check avoids dividing by a height of zero.
        if (height > 0) picture->setScale(kPictureHeight / height);
        addChild(picture);
    } else {
        engine::log("AA2CircleNode::init: no picture aa2_circle.png");
    }

    m_levelLabel = engine::Label::createWithTTF(kFirstLevelText, gameFontName(), kLevelFontSize);
    // A missing picture is only logged, but a missing label or ring fails the build, because
    // startNewTurn uses both without checking them.
    if (!m_levelLabel) return false;
    m_levelLabel->setColor(engine::Color3B::WHITE);
    addChild(m_levelLabel);

    // The hoops get a node of their own, so that turning it leaves the picture and the level
    // number upright.
    m_hoopRing = engine::Node::create();
    if (!m_hoopRing) return false;
    addChild(m_hoopRing);
    return true;
}

void AA2CircleNode::startNewTurn() {
    // The endless turn of the previous level has to stop first, or its speed would add to the new
    // one. The ring then starts again from angle 0.
    stopAllActions();
    m_hoopRing->stopAllActions();
    m_hoopRing->setRotation(0);

    const AA2GKInfo info = AA2Manager::getInstance()->getCurGKInfo();
    // The level index counts from 0, so index 0 is shown as "1".
    m_levelLabel->setString(std::to_string(AA2Manager::getInstance()->getGuankia() + 1));
    // Each repeat turns the ring by the level's speed within one second; a speed of 90 makes a
    // full turn in 4 seconds.
    m_hoopRing->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, info.m_rotationSpeed)));

    m_hoopRing->removeAllChildren();
    // Spreads the starting hoops evenly: 4 hoops stand at 0, 90, 180 and 270 degrees. A level
    // without hoops skips the division by zero.
    if (info.m_hoopCount > 0) {
        const float step = kFullTurn / static_cast<float>(info.m_hoopCount);
        for (int i = 0; i < info.m_hoopCount; ++i) addHoopWithDegree(step * static_cast<float>(i));
    }

    setScale(0);
    runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, 1), engine::CallFunc::create([] {})));
}

// The next turn starts only after the circle has shrunk to nothing. The layer is looked up at that
// moment and may be absent, in which case no turn follows.
void AA2CircleNode::endCurTurn() {
    runAction(engine::Sequence::create(engine::ScaleTo::create(kShrinkSeconds, 0), engine::CallFunc::create([] {
                                           if (AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer()) {
                                               layer->startNewTurn();
                                           }
                                       })));
}

// The angle is measured within the ring, not on the screen. For 0 degrees the hoop stands at (100,
// 0) with a rotation of -90; the minus sign is there because node rotation runs clockwise while
// the angle runs counterclockwise.
void AA2CircleNode::addHoopWithDegree(float degrees) {
    const auto radians = static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180.0);
    AA2HoopNode* hoop = AA2HoopNode::create();
    if (!hoop) {
        engine::log("AA2CircleNode::addHoopWithDegree: the hoop failed to build");
        return;
    }
    hoop->setPosition(engine::Vec2(std::cos(radians) * kHoopRadius, std::sin(radians) * kHoopRadius));
    hoop->setRotation(-(degrees + kQuarterTurn));
    m_hoopRing->addChild(hoop);
}

// Cancels the ring's current turn so that the hoop lands straight below the centre on the screen.
// At a ring rotation of 30 it is placed at -60 degrees, which the ring's clockwise turn carries to
// -90, and its own rotation of -30 adds up with the ring's to 0.
void AA2CircleNode::addNewHoop() { addHoopWithDegree(m_hoopRing->getRotation() - kQuarterTurn); }

void AA2CircleNode::startCheckCollision() { scheduleUpdate(); }

void AA2CircleNode::stopCheckCollision() { unscheduleUpdate(); }

// Runs once a frame, only between startCheckCollision and stopCheckCollision.
void AA2CircleNode::update(float) {
    AA2GameLayer* layer = AA2GameLayer::shareAA2GameLayer();
    if (!layer) return;
    for (engine::Node* child : m_hoopRing->getChildren()) {
        auto* hoop = dynamic_cast<AA2HoopNode*>(child);
        if (!hoop || !hoop->isCrashed()) continue;
        MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
        layer->stopGame();
        if (AA2RoleGroup* group = layer->getRoleGroup()) group->crashFirstRole();
        // The first hoop met ends the game: one sound, one fall.
        stopCheckCollision();
        // Leaves the loop at once, so the list of hoops is not walked any further after the game
        // was stopped.
        return;
    }
}
