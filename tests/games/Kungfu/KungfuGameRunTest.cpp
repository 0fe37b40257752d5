// Whole runs of the fight game: an enemy reaching the centre knocks the player out and ends the game, the
// game-over screen stores the record, a pause after the loss leaves the frozen enemies frozen, and the same
// scripted run gives the same game twice.
#include <ostream>

#include "KungfuTestSupport.h"
#include "UserData.h"
#include "engine/EventDispatcher.h"
#include "scene/GameOverLayer.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using namespace kungfutest;

namespace {

class KungfuRun : public KungfuTest {
protected:
    void TearDown() override { GameLayerBase::setPauseLayerFactory([] { return PauseLayer::create(); }); }

    GameOverLayer* gameOverScreen() const { return stage.find<GameOverLayer>(); }

    // A player who punches every enemy in reach on the arms it defends, one touch a frame.
    void defend(const std::vector<int>& arms) {
        if (!game() || player()->getGLStatus() != GLSPrite::GL_STATUS_1) return;
        static const engine::Vec2 towards[4] = {{-20, 0}, {20, 0}, {0, 20}, {0, -20}};
        for (int d : arms) {
            const auto enemies = walking(d);
            if (!enemies.empty() && enemies[0]->getPosition().distance(centre()) <= cell()) {
                swipe(towards[d]);
                return;
            }
        }
    }

    struct Summary {
        int score = 0;
        int framesToGameOver = 0;
        std::vector<std::string> sounds;
        engine::Vec2 playerAtEnd;
        std::size_t draws = 0;
        bool operator==(const Summary&) const = default;
        friend void PrintTo(const Summary& s, std::ostream* os) {
            *os << "score " << s.score << ", " << s.framesToGameOver << " frames, " << s.draws << " draws, player at ("
                << s.playerAtEnd.x << ", " << s.playerAtEnd.y << "), sounds:";
            for (const std::string& sound : s.sounds) *os << " " << sound;
        }
    };
    // From the start of the game, its draws seeded, to its game-over screen, the arms given defended.
    Summary play(long seed, const std::vector<int>& arms) {
        const std::size_t soundsBefore = stage.audio().size();
        start({});
        // The scene flow's own draws (tune, banner) depend on the games before; the game's begin here.
        engine::random::seed(seed);
        const std::size_t drawsBefore = engine::random::drawCount();
        Summary out;
        std::size_t soundsEnd = soundsBefore;
        // Up to the frame of the game's switch to the game-over screen, whose own sounds (a new record) and
        // draws are not the game's.
        while (SceneManager::getInstance()->getSceneType() == SCENE_GAME && out.framesToGameOver < 20000) {
            defend(arms);
            out.score = score();
            out.playerAtEnd = player()->getPosition();
            out.draws = engine::random::drawCount() - drawsBefore;
            soundsEnd = stage.audio().size();
            stage.step(1);
            ++out.framesToGameOver;
        }
        stage.step(1);
        for (std::size_t i = soundsBefore; i < soundsEnd; ++i) {
            if (stage.audio()[i].op == "playEffect") out.sounds.push_back(stage.audio()[i].file);
        }
        return out;
    }
};

}  // namespace

