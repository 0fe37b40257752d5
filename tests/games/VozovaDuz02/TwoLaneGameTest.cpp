// The two-lane runner played: points for passing obstacles, contacts that end the game with the drops and
// the game-over screen, pausing before and after a contact, a whole game with its record, and determinism.
#include <string>
#include <vector>

#include "TwoLaneTestSupport.h"
#include "UserData.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "scene/GameLayerBase.h"

using namespace nd2test;

namespace {

constexpr const char* kJump = "gl_jump.mp3";
constexpr const char* kSlide = "gl_jump2.mp3";
constexpr const char* kHit = "gl_hit.mp3";
// The runner's hit box reaches from x = 246 to 294. A jump started when a block's left edge is here clears
// every block; a slide started when a box's is here passes under every box.
constexpr float kJumpAt = 390;
constexpr float kSlideAt = 356;
constexpr float kHitBoxRight = 294;

}  // namespace

class TwoLanePlayTest : public TwoLaneTest {
protected:
    // The obstacle of the lane that comes next to the runner: the leftmost whose right edge has not yet
    // passed the runner's hit box.
    static ND2StickNode* nextStick(ND2GameBase* lane) {
        ND2StickNode* next = nullptr;
        for (int i = 0; i < 3; ++i) {
            ND2StickNode* candidate = stick(lane, i);
            const engine::Rect box = candidate->getBoxRect();
            if (box.getMaxX() < runner(lane)->getWorldBoundBox().getMinX()) continue;
            if (!next || box.getMinX() < next->getBoxRect().getMinX()) next = candidate;
        }
        return next;
    }
    // One frame of a player who jumps every block and slides under every box in both lanes, until the
    // score reaches `points`; then the player stops touching.
    void playFrame(int points) {
        for (ND2GameBase* lane : {upper(), lower()}) {
            if (score() >= points || lane->isDropped() || runner(lane)->isInAction()) continue;
            ND2StickNode* next = nextStick(lane);
            if (!next) continue;
            const float left = next->getBoxRect().getMinX();
            if (left <= kHitBoxRight) continue;
            if (next->getType() == ND2StickNode::kTypeBlock && left <= kJumpAt) jump(lane);
            if (next->getType() == ND2StickNode::kTypeBox && left <= kSlideAt) slide(lane);
        }
        stage.step();
    }
    // Plays to `points`, then lets the next obstacle hit; the frames until the game-over screen.
    int playGame(int points, int limit = 60 * 60) {
        int frames = 0;
        while (!onGameOverScreen() && frames < limit) {
            playFrame(points);
            ++frames;
        }
        return frames;
    }
};

