// A game played through the kit's test game, paused on the real pause screen, ends on the real game-over
// screen, which stores and reports its result.
#include <gtest/gtest.h>

#include "KitTestGameLayer.h"
#include "ScreenFlowTestSupport.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"
#include "scene/RemarkStar.h"
#include "scene/ScoreNode.h"

namespace {

class PlayedGame : public kittest::ScreenFlowTest {
protected:
    void SetUp() override {
        ScreenFlowTest::SetUp();
        SceneManager::getInstance()->setGameLayer(GameInfoManager::getInstance()->getGameInfo(0).m_type,
                                                  []() -> engine::Layer* { return KitTestGameLayer::create(); });
    }
};

TEST_F(PlayedGame, ReachesTheGameOverScreenThatStoresItsRecords) {
    // A low best of 3 is seeded so that the result, asserted to be above 3, counts as a new
    // record.
    UserData::getInstance()->setMaxScore(0, 3);
    playGame(0);
    KitTestGameLayer* game = KitTestGameLayer::shareKitTestGameLayer();
    ASSERT_NE(game, nullptr);
    stage.tap(540, 1200);  // the first touch takes the guide away and starts the count
    ASSERT_TRUE(game->isPlaying());
    stage.runFor(1.0f);
    for (int i = 0; i < 5; ++i) stage.tap(540, 1200);

    GameLayerBase::pauseGame();
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    const int paused = game->getNewScoreNode()->getCurrentScore();
    stage.runFor(1.0f);
    EXPECT_EQ(game->getNewScoreNode()->getCurrentScore(), paused);
    stage.tap(540 + 140, 960 - 86);  // resume
    stage.step(1);
    EXPECT_EQ(stage.find<PauseLayer>(), nullptr);
    stage.runFor(0.6f);

    game->fail();
    // Read straight after the failure, while this game's score node is still at hand; the next
    // second brings the game-over screen.
    const int result = game->getNewScoreNode()->getCurrentScore();
    ASSERT_GT(result, 3);
    // Counted beforehand, so the later check sees just the one report this ending adds.
    const std::size_t reports = leaderboardReports().size();
    stage.runFor(1.0f);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(result));
    EXPECT_EQ(screen->getBestLabel()->getString(), std::to_string(result));
    UserData* records = UserData::getInstance();
    EXPECT_EQ(records->getMaxScore(0), result);
    EXPECT_EQ(records->getStartNumber(0), stage.find<RemarkStar>()->getRank(result));
    ASSERT_EQ(leaderboardReports().size(), reports + 1);
    EXPECT_EQ(leaderboardReports().back().score, result);
    EXPECT_EQ(leaderboardReports().back().leaderboardId, "zibbet25");
    EXPECT_EQ(effectCount("gl_newrecord.mp3"), 1u);

    // Again: the same game from its guide, the best kept.
    screen->again();
    stage.step(1);
    ASSERT_NE(KitTestGameLayer::shareKitTestGameLayer(), nullptr);
    EXPECT_FALSE(KitTestGameLayer::shareKitTestGameLayer()->isPlaying());
    EXPECT_EQ(records->getMaxScore(0), result);
}

}  // namespace
