// The five balls of the walk and run game.
#include "scene/WalkAndRun/WABallGroup.h"

#include <vector>

#include "MusicManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/Global/KeptSnapshot.h"
#include "scene/ScoreNode.h"
#include "scene/WalkAndRun/WABallSprite.h"
#include "scene/WalkAndRun/WADimensions.h"
#include "scene/WalkAndRun/WARoleSprite.h"
#include "scene/WalkAndRun/WalkAndRunGameLayer.h"

namespace {

// Places the balls one after another to the right and moves the whole group left at walking or
// running speed, while each ball bounces by its own actions. Once startGame is called,
// checkCollision compares each ball with the figure, ends the game at a hit, scores a ball that
// has just gone past, and sends one that has left the window behind the last placed ball.
constexpr int kBallCount = 5;
// The first ball starts this far beyond the right edge.
constexpr float kFirstBallBeyondEdge = 150;
constexpr float kScrollSeconds = 1;
// A ball is taken as 100 wide: its centre plus this is its right side.
constexpr float kBallHalfWidth = 50;
constexpr float kDeadSeconds = 0.5f;
constexpr float kGameOverDelay = 0.3f;

}  // namespace

bool WABallGroup::init() {
    engine::Node::init();
    m_lastBallSprite = nullptr;
    for (int i = 0; i < kBallCount; ++i) {
        WABallSprite* ball = WABallSprite::create();
        if (!ball) return false;
        addChild(ball);
        // The ball is added first, because resetting it records its world position, which depends
        // on the group.
        resetBallSprite(ball);
    }
    return true;
}

void WABallGroup::startGame() {
    schedule(&WABallGroup::checkCollision,
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
}

void WABallGroup::scrollBy(float distance) {
    // Without this a change from walking to running would add the moves up, 300 and 700 making
    // 1000 units a second. The balls' bounces go on, as they run on the balls themselves.
    stopAllActions();
    // One move lasts one second, so the distance is also the speed.
    runAction(engine::RepeatForever::create(engine::MoveBy::create(kScrollSeconds, engine::Vec2(-distance, 0))));
}

void WABallGroup::runWalk() { scrollBy(wa::kWalkSpeed); }

void WABallGroup::runRun() { scrollBy(wa::kRunSpeed); }

void WABallGroup::resetBallSprite(WABallSprite* ball) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float y = win.height * wa::kGroundShare;
    if (!m_lastBallSprite) {
        ball->setPosition(engine::Vec2(win.width + kFirstBallBeyondEdge, y));
    } else {
        // Half a window to a whole window after the last one.
        const float gap = win.width / 2 + engine::random::uniform() * win.width / 2;
        ball->setPosition(engine::Vec2(m_lastBallSprite->getPositionX() + gap, y));
    }
    // Must follow setPosition: the bounce takes the ball's current position as its ground, and a
    // recycled ball may have been in mid-air.
    ball->resetStatus();
    m_lastBallSprite = ball;
}

void WABallGroup::checkCollision(float) {
    WalkAndRunGameLayer* layer = WalkAndRunGameLayer::shareWalkAndRunGameLayer();
    if (!layer) return;
    WARoleSprite* role = layer->getRoleSprite();
    const engine::Rect roleBox = role->getWorldBoundBox();
    const float back = wa::kRoleX - role->getFactSize(false).width / 2;
    // A copy, so that nothing the checks set off can change the list under the loop.
    const KeptSnapshot<engine::Node> balls(m_childrenWalked, getChildren());
    for (const auto& child : balls) {
        auto* ball = dynamic_cast<WABallSprite*>(child.get());
        if (!ball) continue;
        // Tested before scoring, so a touching ball earns nothing and the balls after it are not
        // looked at.
        if (ball->getWorldBoundBox().intersectsRect(roleBox)) {
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
            layer->stopGame();
            role->glRunDeadAnim(kDeadSeconds, [layer] { layer->gotoGameOverLayerNew(kGameOverDelay); });
            // Ends the checks, so the same hit cannot start the death and the game over again next
            // frame.
            unscheduleAllCallbacks();
            return;
        }
        const float prev = ball->getPreWorldPosx();
        const float cur = ball->getWorldPosition().x;
        // With the figure's back at 150, a ball going from 102 to 97 moves its right side from 152
        // to 147 and scores, once.
        if (prev + kBallHalfWidth >= back && cur + kBallHalfWidth < back) {
            if (ScoreNode* score = layer->getNewScoreNode()) score->addScore(1);
        }
        ball->setPreWorldPosx(cur);
        // Comes after the store above, because the reset writes the new world x over it; the other
        // way round the old place would be kept.
        if (cur + kBallHalfWidth < 0) resetBallSprite(ball);
    }
}