TEST_F(TwoLanePlayTest, APassiveRunnerMeetsTheFirstObstaclesAfterAboutTwoAndAHalfSecondsAndTheGameEnds) {
    startGame();
    const int contact = stepUntil([] { return upper()->isDropped(); }, 200);
    // (1620 - 306) / 500 = 2.63 s, a little less as the game speeds up.
    EXPECT_NEAR(contact + 1, 157, 2);
    EXPECT_TRUE(lower()->isDropped()) << "both lanes stop at once";
    EXPECT_EQ(effects(), (std::vector<std::string>{kHit})) << "one contact is heard once";
    EXPECT_EQ(score(), 0) << "touching is not passing";
    EXPECT_GT(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);

    // Everything freezes; the runners drop for 0.3 s, the screen changes 0.5 s after the second drop.
    const float upperX = stick(upper(), 0)->getBoxRect().getMinX();
    const float lowerX = stick(lower(), 0)->getBoxRect().getMinX();
    const int dropped = stepUntil([] { return game()->getDroppedCount() == 2; }, 60);
    EXPECT_NEAR(dropped, 18, 1);
    EXPECT_FLOAT_EQ(stick(upper(), 0)->getBoxRect().getMinX(), upperX);
    EXPECT_FLOAT_EQ(stick(lower(), 0)->getBoxRect().getMinX(), lowerX);
    for (ND2GameBase* lane : {upper(), lower()}) {
        // The drop ends 10 below where it stood; its x stays.
        EXPECT_EQ(runner(lane)->getPosition(), runner(lane)->getOriginPoint() + engine::Vec2(0, -10));
    }
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_FALSE(onGameOverScreen());
    const int over = stepUntil([&] { return onGameOverScreen(); }, 60);
    EXPECT_NEAR(over, 31, 2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(effectCount(kHit), 1);
}

TEST_F(TwoLanePlayTest, JumpingABlockAndSlidingUnderABoxEachScoreAPoint) {
    // The upper lane opens with a block, the lower one with a box.
    startGame(plainLane(), lane(box(), 0, block(), 0, block()));
    ASSERT_TRUE(stepUntilStickAt(upper(), 0, kJumpAt));
    jump(upper());
    ASSERT_TRUE(stepUntilStickAt(lower(), 0, kSlideAt));
    slide(lower());
    // Each point comes in the frame the obstacle's right edge passes the hit box's left edge.
    for (ND2GameBase* lane : {upper(), lower()}) {
        const int before = score();
        const float hitBoxLeft = runner(lane)->getWorldBoundBox().getMinX();
        stepUntil([&] { return stick(lane, 0)->getBoxRect().getMaxX() < hitBoxLeft || score() > before; }, 120);
        EXPECT_LT(stick(lane, 0)->getBoxRect().getMaxX(), hitBoxLeft);
        EXPECT_GE(stick(lane, 0)->getBoxRect().getMaxX(), hitBoxLeft - 10);
    }
    stage.step(30);
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(game()->getScoreNode()->getLabel()->getString(), "2");
    EXPECT_EQ(effects(), (std::vector<std::string>{kJump, kSlide})) << "scoring is silent";
    EXPECT_FALSE(upper()->isDropped());
    EXPECT_FALSE(lower()->isDropped());
}

TEST_F(TwoLanePlayTest, TheWrongMoveIsAContactThatEndsTheGameWithoutAPoint) {
    struct Case {
        const char* name;
        bool blockFirst;
        bool jumpIt;
        float at;
    };
    // A slide does not protect against a block; a jump into a box (its underside 80 up) is a contact.
    for (const Case& c :
         {Case{"slide into a block", true, false, kSlideAt}, Case{"jump into a box", false, true, kJumpAt}}) {
        SCOPED_TRACE(c.name);
        const std::vector<long> first = c.blockFirst ? block() : box();
        startGame(lane(first, 0, block(), 0, block()), plainLane());
        const std::size_t sounds = effects().size();
        ASSERT_TRUE(stepUntilStickAt(upper(), 0, c.at));
        if (c.jumpIt) {
            jump(upper());
        } else {
            slide(upper());
        }
        ASSERT_GE(stepUntil([] { return upper()->isDropped(); }, 30), 0);
        const std::vector<std::string> all = effects();
        const std::vector<std::string> played(all.begin() + static_cast<long>(sounds), all.end());
        EXPECT_EQ(played, (std::vector<std::string>{c.jumpIt ? kJump : kSlide, kHit}));
        EXPECT_EQ(score(), 0);
        EXPECT_TRUE(lower()->isDropped());
        EXPECT_GE(stepUntil([&] { return onGameOverScreen(); }, 120), 0);
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    }
}

TEST_F(TwoLanePlayTest, AfterAContactNoTouchActsAndARunnerDropsFromItsStandingHeight) {
    startGame(lane(block(), 0, block(), 0, block()), plainLane());
    ASSERT_TRUE(stepUntilStickAt(upper(), 0, kSlideAt));
    slide(upper());
    ASSERT_GE(stepUntil([] { return upper()->isDropped(); }, 30), 0);
    ND2Runner* slider = runner(upper());
    // The slide's lowering is undone before the drop.
    EXPECT_LE(slider->getPositionY(), slider->getOriginPoint().y);
    EXPECT_GE(slider->getPositionY(), slider->getOriginPoint().y - 10);
    const std::size_t sounds = effects().size();
    touchesDown({{kWidth / 2, 1800}, {kWidth / 2, 900}});
    stage.tap(kWidth / 2, 400);
    stage.step();
    EXPECT_EQ(effects().size(), sounds);
    EXPECT_FALSE(runner(lower())->isInAction());
    stage.step(20);
    EXPECT_EQ(slider->getPosition(), slider->getOriginPoint() + engine::Vec2(0, -10));
}

TEST_F(TwoLanePlayTest, TheGameEndsOnlyAfterTheSecondDrop) {
    startGame();
    game()->dropComplete();
    stage.step(60);
    EXPECT_FALSE(game()->isGameEnded());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    game()->dropComplete();
    EXPECT_EQ(game()->getDroppedCount(), 2);
    stage.step(29);
    EXPECT_FALSE(onGameOverScreen());
    EXPECT_GE(stepUntil([&] { return onGameOverScreen(); }, 5), 0);
}

TEST_F(TwoLanePlayTest, PausingFreezesTheLanesAndResumingGivesTheirTouchesBack) {
    startGame();
    stage.step(30);
    engine::Node* container = upper()->getStickNodeLine()->getStickContainer();
    GameLayerBase::pauseGame();
    const float x = container->getPositionX();
    stage.step(30);
    EXPECT_FLOAT_EQ(container->getPositionX(), x);
    touchesDown({{kWidth / 2, 1700}, {kWidth / 2, 900}});
    EXPECT_EQ(effectCount(kJump), 0) << "no touch reaches a paused lane";

    resumeFromPause();
    stage.step(10);
    EXPECT_LT(container->getPositionX(), x);
    touchesDown({{kWidth / 2, 1700}, {kWidth / 2, 900}});
    EXPECT_EQ(effectCount(kJump), 2);
    // And the game still ends at the first contact.
    EXPECT_GE(stepUntil([] { return upper()->isDropped(); }, 200), 0);
    EXPECT_EQ(effectCount(kHit), 1);
}

TEST_F(TwoLanePlayTest, AStoppedGameStaysStoppedThroughAPauseAndResume) {
    startGame();
    ASSERT_GE(stepUntil([] { return upper()->isDropped(); }, 200), 0);
    for (int pauses = 0; pauses < 2; ++pauses) {
        SCOPED_TRACE(pauses);
        // Once while the runners drop, once in the half second before the game-over screen.
        stage.step(pauses == 0 ? 5 : 20);
        const float upperX = upper()->getStickNodeLine()->getStickContainer()->getPositionX();
        const float lowerX = lower()->getStickNodeLine()->getStickContainer()->getPositionX();
        GameLayerBase::pauseGame();
        stage.step(10);
        resumeFromPause();
        stage.step(10);
        EXPECT_FLOAT_EQ(upper()->getStickNodeLine()->getStickContainer()->getPositionX(), upperX);
        EXPECT_FLOAT_EQ(lower()->getStickNodeLine()->getStickContainer()->getPositionX(), lowerX);
        touchesDown({{kWidth / 2, 1700}, {kWidth / 2, 900}});
        stage.tap(kWidth / 2, 400);
        EXPECT_EQ(effects(), (std::vector<std::string>{kHit})) << "no new contact, jump or slide";
    }
    EXPECT_GE(stepUntil([&] { return onGameOverScreen(); }, 120), 0);
    EXPECT_EQ(effectCount(kHit), 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
}

TEST_F(TwoLanePlayTest, AWholeGameFromTheMenuTileToTheGameOverScreenStoresItsRecord) {
    // Blocks and boxes mixed; the obstacles that come round again take the seeded draws.
    startGame(lane(block(39, 39), 300, box(39), 0, block(20, 10)), lane(box(), 719, block(), 5, box(20)));
    const int frames = playGame(7);
    ASSERT_TRUE(onGameOverScreen()) << frames;
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 7);
    EXPECT_EQ(stage.find<GameOverLayer>()->getScoreLabel()->getString(), "7");
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kPosition), 7);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kPosition), 0) << "the first star takes 10 points";
    EXPECT_EQ(effectCount(kHit), 1);
    EXPECT_EQ(effectCount(kJump) + effectCount(kSlide), 7) << "every move passed its obstacle";
}

