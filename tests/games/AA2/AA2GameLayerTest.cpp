// The rotating-circle game from the scene flow: the first level as it opens, touches while the queue moves,
// a throw into a gap and one into a hoop, the change of level, the level kept for the next game, a whole
// game to the game-over screen with its record, and a replayed run.
#include <tuple>

#include "AA2TestSupport.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "UserData.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using aa2test::AA2Test;

// Every position here is written out as a number, so a changed layout fails here first. The later
// tests mostly read positions through the fixture's helpers and count on this opening state.
TEST_F(AA2Test, FirstGameOpensAtLevelOneWithSixHoopsSixFiguresAndNoPoints) {
    AA2GameLayer* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize().height, 1920);
    EXPECT_EQ(circle()->getPosition(), engine::Vec2(540, 1280));
    EXPECT_EQ(circle()->getLevelLabel()->getString(), "1");
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(game->getNewScoreNode()->getSoundId(), -1);
    ASSERT_EQ(hoopCount(), 6u);
    const float expected[] = {0, 60, 120, 180, 240, 300};
    for (std::size_t i = 0; i < 6; ++i) {
        engine::Node* hoop = ring()->getChildren()[i];
        const float radians = expected[i] * std::numbers::pi_v<float> / 180;
        EXPECT_NEAR(hoop->getPositionX(), 100 * std::cos(radians), 1e-3) << i;
        EXPECT_NEAR(hoop->getPositionY(), 100 * std::sin(radians), 1e-3) << i;
        // Rotation runs clockwise while the hoops' angles run counter-clockwise, hence the minus
        // sign. The hoop at 300 degrees has rotation -390; once the ring has turned 30 it stands
        // at the bottom with -360 in all, so its figure hangs upright.
        EXPECT_FLOAT_EQ(hoop->getRotation(), -(expected[i] + 90)) << i;
    }
    ASSERT_EQ(queueLength(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(group()->getChildren()[i]->getPositionX(), 540) << i;
    }
    EXPECT_FALSE(game->isTouchEnabled());

    // The circle grows in 0.75 s while turning 130 degrees a second; the queue walks in within 1 s.
    stage.step(59);
    EXPECT_FLOAT_EQ(circle()->getScale(), 1);
    // startGame() has already run one frame, so the 59 above make 60, one second of turning: 130
    // degrees.
    EXPECT_NEAR(ring()->getRotation(), 130, 0.01);
    EXPECT_TRUE(waitForTouch());
    for (std::size_t i = 0; i < 6; ++i) {
        // The front figure waits at 780 and each one behind it 100 lower, so the sixth stands at
        // 280.
        EXPECT_NEAR(group()->getChildren()[i]->getPositionY(), 780 - 100.0f * static_cast<float>(i), 1e-3) << i;
    }
    // The front figure's hoop figure lies 300 units below the centre when a hoop is at the bottom.
    auto* hoop = dynamic_cast<AA2HoopNode*>(ring()->getChildren()[5]);
    // With the turning action stopped, the angle set next is the only one that counts. A turn of
    // 30 brings the hoop at 300 degrees to 270, straight below the centre: 1280 - 300 = 980, the
    // same height as throwTarget().
    ring()->stopAllActions();
    ring()->setRotation(30);
    const engine::Vec2 hanging = hoop->getRoleSprite()->getWorldPosition();
    EXPECT_NEAR(hanging.x, 540, 1e-3);
    EXPECT_NEAR(hanging.y, 980, 1e-3);
}

// The kick sound stands for an accepted throw: a tap that is ignored adds no "gl_kick.mp3" and
// leaves the queue's length as it was.
TEST_F(AA2Test, TapsWhileTheQueueMovesOrAFigureFliesDoNothing) {
    startGame();
    stage.step(30);
    stage.tap(540, 700);
    EXPECT_EQ(effectCount("gl_kick.mp3"), 0u);
    EXPECT_TRUE(GuideNode::s_showing) << "the walking queue leaves the guide up";
    EXPECT_EQ(queueLength(), 6u);

    ASSERT_TRUE(waitForTouch());
    // throwIntoGap() returns as soon as the new hoop is on the ring, so the queue's step-up has
    // only just begun when the next lines run.
    throwIntoGap();
    EXPECT_FALSE(GuideNode::s_showing) << "the first throw took the guide away";
    EXPECT_EQ(effectCount("gl_kick.mp3"), 1u);
    // The queue steps up for 0.2 s: taps do nothing meanwhile.
    stage.step(3);
    EXPECT_FALSE(layer()->isTouchEnabled());
    stage.tap(540, 700);
    // The second tap comes six frames into a step-up of twelve, still inside the locked time.
    stage.step(3);
    stage.tap(540, 700);
    EXPECT_EQ(effectCount("gl_kick.mp3"), 1u);
    EXPECT_EQ(queueLength(), 5u);
}

