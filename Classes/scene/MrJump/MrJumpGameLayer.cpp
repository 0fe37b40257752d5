// The parkour game layer.
#include "scene/MrJump/MrJumpGameLayer.h"

#include "scene/MrJump/MJPowerNode.h"
#include "scene/MrJump/MJRoleSprite.h"
#include "scene/MrJump/MJStageGroup.h"
#include "scene/ScoreNode.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// The score counts one point every tenth of a second survived.
constexpr int kScorePerTick = 1;
constexpr float kScoreTickSeconds = 0.1f;
// The rule shows at (W/2, 3H/4).
constexpr float kGuideHeightFraction = 0.75f;
constexpr float kGuideFontSize = 60;

}  // namespace

MrJumpGameLayer* MrJumpGameLayer::instance = nullptr;

MrJumpGameLayer::~MrJumpGameLayer() {
    if (instance == this) instance = nullptr;
}

MrJumpGameLayer* MrJumpGameLayer::shareMrJumpGameLayer() { return instance; }

bool MrJumpGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    instance = this;
    m_gameOver = false;
    addGameBackground();

    // The figure comes first: building the stages reads its hit size, and the stages draw over it.
    m_roleSprite = MJRoleSprite::create();
    m_powerNode = MJPowerNode::create();
    if (!m_roleSprite || !m_powerNode) {
        engine::log("MrJumpGameLayer::init: the figure or the touch receiver failed to build");
        return false;
    }
    addChild(m_roleSprite, 0);
    addChild(m_powerNode, 0);
    m_stageGroup = MJStageGroup::create();
    if (!m_stageGroup) {
        engine::log("MrJumpGameLayer::init: the stages failed to build");
        return false;
    }
    addChild(m_stageGroup, 0);

    addScoreNode();
    if (m_scoreNode) m_scoreNode->startUpdate(kScorePerTick, kScoreTickSeconds);

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    addGuide(engine::Vec2(win.width / 2, win.height * kGuideHeightFraction), kGuideFontSize);
    startGame();
    return true;
}

void MrJumpGameLayer::startGame() { m_stageGroup->startRun(); }

void MrJumpGameLayer::stopGame() {
    // Taking the group out of the running state halts its scrolling, its tests and its stages.
    m_stageGroup->onExit();
    m_gameOver = true;
    if (m_scoreNode) m_scoreNode->stopUpdate();
}
