// The two-lane runner game.
#include "scene/VozovaDuz02/VozovaDuz02GameLayer.h"

#include "GlobalData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/SpriteBatchNode.h"
#include "scene/Global/GLViewUtil.h"
#include "scene/ScoreNode.h"
#include "scene/VozovaDuz02/ND2GameBase.h"

namespace {

// The strip at the bottom of the window that belongs to no lane.
constexpr float kBottomStrip = 270;
constexpr const char* kDashPicture = "gl_smallline.png";
constexpr unsigned kDashBatchCapacity = 29;
constexpr int kDashesPerLine = 20;
constexpr float kDashThickness = 6;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
// The whole game, scrolling, jumps and slides alike, runs 1.6 times as fast after two minutes.
constexpr float kSpeedUpTarget = 1.6f;
constexpr float kSpeedUpSeconds = 120;
// One drop is awaited from each lane's runner before the game ends.
constexpr int kRunnerCount = 2;
constexpr float kGameOverDelay = 0.5f;

}  // namespace

VozovaDuz02GameLayer* VozovaDuz02GameLayer::instance = nullptr;

VozovaDuz02GameLayer* VozovaDuz02GameLayer::shareVozovaDuz02GameLayer() { return instance; }

VozovaDuz02GameLayer::~VozovaDuz02GameLayer() {
    // If a newer layer has already registered itself, the old one's end must not clear that entry.
    if (instance == this) instance = nullptr;
}

bool VozovaDuz02GameLayer::init() {
    // Registered before the lanes start, because their updates and the end of a drop find the
    // layer through this pointer.
    instance = this;
    GameLayerBase::init();
    m_droppedCount = 0;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The two lanes share the height above the strip equally. In a window 1920 high each gets 825:
    // the lower spans 270 to 1095, the upper 1095 to 1920.
    const float h = (win.height - kBottomStrip) / 2;

    // The dashed lines mark where each lane's jump half meets its slide half.
    if (engine::SpriteBatchNode* dashes = engine::SpriteBatchNode::create(kDashPicture, kDashBatchCapacity)) {
        addChild(dashes, 0);
        GLViewUtil* util = GLViewUtil::getInstance();
        // The heights must agree with the dividing line each lane works out from its rectangle;
        // for a window 1920 high they are 682.5 and 1507.5.
        util->drawSoftLine(dashes, engine::Vec2(0, kBottomStrip + h / 2), engine::Vec2(win.width, kBottomStrip + h / 2),
                           kDashesPerLine, kDashThickness);
        util->drawSoftLine(dashes, engine::Vec2(0, kBottomStrip + 3 * h / 2),
                           engine::Vec2(win.width, kBottomStrip + 3 * h / 2), kDashesPerLine, kDashThickness);
    }

    m_upperLane = ND2GameBase::createWithTouchRect(engine::Rect(0, kBottomStrip + h, win.width, h), true);
    addChild(m_upperLane, 0);
    m_lowerLane = ND2GameBase::createWithTouchRect(engine::Rect(0, kBottomStrip, win.width, h), true);
    addChild(m_lowerLane, 0);

    m_scoreNode = ScoreNode::create();
    if (m_scoreNode) {
        addChild(m_scoreNode, 0);
        m_scoreNode->setColor(kScoreColour);
        m_scoreNode->setFontSize(kScoreFontSize);
        m_scoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    }

    addGuide(engine::Vec2(win.width / 2, 3 * win.height / 4), kGuideFontSize);
    // The obstacles scroll from the first frame, while the guide still shows.
    startRun();
    return true;
}

// Both lanes are used without a test, so they must have been created first.
void VozovaDuz02GameLayer::startRun() {
    m_upperLane->startRun();
    m_lowerLane->startRun();
    startSpeedUp(kSpeedUpTarget, kSpeedUpSeconds);
}

void VozovaDuz02GameLayer::stopRun() {
    m_upperLane->stopRun();
    m_lowerLane->stopRun();
}

void VozovaDuz02GameLayer::dropComplete() {
    m_droppedCount += 1;
    // The equality lets the game over through once, at the second drop.
    if (m_droppedCount == kRunnerCount) gameOver();
}

void VozovaDuz02GameLayer::gameOver() {
    // The score is stored before the change of scene, with 0 standing in if there is no score
    // node.
    GlobalData::getInstance()->m_lastScore = m_scoreNode ? m_scoreNode->getCurrentScore() : 0;
    // This ends the lanes' touch listening and leaves them still for the wait. The delay runs on
    // this layer, so it still elapses.
    m_upperLane->onExit();
    m_lowerLane->onExit();
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverDelay),
                                       engine::CallFunc::create([this] { gotoGameoverLayer(0); })));
}