TEST_F(AA2Test, ThrowBetweenHoopsSticksScoresAndStepsTheQueueUp) {
    startGame();
    ASSERT_TRUE(waitForTouch());
    AA2RoleSprite* thrown = front();
    // The landing takes the figure out of the group. This reference keeps the object alive, so
    // that its parent and position can still be read afterwards.
    engine::RefPtr<AA2RoleSprite> keep(thrown);
    const std::size_t before = effects().size();
    throwIntoGap();

    EXPECT_EQ(thrown->getParent(), nullptr) << "the thrown figure gave way to the new hoop";
    EXPECT_EQ(hoopCount(), 7u);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(layer()->getNewScoreNode()->getLabel()->getString(), "1");
    // The new hoop's figure hangs where the thrown figure stopped, at the bottom of the circle.
    auto* hoop = dynamic_cast<AA2HoopNode*>(ring()->getChildren().back());
    ASSERT_NE(hoop, nullptr);
    const engine::Vec2 hanging = hoop->getRoleSprite()->getWorldPosition();
    EXPECT_NEAR(hanging.x, throwTarget().x, 0.01);
    EXPECT_NEAR(hanging.y, throwTarget().y, 0.01);
    EXPECT_EQ(thrown->getPosition(), throwTarget());
    // No sound but the kick: the score is silent.
    ASSERT_EQ(effects().size(), before + 1);
    EXPECT_EQ(effects().back(), "gl_kick.mp3");

    EXPECT_EQ(queueLength(), 5u);
    EXPECT_FALSE(layer()->isTouchEnabled());
    ASSERT_TRUE(waitForTouch());
    EXPECT_NEAR(front()->getPositionY(), 780, 1e-3);
    // Five figures are left, so the last has index 4 and stands at 780 - 400 = 380: the whole
    // queue moved up one place, not just its front.
    EXPECT_NEAR(group()->getChildren()[4]->getPositionY(), 380, 1e-3);
}

TEST_F(AA2Test, ThrowIntoAHoopFigureCrashesFallsAndEndsTheGame) {
    startGame();
    throwIntoGap();
    throwIntoGap();
    AA2RoleSprite* thrown = nullptr;
    ASSERT_TRUE(waitForTouch());
    // The front figure is fetched only after the wait, when the queue has settled, and before the
    // throw, so the pointer names the figure that is about to crash.
    thrown = front();
    const std::size_t before = effects().size();
    throwIntoHoop();
    // throwIntoHoop() returns right after its tap, unlike throwIntoGap(), so the flight has to be
    // stepped here.
    const int flight = stepUntil([&] { return effectCount("gl_hit.mp3") > 0; }, aa2test::kFlyFrames);
    EXPECT_LT(flight, aa2test::kFlyFrames) << "it met the hoop's figure before arriving";
    EXPECT_LT(thrown->getPositionY(), throwTarget().y);
    EXPECT_FALSE(layer()->isTouchEnabled());
    // Twelve more frames take the clock past the moment the throw would have arrived. A figure
    // that still landed after its crash would show up as a ninth hoop or a third point.
    stage.step(aa2test::kFlyFrames);
    EXPECT_EQ(hoopCount(), 8u) << "no hoop for the crashed figure";
    EXPECT_EQ(thrown->getParent(), group());
    EXPECT_EQ(score(), 2);
    ASSERT_EQ(effects().size(), before + 2);
    EXPECT_EQ(effects()[before], "gl_kick.mp3");
    EXPECT_EQ(effects()[before + 1], "gl_hit.mp3");

    // Nothing throws any more, the ring turns on, and the fall ends below the screen.
    const float turned = ring()->getRotation();
    stage.tap(540, 700);
    stage.step(20);
    EXPECT_GT(ring()->getRotation(), turned);
    EXPECT_EQ(effectCount("gl_kick.mp3"), 3u);
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1u);
    EXPECT_EQ(queueLength(), 4u) << "the fallen figure stays in the group";
    const int frames = stepUntil([&] { return onGameOverScreen(); }, 180);
    ASSERT_TRUE(onGameOverScreen());
    EXPECT_GT(frames, 10);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 2);
    // The level moves on only when the queue is finished, so a crash with figures still waiting
    // leaves it at 0.
    EXPECT_EQ(AA2Manager::getInstance()->getGuankia(), 0);
}

