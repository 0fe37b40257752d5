// The boxing game in the scene flow: a whole game from the game's start to the game-over screen with its
// record, and the same scripted game twice giving the same end.
#include <gtest/gtest.h>

#include <vector>

#include "BoxingTestSupport.h"
#include "UserData.h"
#include "scene/GameOverLayer.h"

using namespace boxingtest;

namespace {

// One odd value for every draw, whatever the scene flow draws for itself: every drawn barrier goes left.
std::vector<long> sameDrawEverywhere() { return std::vector<long>(400, 1); }

struct Snapshot {
    int score = 0;
    int hits = 0;
    int boxes = 0;
    bool left = false;
    int ticks = 0;
    std::vector<int> barriers;
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

TEST_F(BoxingGame, AWholeGameFromItsStartToTheGameOverScreenStoresItsRecord) {
    engine::random::script(sameDrawEverywhere());
    GlobalData::getInstance()->m_curPosition = kPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    stage.step(1);
    ASSERT_NE(stage.find<BoxingGameLayer>(), nullptr);

    // Twelve safe punches, a few frames apart, then one into the bottom box's barrier.
    for (int i = 0; i < 12; ++i) {
        punch(safeSide());
        ASSERT_FALSE(layer()->isStopped()) << "punch " << i;
        stage.step(3);
    }
    EXPECT_EQ(score(), 12);
    while (!group()->getStackBox(0)->isBarrierEnabled()) {
        punch(safeSide());
        stage.step(3);
    }
    ASSERT_FALSE(layer()->isStopped());
    const int before = score();
    punch(group()->getStackBox(0)->isBarrierLeft());
    EXPECT_TRUE(layer()->isStopped());
    EXPECT_EQ(score(), before + 1);

    stage.step(70);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, before + 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    GameOverLayer* screen = stage.find<GameOverLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(before + 1));
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), before + 1);
}

TEST_F(BoxingGame, TheSameScriptedGameTwiceEndsTheSame) {
    const std::vector<long> draws = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    auto play = [&] {
        start(draws);
        for (int i = 0; i < 15 && !layer()->isStopped(); ++i) {
            punch(i % 3 != 0 ? safeSide() : true);
            stage.step(2);
        }
        Snapshot s{score(), group()->getHitCount(), group()->getBoxCount(), boxer()->getLeft(),
                   bar()->getRemainingTicks(), {}};
        for (int i = 0; i < 10; ++i) {
            s.barriers.push_back(box(i)->isBarrierEnabled() ? (box(i)->isBarrierLeft() ? 1 : 2) : 0);
        }
        return s;
    };
    const Snapshot first = play();
    const Snapshot second = play();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.score, 3);
}
