// The two walkers game.
#include "scene/DoubleMan/DoubleManGameLayer.h"

#include "GlobalData.h"
#include "MusicManager.h"
#include "scene/DoubleMan/DMRoads.h"
#include "scene/ScoreNode.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kMidlinePicture = "dm_midline.png";
// Lines between the four lanes, at a quarter, a half and three quarters of the width.
constexpr int kMidlineCount = 3;
constexpr bool kItemsComeDown = true;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
constexpr float kSpeedUpTargetScale = 2;
constexpr float kSpeedUpSeconds = 180;
constexpr float kGameOverDelay = 1.0f;

}  // namespace

DoubleManGameLayer* DoubleManGameLayer::instance = nullptr;

DoubleManGameLayer::~DoubleManGameLayer() {
    // The pointer is cleared only while it still names this layer, so a layer destroyed after its
    // successor's init() does not wipe out the successor's entry.
    if (instance == this) instance = nullptr;
}

DoubleManGameLayer* DoubleManGameLayer::shareDoubleManGameLayer() { return instance; }

bool DoubleManGameLayer::init() {
    if (!GameLayerBase::init()) return false;
    // Set before the roads and the score are built, so shareDoubleManGameLayer() already finds
    // this layer while its children are being created, when its members may still be null.
    instance = this;
    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < kMidlineCount; ++i) {
        engine::Sprite* line = engine::Sprite::create(kMidlinePicture);
        if (!line) return false;
        // In a window 800 wide the lines stand at 200, 400 and 600.
        line->setPosition(engine::Vec2(win.width / 4 * static_cast<float>(i + 1), win.height / 2));
        const float pictureHeight = line->getContentSize().height;
        // Only the height is stretched to fill the window. A picture of no height keeps its scale,
        // as the division would fail.
        if (pictureHeight > 0) line->setScaleY(win.height / pictureHeight);
        addChild(line);
    }

    // The right road comes later and so lies on top: its listener hears every touch first.
    m_leftRoad = DMRoads::create(kItemsComeDown, DMRoads::kLeftRoad);
    if (!m_leftRoad) return false;
    m_leftRoad->setPosition(engine::Vec2::ZERO);
    addChild(m_leftRoad);
    m_rightRoad = DMRoads::create(kItemsComeDown, DMRoads::kRightRoad);
    if (!m_rightRoad) return false;
    // The road's own x starts at the middle of the window, so lane centres counted from a road's
    // left edge serve both roads unchanged.
    m_rightRoad->setPosition(engine::Vec2(win.width / 2, 0));
    addChild(m_rightRoad);

    m_scoreNodeOfGame = ScoreNode::create();
    if (!m_scoreNodeOfGame) return false;
    addChild(m_scoreNodeOfGame);
    m_scoreNodeOfGame->setColor(kScoreColour);
    m_scoreNodeOfGame->setFontSize(kScoreFontSize);
    m_scoreNodeOfGame->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_scoreNodeOfGame->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height / 2 + win.height / 4), kGuideFontSize);
    // From now on, the guide's time included.
    startSpeedUp(kSpeedUpTargetScale, kSpeedUpSeconds);
    return true;
}

// Needs a successful init(), as both roads are used without a check. Later calls do nothing, so
// the roads are started once.
void DoubleManGameLayer::start() {
    if (m_started) return;
    m_started = true;
    m_leftRoad->start();
    m_rightRoad->start();
}

void DoubleManGameLayer::gameover() {
    // The flag is raised before the roads are stopped, so a second call, from the other road or
    // during the stopping, neither stores the score again nor queues a second change of screen.
    if (m_gameOver) return;
    m_gameOver = true;
    m_leftRoad->gameover();
    m_rightRoad->gameover();
    // The score is stored now and not after the delay, so it is the score at the moment the game
    // ended.
    GlobalData::getInstance()->m_lastScore = m_scoreNodeOfGame->getCurrentScore();
    // The callback captures nothing and asks for the live layer when the delay is over. If there
    // is none by then, it does nothing.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverDelay), engine::CallFunc::create([] {
                                           DoubleManGameLayer* layer = shareDoubleManGameLayer();
                                           if (!layer) return;
                                           // The speed-up ends here.
                                           layer->unscheduleAllCallbacks();
                                           layer->gotoGameoverLayer(0);
                                       })));
}