TEST_F(TwoLanePlayTest, TheSameScriptedGamePlaysTheSameTwice) {
    struct Outcome {
        int frames = 0;
        int score = 0;
        std::vector<std::string> effects;
        std::vector<float> sticks;
        std::vector<int> types;
        bool operator==(const Outcome&) const = default;
    };
    auto play = [this] {
        const std::size_t before = effects().size();
        startGame(lane(block(3, 4), 100, box(5), 200, block(6, 7)), lane(box(8), 300, box(9), 400, block(10, 11)));
        Outcome outcome;
        while (!upper()->isDropped() && outcome.frames < 60 * 60) {
            playFrame(9);
            ++outcome.frames;
        }
        outcome.score = score();
        const std::vector<std::string> all = effects();
        outcome.effects.assign(all.begin() + static_cast<long>(before), all.end());
        for (ND2GameBase* lane : {upper(), lower()}) {
            for (int i = 0; i < 3; ++i) {
                outcome.sticks.push_back(stick(lane, i)->getBoxRect().getMinX());
                outcome.sticks.push_back(stick(lane, i)->getContentSize().width);
                outcome.types.push_back(stick(lane, i)->getType());
            }
        }
        playGame(9);
        EXPECT_TRUE(onGameOverScreen());
        return outcome;
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first.score, 9);
    EXPECT_EQ(first, second);
}