TEST_F(KungfuRun, AnEnemyReachingTheCentreKnocksThePlayerOutAndEndsTheGame) {
    // A left enemy, then a top one a tick later; nothing more.
    ASSERT_NE(start(concat({{kEnemy, KF_DIRECTION_LEFT, kEnemy, KF_DIRECTION_TOP}, noEnemies(400)})), nullptr);
    stage.step(10);
    stage.tap(kSwipeOrigin.x, kSwipeOrigin.y);  // a punch to the right, at nothing
    EXPECT_FALSE(GuideNode::s_showing);
    ASSERT_TRUE(stepUntil([] { return player()->getGLStatus() == GLSPrite::GL_STATUS_0; }));
    EXPECT_EQ(effects(), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3"}));

    // Lost: the walking enemies freeze and the timer stops drawing.
    KFEnemySprite* arrived = walking(KF_DIRECTION_LEFT).at(0);
    KFEnemySprite* second = walking(KF_DIRECTION_TOP).at(0);
    EXPECT_EQ(arrived->getPosition(), engine::Vec2(500, 960));
    const engine::Vec2 secondAt = second->getPosition();
    EXPECT_GT(secondAt.y, 1000);
    const std::size_t remaining = engine::random::scriptRemaining();

    // A touch now plays the failed-touch sound and punches nothing.
    stage.tap(kSwipeOrigin.x, kSwipeOrigin.y);
    EXPECT_EQ(effects(), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3", "gl_touchfail.mp3"}));
    EXPECT_EQ(effectSprites(), 0);
    EXPECT_EQ(score(), 0);

    // The player flies eight cells to the other side in 8/7 s, then the game-over screen follows at once.
    const engine::Vec2 target = centre() + engine::Vec2(8 * cell(), 0);
    int frames = 0;
    engine::Vec2 last;
    while (!gameOverScreen() && frames < 300) {
        last = player()->getPosition();
        stage.step(1);
        ++frames;
    }
    ASSERT_NE(gameOverScreen(), nullptr);
    EXPECT_NEAR(frames, 8.0 / 7 * 60, 2.5);
    EXPECT_LT(last.distance(target), 30);
    EXPECT_EQ(engine::random::scriptRemaining(), remaining) << "the timer draws no more";
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
}

TEST_F(KungfuRun, AWholeGameFromTheSceneFlowToTheGameOverScreenStoresItsRecord) {
    // Three enemies the player knocks away (each knock-away flight draws its bow side from the zeros after
    // them), then, once they are gone, one on the bottom arm it leaves alone.
    start(concat({{kEnemy, KF_DIRECTION_RIGHT, kEnemy, KF_DIRECTION_TOP, kEnemy, KF_DIRECTION_LEFT},
                  noEnemies(400)}));
    ASSERT_NE(game(), nullptr);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    ASSERT_TRUE(stepUntil([this] {
        defend({0, 1, 2, 3});
        return score() == 3;
    }));
    engine::random::script(concat({{kEnemy, KF_DIRECTION_BOTTOM}, noEnemies(400)}));
    ASSERT_TRUE(stepUntil([this] { return gameOverScreen() != nullptr; }));
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(game(), nullptr) << "the game layer went with its scene";
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 3);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(kKungfuPosition), 3);
    EXPECT_EQ(UserData::getInstance()->getStartNumber(kKungfuPosition), 0);
    EXPECT_EQ(gameOverScreen()->getScoreLabel()->getString(), "3");
    EXPECT_EQ(effectCount("gl_hit.mp3"), 4);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(KungfuRun, APauseAfterTheLossLeavesTheFrozenEnemiesFrozen) {
    GameLayerBase::setPauseLayerFactory(nullptr);
    ASSERT_NE(start(concat({{kEnemy, KF_DIRECTION_RIGHT, kEnemy, KF_DIRECTION_BOTTOM}, noEnemies(400)})), nullptr);

    // A pause while playing takes the touches away; the resume gives them back.
    stage.step(5);
    GameLayerBase::pauseGame();
    stage.tap(kSwipeOrigin.x, kSwipeOrigin.y);
    EXPECT_TRUE(effects().empty());
    PauseLayer::resumeGame();
    stage.tap(kSwipeOrigin.x, kSwipeOrigin.y);
    EXPECT_EQ(effects(), std::vector<std::string>{"gl_kick.mp3"});

    ASSERT_TRUE(stepUntil([] { return player()->getGLStatus() == GLSPrite::GL_STATUS_0; }));
    KFEnemySprite* second = walking(KF_DIRECTION_BOTTOM).at(0);
    const engine::Vec2 frozenAt = second->getPosition();
    stage.step(10);
    GameLayerBase::pauseGame();
    stage.step(30);
    PauseLayer::resumeGame();
    int frames = 0;
    while (!gameOverScreen() && frames < 300) {
        if (frames < 60) {
            ASSERT_EQ(second->getPosition(), frozenAt);
        }
        stage.step(1);
        ++frames;
    }
    ASSERT_NE(gameOverScreen(), nullptr);
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1) << "no second arrival knocks the player again";
    EXPECT_NEAR(frames, 8.0 / 7 * 60 - 10, 3);
}

TEST_F(KungfuRun, TheSameScriptedRunGivesTheSameGame) {
    // Seeded draws for the timer and every flight; the bottom arm goes undefended.
    const Summary first = play(2024, {0, 1, 2});
    const Summary second = play(2024, {0, 1, 2});
    EXPECT_GT(first.score, 0);
    EXPECT_GT(first.framesToGameOver, 60);
    EXPECT_NE(gameOverScreen(), nullptr);
    EXPECT_EQ(first, second);
}
