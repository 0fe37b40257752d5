// The column of jump ball clouds.
#include "scene/JumpBall/JBBallGroup.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/JumpBall/JBBallSprite.h"
#include "scene/JumpBall/JBJumpSprite.h"
#include "scene/JumpBall/JumpBallGameLayer.h"

namespace {

// Clouds are placed at least this far from either side.
constexpr float kSideMargin = 150;
// The cloud box is raised by this fraction of the cloud's height, so it covers the cloud's middle half.
constexpr float kBoxRaise = 0.25f;

}  // namespace

// Stacks the clouds from the ground up: resetPosition() puts each one 300 above the last, so the
// first hangs at ground level + 300 and the 50th at ground level + 15000. The same method later
// reuses clouds, so none are created after this.
bool JBBallGroup::init() {
    if (!engine::Node::init()) return false;
    m_lastBall = nullptr;
    m_container = engine::Node::create();
    addChild(m_container);
    for (int i = 0; i < kCloudCount; ++i) {
        JBBallSprite* ball = JBBallSprite::create();
        if (!ball) {
            engine::log("JBBallGroup::init: a cloud failed to build");
            return false;
        }
        m_container->addChild(ball);
        resetPosition(ball);
    }
    return true;
}

void JBBallGroup::start() {
    schedule(&JBBallGroup::checkCollision,
             static_cast<float>(engine::Director::getInstance()->getAnimationInterval()));
}

void JBBallGroup::resetPosition(JBBallSprite* ball) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float y = m_lastBall ? m_lastBall->getPositionY() + kCloudSpacing
                               : JumpBallGameLayer::groundLevel() + kCloudSpacing;
    // On a 1080-wide window x lies between 150 and 930; a random value of 0.5 gives 540.
    const float x = kSideMargin + (win.width - 2 * kSideMargin) * engine::random::uniform();
    // The position has to be set before setLive(), which starts the sideways slide from it and
    // keeps its height.
    ball->setPosition(engine::Vec2(x, y));
    ball->setLive();
    m_lastBall = ball;
}

void JBBallGroup::checkCollision(float) {
    JumpBallGameLayer* layer = JumpBallGameLayer::shareJumpBallGameLayer();
    JBJumpSprite* figure = layer ? layer->getJumpSprite() : nullptr;
    const float windowHeight = engine::Director::getInstance()->getVisibleSize().height;
    // Recycling moves clouds within the container, so the walk goes over a copy.
    const std::vector<engine::Node*> clouds = m_container->getChildren();
    for (engine::Node* node : clouds) {
        auto* ball = static_cast<JBBallSprite*>(node);
        engine::Rect box = ball->getWorldBoundBox();
        box.origin.y += ball->getContentSize().height * ball->getScaleY() * kBoxRaise;
        // A bursting cloud has another status and cannot be hit twice. Without a figure this test
        // is skipped, but recycling goes on.
        if (ball->getGLStatus() == GLSPrite::GL_STATUS_1 && figure) {
            const engine::Rect figureBox = figure->getWorldBoundBox();
            if (figureBox.intersectsRect(box)) {
                engine::log(":jumperWorldBox %f, %f, %f, %f", figureBox.origin.x, figureBox.origin.y,
                            figureBox.size.width, figureBox.size.height);
                layer->setTouchBall(true);
                ball->runDisappearStatus();
                figure->jump(JBJumpSprite::JUMP_OFF_CLOUD);
                // One hit is enough for a frame; the clouds not yet visited are checked for
                // recycling on the next one.
                return;
            }
        }
        // A cloud is reused only when its box is a full window height below the bottom edge, for
        // example under -1920 on a 1920-high window.
        if (box.getMinY() < -windowHeight) resetPosition(ball);
    }
}