TEST_F(AA2Test, FinishingTheQueueShrinksTheCircleAndStartsTheNextLevel) {
    startGame();
    for (int i = 0; i < 6; ++i) throwIntoGap();
    EXPECT_EQ(score(), 6);
    EXPECT_EQ(queueLength(), 0u) << "no step-up of an empty queue";
    // The manager's level counts from 0 and moves on with the last landing, while the circle's
    // label, which counts from 1, changes only when the next level is built.
    EXPECT_EQ(AA2Manager::getInstance()->getGuankia(), 1);
    EXPECT_FALSE(layer()->isTouchEnabled());
    stage.step(10);
    EXPECT_LT(circle()->getScale(), 1) << "the circle shrinks at once";
    stage.tap(540, 700);
    EXPECT_EQ(effectCount("gl_kick.mp3"), 6u);

    // The old ring holds 6 + 6 = 12 hoops, so a count of 6 marks the frame in which the new level
    // has replaced it.
    stepUntil([&] { return hoopCount() == 6u; }, 60);
    EXPECT_EQ(circle()->getLevelLabel()->getString(), "2");
    EXPECT_EQ(queueLength(), 7u);
    EXPECT_LT(circle()->getScale(), 0.1f) << "the next level's circle grows from nothing";
    // At 130 degrees a second one frame turns the ring by about 2.2 degrees, so a limit of 3 shows
    // that the new ring started from zero.
    EXPECT_LT(std::abs(ring()->getRotation()), 3.0f);
    EXPECT_EQ(score(), 6);
    ASSERT_TRUE(waitForTouch());
    EXPECT_FLOAT_EQ(circle()->getScale(), 1);
}

TEST_F(AA2Test, ClearingTheSeventhLevelStartsAFasterRoundWithSixFigures) {
    // The level has to be set before the game opens, because the opening takes its label, queue
    // and starting score from the manager. Six steps lead to level index 6, with 6 + 7 + 8 + 9 +
    // 10 + 11 = 51 points before it.
    for (int i = 0; i < 6; ++i) AA2Manager::getInstance()->gotoNextGK();
    startGame();
    EXPECT_EQ(circle()->getLevelLabel()->getString(), "7");
    EXPECT_EQ(queueLength(), 12u);
    EXPECT_EQ(score(), 51);
    for (int i = 0; i < 12; ++i) throwIntoGap();
    EXPECT_EQ(score(), 63);
    // This wait spans the whole change of level: the old circle's shrinking, the new one's growth
    // and the new queue's walk.
    ASSERT_TRUE(waitForTouch());
    EXPECT_EQ(AA2Manager::getInstance()->getGuankia(), 7);
    EXPECT_EQ(circle()->getLevelLabel()->getString(), "8");
    EXPECT_EQ(queueLength(), 6u);
    EXPECT_EQ(hoopCount(), 6u);
    const float from = ring()->getRotation();
    stage.step(30);
    EXPECT_NEAR(ring()->getRotation() - from, 80, 0.05) << "160 degrees a second";
}

TEST_F(AA2Test, NextGameGoesOnAtTheLevelReached) {
    for (int i = 0; i < 3; ++i) AA2Manager::getInstance()->gotoNextGK();
    startGame();
    EXPECT_EQ(circle()->getLevelLabel()->getString(), "4");
    EXPECT_EQ(queueLength(), 9u);
    // The three cleared levels gave 6 + 7 + 8 = 21 points. The figures thrown in them leave no
    // hoops behind, so the ring opens with its usual six.
    EXPECT_EQ(score(), 21);
    EXPECT_EQ(hoopCount(), 6u);
}

TEST_F(AA2Test, WholeGameFromTheMenuPositionToTheGameOverScreenKeepsItsRecordAndItsLevel) {
    startGame();
    for (int i = 0; i < 6; ++i) throwIntoGap();
    throwIntoGap();
    throwIntoGap();
    EXPECT_EQ(score(), 8);
    throwIntoHoop();
    ASSERT_EQ(stepUntil([&] { return onGameOverScreen(); }, 240) < 240, true);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 8);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(aa2test::kPosition), 8);
    EXPECT_EQ(stage.find<GameOverLayer>()->getScoreLabel()->getString(), "8");
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1u);

    // Again: the level reached stays, with its earlier points on the score.
    stage.step(30);
    startGame();
    EXPECT_EQ(circle()->getLevelLabel()->getString(), "2");
    EXPECT_EQ(queueLength(), 7u);
    // The two points made in the unfinished second level are gone; only the six of the cleared
    // level count.
    EXPECT_EQ(score(), 6);
}

