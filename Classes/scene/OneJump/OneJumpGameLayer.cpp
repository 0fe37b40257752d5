// The one jump game.
#include "scene/OneJump/OneJumpGameLayer.h"

#include <array>

#include "GlobalData.h"
#include "MusicManager.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/OneJump/OJGameBase.h"
#include "scene/ScoreNode.h"

namespace {

// Sets up two lanes, a score and a guide, and acts as the switchboard between the lanes. A lane's
// first touch calls startRun and a box line's hit calls stopRun, and both are passed on to the two
// lanes alike. Stopping makes both figures fall; each fall ends in dropComplete, and the second
// one leads to gameOver, which stores the score and leaves for the next screen.
constexpr int kStickTypes = 4;
// The lanes are given two different ones; they do not show.
constexpr std::array<engine::Color3B, 4> kLaneColours{{
    {237, 106, 90},
    {92, 192, 222},
    {155, 197, 61},
    {253, 200, 47},
}};
constexpr int kUpperIndex = 0;
constexpr int kLowerIndex = 1;
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
constexpr int kFallsToEnd = 2;
constexpr float kGameOverDelay = 0.5f;

int drawStickType() { return 1 + static_cast<int>(engine::random::lrand48() % kStickTypes); }

int drawColourIndex() { return static_cast<int>(engine::random::lrand48() % static_cast<long>(kLaneColours.size())); }

}  // namespace

OneJumpGameLayer* OneJumpGameLayer::instance = nullptr;

OneJumpGameLayer::~OneJumpGameLayer() {
    // Clears the pointer only if it is still this layer's, so a newer layer that has already
    // registered stays reachable.
    if (instance == this) instance = nullptr;
}

OneJumpGameLayer* OneJumpGameLayer::shareOneJumpGameLayer() { return instance; }

bool OneJumpGameLayer::init() {
    instance = this;
    if (!GameLayerBase::init()) return false;
    m_drops = 0;
    m_stickType1 = drawStickType();
    // Draws again until the two kinds differ, which needs kStickTypes to be at least 2.
    do {
        m_stickType2 = drawStickType();
    } while (m_stickType2 == m_stickType1);

    addGameBackground();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // In a window 1920 high each lane gets (1920 - 270) / 2 = 825: the lower one starts at y =
    // 270, the upper one at 1095.
    const float laneHeight = (win.height - kBottomStrip) / 2;
    const engine::Rect upperRect(0, kBottomStrip + laneHeight, win.width, laneHeight);
    const engine::Rect lowerRect(0, kBottomStrip, win.width, laneHeight);
    const int upperColour = drawColourIndex();
    // Starting equal to the upper colour makes the loop draw at least once.
    int lowerColour = upperColour;
    while (lowerColour == upperColour) lowerColour = drawColourIndex();

    m_upperGame = OJGameBase::createWithTouchRect(upperRect, true, kLaneColours[upperColour], kUpperIndex);
    if (!m_upperGame) return false;
    addChild(m_upperGame);
    m_lowerGame = OJGameBase::createWithTouchRect(lowerRect, true, kLaneColours[lowerColour], kLowerIndex);
    if (!m_lowerGame) return false;
    addChild(m_lowerGame);

    m_jumpScoreNode = ScoreNode::create();
    if (!m_jumpScoreNode) return false;
    addChild(m_jumpScoreNode);
    m_jumpScoreNode->setColor(kScoreColour);
    m_jumpScoreNode->setFontSize(kScoreFontSize);
    m_jumpScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    m_jumpScoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.width / 2, win.height * 3 / 4), kGuideFontSize);
    return true;
}

void OneJumpGameLayer::startRun() {
    m_upperGame->startRun();
    m_lowerGame->startRun();
}

// The lane that was not hit must stop as well, since the game ends only after both figures have
// fallen.
void OneJumpGameLayer::stopRun() {
    m_upperGame->stopRun();
    m_lowerGame->stopRun();
}

void OneJumpGameLayer::dropComplete() {
    ++m_drops;
    // Compared for equality, so only the second fall triggers the end.
    if (m_drops == kFallsToEnd) gameOver();
}

void OneJumpGameLayer::gameOver() {
    if (m_over) return;
    m_over = true;
    GlobalData::getInstance()->m_lastScore = m_jumpScoreNode->getCurrentScore();
    // Called directly to remove the lanes' touch listeners while the layer waits out the half
    // second before the change of screen.
    m_upperGame->onExit();
    m_lowerGame->onExit();
    gotoGameoverLayer(kGameOverDelay);
}
