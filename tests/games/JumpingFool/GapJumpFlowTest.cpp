// The gap-jump game through the scene flow: a whole game from its menu position to the game-over screen
// with its record stored, the same layer at position 25 with its own design, and a replayed run.
#include <tuple>

#include "GameInfoManager.h"
#include "GapJumpTestSupport.h"
#include "UserData.h"
#include "engine/Label.h"
#include "scene/GuideNode.h"

using gapjumptest::GapJumpTest;
using gapjumptest::kBottomFirst;
using gapjumptest::kPosition;
using gapjumptest::kSecondPosition;
using gapjumptest::kTopAtMargin;

TEST_F(GapJumpTest, AWholeGameFromItsMenuPositionEndsOnTheGameOverScreenWithItsRecordStored) {
    JumpingFoolGameLayer* layer = startGame(gapjumptest::kGapForALift, kBottomFirst);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_EQ(GameInfoManager::getInstance()->getGameInfo(kPosition).m_type, 6);
    // Type 6 keeps the design height.
    EXPECT_FLOAT_EQ(window().height, 1920);
    liftThroughThenCrash();
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_EQ(stage.find<GameOverLayer>()->getScoreLabel()->getString(), "1");
    // 1 is below the first star's 5 points.
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 1);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kSecondPosition), 0);
    const std::vector<std::string> played = effects();
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 3),
              (std::vector<std::string>{"gl_jump.mp3", "gl_score.mp3", "gl_crash.mp3"}));
}

TEST_F(GapJumpTest, TheSameScriptedRunGivesTheSameGame) {
    const auto run = [this] {
        startGame(gapjumptest::kGapForALift, kBottomFirst, kPosition, 77);
        // A lift through the first gap, then taps at fixed frames; the later pairs drawn from the seeded
        // generator.
        const int lift = gapjumptest::kFirstPairFrame - 1 + gapjumptest::kLiftFramesAfterPair;
        for (int frame = 0; frame < 900 && !game()->isOver(); ++frame) {
            if (frame == lift || (frame > lift + 60 && frame % 23 == 0)) tapScreen();
            stage.step();
        }
        const JumpingFoolGameLayer* layer = game();
        return std::tuple(score(), jumper()->getPositionY(), jumper()->getJumpTimes(), layer->isOver(),
                          layer->getWorld()->getPositionX(), pairCount(), topLength(pair(pairCount() - 1)));
    };
    const auto first = run();
    stage.step(120);
    const auto second = run();
    EXPECT_EQ(first, second);
    EXPECT_GT(std::get<0>(first), 0) << "the run scored";
}

namespace {

// A window of 3:4: type 6 keeps the height (1440 x 1920), type 28 the width (1080 x 1440).
class GapJumpWideTest : public GapJumpTest {
protected:
    GapJumpWideTest() : GapJumpTest({.width = 1440, .height = 1920}) {}
};

}  // namespace

TEST_F(GapJumpWideTest, PositionTwentyFivePlaysTheSameLayerWithTheWidthKeptAndItsOwnRecord) {
    JumpingFoolGameLayer* layer = startGame(501 + 7, kBottomFirst, kSecondPosition);
    ASSERT_NE(layer, nullptr);
    const GameInfo& info = GameInfoManager::getInstance()->getGameInfo(kSecondPosition);
    EXPECT_EQ(info.m_type, 28);
    EXPECT_EQ(GameInfoManager::getInstance()->getCurGameInfo().m_key, info.m_key);
    EXPECT_NE(info.m_key, GameInfoManager::getInstance()->getGameInfo(kPosition).m_key);
    EXPECT_FLOAT_EQ(window().width, 1080);
    EXPECT_FLOAT_EQ(window().height, 1440);
    // The ground line at 0.35 H, the figure at 0.15 W, 70 above it.
    EXPECT_EQ(jumper()->getPosition(), engine::Vec2(162, 504 + 70));
    EXPECT_NEAR(JFJumper::liftHeight(), (936 - 200) / 4.5, 0.001);
    EXPECT_NEAR(JFJumper::liftSeconds(), 0.378571, 0.00001);

    // The play area of 936: margin 93.6, gap 247.104, draws taken modulo 501.
    stage.step(gapjumptest::kFirstPairFrame - 1);
    ASSERT_EQ(pairCount(), 1u);
    EXPECT_NEAR(topLength(pair(0)), 93.6 + 7, 0.001);
    const auto& sticks = pair(0)->getInnerNode()->getChildren();
    EXPECT_NEAR((sticks[0]->getPositionY() - 512) - (sticks[1]->getPositionY() + 512), 247.104, 0.001);
    EXPECT_NEAR(worldX(pair(0)), 1080 + 5 + 79.5, 0.01);
}

TEST_F(GapJumpWideTest, AWholeGameAtPositionTwentyFiveStoresItsRecordUnderItsOwnKey) {
    // A top stick of 379.6: the gap meets the lower lift of this window at its top.
    startGame(286, kBottomFirst, kSecondPosition);
    liftThroughThenCrash();
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kSecondPosition), 1);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 0);
}

TEST_F(GapJumpWideTest, TypeSixOnTheSameWindowKeepsTheHeight) {
    startGame(kTopAtMargin, kBottomFirst);
    EXPECT_FLOAT_EQ(window().width, 1440);
    EXPECT_FLOAT_EQ(window().height, 1920);
    EXPECT_NEAR(jumper()->getPositionX(), 216, 0.001);
    EXPECT_FLOAT_EQ(jumper()->getPositionY(), 672 + 70);
    EXPECT_NEAR(JFJumper::liftSeconds(), 0.283929, 0.00001);
    // The world passes at 0.4 W = 576 units a second.
    stage.step(gapjumptest::kFirstPairFrame - 1);
    const float x = worldX(pair(0));
    stage.step(60);
    EXPECT_NEAR(x - worldX(pair(0)), 576, 0.05);
}