// Four throws never empty the first queue of six, so the level stays the same and the second run
// opens just as the first did.
TEST_F(AA2Test, SameScriptedRunGivesTheSameGame) {
    const auto run = [this] {
        startGame();
        const std::size_t firstSound = stage.audio().size();
        throwIntoGap();
        throwIntoGap();
        throwIntoGap();
        throwIntoHoop();
        const int frames = stepUntil([&] { return !front() || front()->getPositionY() < 0; }, 120);
        // The crashed figure stays first in the group, so front() still gives the falling one.
        const float fallenX = front()->getPositionX();
        const float fallenY = front()->getPositionY();
        const float turned = ring()->getRotation();
        std::vector<float> angles = hoopAngles();
        const int toGameOver = stepUntil([&] { return onGameOverScreen(); }, 240);
        std::vector<std::string> sounds;
        for (std::size_t i = firstSound; i < stage.audio().size(); ++i) sounds.push_back(stage.audio()[i].file);
        // Five entries are enough for four kicks and one hit, which keeps later sounds of the
        // game-over screen out of the comparison. The minimum stops resize() from padding a
        // shorter list with empty names.
        sounds.resize(std::min<std::size_t>(sounds.size(), 5));
        return std::tuple(frames, fallenX, fallenY, turned, angles, toGameOver, GlobalData::getInstance()->m_lastScore,
                          sounds);
    };
    const auto first = run();
    stage.step(30);
    const auto second = run();
    // The floats are compared exactly, without a tolerance: a replay has to match to the last bit.
    // Element 6 of the tuple, checked next, is the last score.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::get<6>(first), 3);
}

TEST_F(AA2Test, PauseHaltsAThrowAndTheResumedGameHearsTapsAgain) {
    startGame();
    ASSERT_TRUE(waitForTouch());
    // The same search as in throwIntoGap(), written out because that helper runs the throw to its
    // landing and this test has to stop it after 5 of its 12 frames.
    int best = 0;
    for (int k = 1; k < 180; ++k) {
        if (clearanceAt(arrivalRotation(k)) > clearanceAt(arrivalRotation(best))) best = k;
    }
    stage.step(best);
    stage.tap(540, 700);
    stage.step(5);
    GameLayerBase::pauseGame();
    const float y = front()->getPositionY();
    const float turned = ring()->getRotation();
    // Two seconds are far longer than the seven frames the throw still needs, so a flight that
    // went on under the pause would be noticed.
    stage.step(120);
    EXPECT_EQ(front()->getPositionY(), y);
    EXPECT_EQ(ring()->getRotation(), turned);
    // What the pause screen's resume button does.
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    PauseLayer::resumeGame();
    pause->removeFromParent();
    stepUntil([&] { return hoopCount() == 7u; }, aa2test::kFlyFrames);
    EXPECT_EQ(score(), 1);
    throwIntoGap();
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(effectCount("gl_kick.mp3"), 2u) << "one touch listener, heard once";
}

TEST_F(AA2Test, TwoHoopFiguresInTheWayGiveOneCrashOneFallAndOneGameOver) {
    startGame();
    ASSERT_TRUE(waitForTouch());
    // No frame passes between the two calls, so both hoops join the ring at the same angle and
    // their figures hang in the same place. Stopping the ring keeps them in the path of the throw.
    circle()->addNewHoop();
    circle()->addNewHoop();
    ring()->stopAllActions();
    AA2RoleSprite* thrown = front();
    stage.tap(540, 700);
    stepUntil([&] { return effectCount("gl_hit.mp3") > 0; }, aa2test::kFlyFrames);
    stage.step(aa2test::kFlyFrames);
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1u);
    EXPECT_EQ(thrown->getParent(), group());
    EXPECT_EQ(hoopCount(), 8u);
    stepUntil([&] { return onGameOverScreen(); }, 240);
    ASSERT_TRUE(onGameOverScreen());
    // Hoops added directly bring no points; only a throw that lands scores.
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1u);
}

TEST_F(AA2Test, AfterTheCrashPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    startGame();
    ASSERT_TRUE(waitForTouch());
    circle()->addNewHoop();
    circle()->addNewHoop();
    ring()->stopAllActions();
    stage.tap(540, 700);
    stepUntil([&] { return effectCount("gl_hit.mp3") > 0; }, aa2test::kFlyFrames);
    ASSERT_EQ(effectCount("gl_hit.mp3"), 1u);
    // The function reads the score anew at each call, so the helper can compare values from
    // different moments after the end.
    gametest::expectEndStaysStopped(stage, [this] { return score(); });
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1u);
}
