// The stick hero game in the scene flow: whole games at the three positions it serves, from their start to
// the game-over screen with the record stored under each position, the chain's offer after positions 26 and
// 28 but not after the last one, and the same scripted run giving the same end twice.
#include <gtest/gtest.h>

#include <vector>

#include "GameInfoManager.h"
#include "StickHeroTestSupport.h"
#include "UserData.h"
#include "engine/Director.h"
#include "scene/GLSimpleDialog.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"

using namespace sticktest;

namespace {

// Zero for every draw, the scene flow's own included: every pillar after the first is 60 wide with its
// heart 27 from its left end, 50 to the right of the last one, so each crossing covers 110 with the heart
// at 77 (perfect from 63.5 to 90.5).
std::vector<long> zeroEverywhere() { return std::vector<long>(200000, 0); }

class StickHeroPositions : public StickHeroGame, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(StickHeroPositions, AWholeGameOfPerfectsEndsOnTheGameOverScreenWithItsRecord) {
    const int position = GetParam();
    const GameInfo& info = GameInfoManager::getInstance()->getGameInfo(position);
    UserData* records = UserData::getInstance();
    // One star so far at the chain's frontier; this game brings the second.
    records->setValue(USERDATA_LEVEL_FRONTIER, position);
    records->setMaxScore(position, info.m_starScores[0]);

    engine::random::script(zeroEverywhere());
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage.step(1);
    ASSERT_NE(stage.find<StickHeroGameLayer>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize().width, kW);
    EXPECT_TRUE(GuideNode::s_showing);

    while (score() < info.m_starScores[1]) {
        const int before = score();
        const float length = hold(70);
        ASSERT_GE(length, 63.5f);
        ASSERT_LE(length, 90.5f);
        settle();
        ASSERT_FALSE(layer()->isGameEnded());
        ASSERT_EQ(score(), before + 2);
        ASSERT_LE(pillarCount(), 4u);
    }
    const int finalScore = score();
    // A tap: the empty stick, the fall, the game-over screen.
    stage.tap(kW / 2, kH / 2);
    stage.runFor(1.0f);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, finalScore);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(finalScore));
    EXPECT_EQ(records->getMaxScore(position), finalScore);
    EXPECT_EQ(records->getStartNumber(position), 2);
    // The last position of the chain offers nothing further.
    const bool last = position == 29;
    EXPECT_EQ(stage.find<GLSimpleDialog>() != nullptr, !last);
    EXPECT_EQ(records->getValue(USERDATA_LEVEL_FRONTIER), last ? position : position + 1);
}

INSTANTIATE_TEST_SUITE_P(TypesOneFiveAndNine, StickHeroPositions, ::testing::Values(26, 28, 29));

TEST_F(StickHeroGame, PositionTwentyNineTakesOneStickPerCrossingWithTwoFingers) {
    engine::random::script(zeroEverywhere());
    GlobalData::getInstance()->m_curPosition = 29;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, 29);
    stage.step(1);
    ASSERT_NE(layer(), nullptr);
    stage.touchDown(0, kW / 2, kH / 2);
    stage.step(3);
    stage.touchDown(1, kW / 4, kH / 4);
    stage.step(1);
    stage.touchUp(0, kW / 2, kH / 2);
    stage.touchUp(1, kW / 4, kH / 4);
    settle();
    ASSERT_FALSE(layer()->isGameEnded());
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(countEffect(stage, "gl_hit"), 1);
}

namespace {

struct EndState {
    int score = 0;
    float heroX = 0;
    float worldX = 0;
    std::vector<float> pillarXs;
    std::vector<float> widths;
    std::vector<float> hearts;
    bool operator==(const EndState&) const = default;
};

}  // namespace

TEST_F(StickHeroGame, TheSameScriptedRunEndsTheSameTwice) {
    // The second pillar from its own draws and the clock; the later ones from zeros, since the clouds'
    // reshuffles (whose order carries over from game to game) draw in between.
    std::vector<long> padded = {widthDraw(180), uniformDraw(0.2), 977};
    padded.resize(padded.size() + 200000, 0);
    auto run = [&] {
        stage.clock().setMillis(1'750'000'123'456LL);
        start(padded);
        // Three crossings aimed at the middle of each next pillar, then one far too long.
        for (int i = 0; i < 3; ++i) {
            hold(far() - next()->getContentSize().width / 2);
            settle();
            EXPECT_FALSE(layer()->isGameEnded());
        }
        EndState state;
        state.score = score();
        state.heroX = hero()->getPositionX();
        state.worldX = layer()->getWorldNode()->getPositionX();
        for (std::size_t i = 0; i < pillarCount(); ++i) {
            state.pillarXs.push_back(pillar(i)->getPositionX());
            state.widths.push_back(pillar(i)->getContentSize().width);
            state.hearts.push_back(pillar(i)->getTargetX());
        }
        hold(kFullStick + 1);
        stage.runFor(3.0f);
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, state.score);
        return state;
    };
    const EndState first = run();
    const EndState second = run();
    EXPECT_GE(first.score, 3);
    EXPECT_EQ(first, second);
}
