// The game layer base on its own: speed-up ticks, pause and resume of a running game, the guide per language
// and its removal, the score node, the end of a game, ground lines, clip areas, the touch-trail hooks and
// the direction pad; and the base layer's background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInfoManager.h"
#include "GlobalData.h"
#include "KitTestGameLayer.h"
#include "KitTestPauseLayer.h"
#include "KitTestSupport.h"
#include "Notifications.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MotionStreak.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"
#include "scene/RZPressButton.h"
#include "scene/ScoreNode.h"

using kittest::LogCapture;
using kittest::NotificationCount;
using kittest::showOnStage;

namespace {

// A game layer with only the base's set-up, its protected members in reach.
class BareGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(BareGameLayer)
    engine::ClippingNode* clipNode() const { return m_clipNode; }
    engine::MotionStreak* motionStreak() const { return m_motionStreak; }
    float timeScaleStep() const { return m_timeScaleStep; }
    // True while the speed-up tick is still registered. The layer takes the tick off itself once
    // the target is reached, so the tests read false as "finished".
    bool speeding() const { return isScheduled(&GameLayerBase::speedUp); }

    // The pad's callbacks are recorded, not acted on, so a test can compare the whole sequence,
    // order included. The direction appears as its enum number.
    void pressdownWithDirection(GameDirection direction) override {
        presses.push_back("down " + std::to_string(direction));
    }
    void pressupWithDirection(GameDirection direction) override {
        presses.push_back("up " + std::to_string(direction));
    }
    std::vector<std::string> presses;
};

// A game that holds a finger: down starts a charge that ticks every frame, the lift stops it; its end
// freezes a moving part and takes its touches away.
class HoldingGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(HoldingGameLayer)
    bool init() override {
        GameLayerBase::init();
        m_part = engine::Node::create();
        addChild(m_part);
        // The endless move, 60 units a second, works as a clock: as long as the part runs its x
        // changes from frame to frame, so an unchanged x proves that it is frozen.
        m_part->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, engine::Vec2(60, 0))));
        return true;
    }
    void onEnter() override {
        GameLayerBase::onEnter();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            // Interval 0 means once a frame. The key is what lets the lift stop the ticks, and
            // returning true claims the touch, without which neither its moves nor its end would
            // be delivered.
            schedule([this](float) { ++charge; }, 0, "charge");
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            // A game that never hears of the lift would go on charging for good, which is why a
            // pause has to deliver one.
            unschedule("charge");
            lifts.push_back(touch->getLocation());
        };
        m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    }
    void end() {
        // Calling onExit directly stops the part but leaves it a child of the layer. A resume that
        // blindly re-entered the whole subtree would set it moving again, and the ended-game test
        // watches for that.
        m_part->onExit();
        m_eventDispatcher->removeEventListenersForTarget(this);
        // The argument is the delay in seconds before the switch to the game-over screen. The
        // switch is an action of this layer, so the layer itself must stay able to run after the
        // end.
        gotoGameoverLayer(1);
    }
    engine::Node* part() const { return m_part; }
    int charge = 0;
    std::vector<engine::Vec2> lifts;

private:
    engine::Node* m_part = nullptr;
};

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

class GameBase : public ::testing::Test {
protected:
    // The factory is class-wide, not per layer, so it has to be set before a test pauses and
    // cleared afterwards, or it would leak into tests outside this fixture.
    void SetUp() override { GameLayerBase::setPauseLayerFactory([] { return KitTestPauseLayer::create(); }); }
    void TearDown() override { GameLayerBase::setPauseLayerFactory(nullptr); }

    // A new fixture object is made for each test, so each has its own stage. As a member it is
    // destroyed after TearDown, when the factory is already cleared.
    testkit::Stage stage;
};

}  // namespace

TEST_F(GameBase, SpeedUpGrowsInSingleStepsAndStopsAtTheFirstSumAtTheTarget) {
    LogCapture log;
    BareGameLayer* layer = BareGameLayer::create();
    // From 1.0 to 1.5 in 120 s at 60 frames a second: the step is (1/60 / 120) * 0.5, about
    // 0.0000694, applied once a frame.
    layer->startSpeedUp(1.5f, 120);
    const float step = layer->timeScaleStep();
    EXPECT_FLOAT_EQ(step, (static_cast<float>(1.0 / 60.0) / 120.0f) * 0.5f);
    showOnStage(stage, {layer});
    // Starts at 1 because showing the layer already runs the first tick.
    int ticks = 1;
    // The bound keeps the loop finite should the ticks never stop; it lies well above the expected
    // count.
    while (layer->speeding() && ticks < 8000) {
        stage.step(1);
        ++ticks;
    }
    // Not the 7200 that exact arithmetic gives. Between 1 and 2 a float moves in units of 2^-23,
    // and the step of about 582.54 units is rounded to 583 at each addition. The 0.5 to cover is
    // 4194304 units, and 4194304 / 583 is 7194.3, so tick 7195 is the first to reach the target.
    EXPECT_EQ(ticks, 7195);
    EXPECT_EQ(log.linesStartingWith("cur timescale:").size(), 7195u);
    EXPECT_EQ(log.linesStartingWith("cur timescale:").front(), "cur timescale:1.000069");
    const float scale = scheduler()->getTimeScale();
    EXPECT_GE(scale, 1.5f);
    // The last sum is kept as it is and not cut back to the target, so it may exceed 1.5, but by
    // less than one step.
    EXPECT_LT(scale, 1.5f + step);
    stage.step(60);
    // Exact equality on purpose: after the stop not even a rounding-sized change is allowed.
    EXPECT_EQ(scheduler()->getTimeScale(), scale);
}

TEST_F(GameBase, SpeedUpToATargetAlreadyReachedAppliesOneStep) {
    struct Case {
        float current, target, seconds;
    };
    // The target lies below, at and again below the current scale. The tick adds first and
    // compares afterwards, so one step is applied even where nothing is left to gain.
    for (const Case& c : {Case{2.0f, 1.5f, 10}, Case{1.5f, 1.5f, 60}, Case{1.0f, 0.8f, 1}}) {
        SCOPED_TRACE(c.target);
        // Must come before the speed-up starts. The scheduler is shared by the three cases, so
        // each has to overwrite the scale the previous one left.
        scheduler()->setTimeScale(c.current);
        BareGameLayer* layer = BareGameLayer::create();
        layer->startSpeedUp(c.target, c.seconds);
        showOnStage(stage, {layer});
        EXPECT_FALSE(layer->speeding());
        // The expectation uses the layer's own step, so it holds for a step of either sign.
        EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), c.current + layer->timeScaleStep());
    }
}

TEST_F(GameBase, PauseTakesOnlyTheGameLayerOutOfTheFrameLoopAndResumeBringsItBack) {
    NotificationCount posts({kEventPause, kEventResume});
    KitTestGameLayer* game = KitTestGameLayer::create();
    engine::Node* neighbour = engine::Node::create();
    engine::Scene* scene = showOnStage(stage, {game, neighbour});
    stage.tap(540, 960);  // the first touch: the guide goes, the score counts
    ASSERT_TRUE(game->isPlaying());
    // Ten seconds outlast all the frames stepped below, even at a scale of 1.25, so the neighbour
    // cannot come to rest by simply being done.
    neighbour->runAction(engine::MoveBy::create(10, engine::Vec2(600, 0)));
    stage.step(60);
    // A known scale set by hand: a single speed-up tick during the pause would move it off 1.25.
    scheduler()->setTimeScale(1.25f);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Checked beforehand, so that finding no listeners after the pause means they were taken away,
    // not that there were none.
    ASSERT_TRUE(dispatcher->hasListenersFor(game));

    GameLayerBase::pauseGame();
    EXPECT_FALSE(game->isRunning());
    EXPECT_EQ(posts.count(kEventPause), 1);
    EXPECT_FALSE(dispatcher->hasListenersFor(game));
    // The pause layer is the last child of the scene, not of the game. Inside the game it would be
    // halted along with it, and its resume button could not be pressed.
    auto* pause = dynamic_cast<KitTestPauseLayer*>(scene->getChildren().back());
    ASSERT_NE(pause, nullptr);

    // The snapshot is taken after the pause, so anything that still advances in the next 120
    // frames shows up as a difference.
    const int score = game->getNewScoreNode()->getCurrentScore();
    const engine::SpriteFrame* frame = game->getRoleSprite()->getSpriteFrame();
    const float neighbourX = neighbour->getPositionX();
    stage.step(120);
    EXPECT_EQ(game->getNewScoreNode()->getCurrentScore(), score);
    EXPECT_EQ(game->getRoleSprite()->getSpriteFrame(), frame);
    // The control for the checks above: the frames really ran, and what stood still did so because
    // of the pause.
    EXPECT_GT(neighbour->getPositionX(), neighbourX);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.25f);  // and the speed-up ticks are halted

    stage.tap(540, 960);  // the resume button
    EXPECT_EQ(posts.count(kEventResume), 1);
    EXPECT_TRUE(game->isRunning());
    EXPECT_TRUE(dispatcher->hasListenersFor(game));
    EXPECT_EQ(stage.find<KitTestPauseLayer>(), nullptr);
    stage.step(60);
    EXPECT_GT(game->getNewScoreNode()->getCurrentScore(), score);
    // The speed-up goes on from the scale it was halted at; it does not start over from 1.
    EXPECT_GT(scheduler()->getTimeScale(), 1.25f);
}

TEST_F(GameBase, AFingerHeldAtThePauseLiftsForTheGameThereAndStaysLiftedAfterTheResume) {
    HoldingGameLayer* game = HoldingGameLayer::create();
    showOnStage(stage, {game});
    stage.touchDown(0, 300, 700);
    // The move separates the finger's last place from where it went down. The lift made by the
    // pause has to report the last place, (320, 710).
    stage.touchMove(0, 320, 710);
    stage.step(10);
    GameLayerBase::pauseGame();
    // No frame is stepped in between: the lift must have reached the game by the time pauseGame
    // returns.
    ASSERT_EQ(game->lifts.size(), 1u);
    EXPECT_EQ(game->lifts[0], engine::Vec2(320, 710));
    const int charge = game->charge;
    stage.touchUp(0, 330, 720);  // during the pause
    stage.tap(540, 960);         // the resume button
    stage.step(30);
    // The lift took the charge off the schedule, and the resume must not put it back: 30 frames
    // later the number is unchanged.
    EXPECT_EQ(game->charge, charge);
    // The real lift at (330, 720) came during the pause and is not passed on later.
    EXPECT_EQ(game->lifts.size(), 1u);

    // A finger still down through the whole pause: one lift, at the pause, and the later real lift is no
    // second one.
    stage.touchDown(1, 100, 100);
    GameLayerBase::pauseGame();
    stage.tap(540, 960);
    stage.touchUp(1, 100, 100);
    // One lift from each half of the test.
    EXPECT_EQ(game->lifts.size(), 2u);
}

TEST_F(GameBase, AGameThatHasEndedStaysStoppedThroughPausesAndResumes) {
    HoldingGameLayer* game = HoldingGameLayer::create();
    engine::Scene* scene = showOnStage(stage, {game});
    // Lets the part move first, so that it is frozen away from its starting point.
    stage.step(10);
    game->end();
    const float x = game->part()->getPositionX();
    // Several rounds, as a resume could restore something that a later pause then saves as having
    // been running.
    for (int pause = 0; pause < 3; ++pause) {
        GameLayerBase::pauseGame();
        stage.step(5);
        stage.tap(540, 960);
    }
    EXPECT_FALSE(game->part()->isRunning());
    // The game's listener was removed at its end, so this touch must start no charge.
    stage.tap(300, 700);
    stage.step(20);
    EXPECT_EQ(game->charge, 0);
    EXPECT_FLOAT_EQ(game->part()->getPositionX(), x);
    // The switch to the game-over screen, an action of the layer, still comes, once.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    // The 20 frames since the last resume are short of the one-second delay; 60 more are past it.
    stage.step(60);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene);
}

TEST_F(GameBase, PauseWithoutARunningGameLayerDoesNothing) {
    NotificationCount posts({kEventPause});
    GameLayerBase::pauseGame();
    {
        // The reference keeps the layer alive inside the block, so this pause meets an existing
        // layer that has never entered a scene. Creating a layer must not make it the one to
        // pause.
        engine::RefPtr<BareGameLayer> idle(BareGameLayer::create());  // made, never shown
        GameLayerBase::pauseGame();
    }
    stage.step(1);  // the idle layer is gone: the class-wide pointer must not outlive it
    GameLayerBase::pauseGame();
    // The post is the visible sign of a pause: none of the three calls may send it.
    EXPECT_EQ(posts.count(kEventPause), 0);
}

TEST_F(GameBase, GuideShowsTheRuleByLanguageAndLeavesOnTheFirstTouch) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        // The language belongs to the stage, so each pass builds its own, and the layer is created
        // after it to pick the language up.
        testkit::Stage local(kittest::stageOptions(chinese));
        KitTestGameLayer* game = KitTestGameLayer::create();
        showOnStage(local, {game});
        GuideNode* guide = game->getGuideNode();
        ASSERT_NE(guide, nullptr);
        EXPECT_TRUE(GuideNode::s_showing);
        auto* text = dynamic_cast<engine::Label*>(guide->getChildren().front());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), GameInfoManager::getInstance()->getCurGameInfo().m_rule);
        EXPECT_FLOAT_EQ(text->getTTFFontSize(), chinese ? 60 : 45);
        EXPECT_EQ(text->getFontName(), chinese ? "Arial" : "eurostileRegular.ttf");
        // The text wraps at the window's width less 100, which is 980.
        EXPECT_FLOAT_EQ(text->getDimensions().width, 1080 - 100);
        EXPECT_EQ(text->getColor(), engine::Color3B(255, 0, 0));
        EXPECT_EQ(text->getPosition(), engine::Vec2(540, 960));

        // Counting begins after the guide is up and before the tap that removes it.
        NotificationCount posts({kEventRemoveGuide});
        local.tap(540, 960);
        EXPECT_FALSE(GuideNode::s_showing);
        EXPECT_EQ(game->getGuideNode(), nullptr);
        EXPECT_EQ(local.find<GuideNode>(), nullptr);
        // With the guide gone, a second touch is an ordinary one and must not post the removal
        // again.
        local.tap(540, 960);
        EXPECT_EQ(posts.count(kEventRemoveGuide), 1);
    }
}

TEST_F(GameBase, ScoreNodeAtTheTopInTheKitsGrey) {
    BareGameLayer* layer = BareGameLayer::create();
    // The score node is not part of the base's set-up: it is null until addScoreNode, and callers
    // have to allow for that.
    EXPECT_EQ(layer->getNewScoreNode(), nullptr);
    layer->addScoreNode();
    ScoreNode* score = layer->getNewScoreNode();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getParent(), layer);
    EXPECT_EQ(score->getPosition(), engine::Vec2(540, 1920 - 90));
    EXPECT_EQ(score->getLabel()->getColor(), engine::Color3B(65, 59, 71));
    EXPECT_TRUE(score->getLabel()->isSystemFont());
    EXPECT_FLOAT_EQ(score->getLabel()->getSystemFontSize(), 60);
    EXPECT_EQ(score->getSoundId(), -1);
}

TEST_F(GameBase, AGameEndsOnce) {
    KitTestGameLayer* game = KitTestGameLayer::create();
    showOnStage(stage, {game});
    game->getNewScoreNode()->setScore(12);
    game->gotoGameOverLayerNew(0.5f);
    // Changed between the calls so that a second ending which stored the score again would leave
    // 30 instead of 12.
    game->getNewScoreNode()->setScore(30);
    game->gotoGameOverLayerNew(0.1f);
    // The other way to end a game is covered by the same guard, even with no delay.
    game->gotoGameoverLayer(0);
    EXPECT_TRUE(game->isGameEnded());
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 12);
    // One running action means one pending scene switch.
    EXPECT_EQ(game->getNumberOfRunningActions(), 1u);
}

TEST_F(GameBase, GameOverWithoutScoreNodeLogsStoresZeroAndStillSwitches) {
    LogCapture log;
    // A value other than 0, so that the 0 below proves a write and not an untouched field.
    GlobalData::getInstance()->m_lastScore = 7;
    BareGameLayer* layer = BareGameLayer::create();
    showOnStage(stage, {layer});
    layer->gotoGameOverLayerNew(0.2f);
    EXPECT_TRUE(log.contains("Classes/scene/GameLayerBase function:gotoGameOverLayerNew line:114"));
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
}

TEST_F(GameBase, GroundLinesSpanTheWindowScaledUniformly) {
    BareGameLayer* layer = BareGameLayer::create();
    layer->addBottomLine(200);
    layer->addTopLine(150);
    std::vector<engine::Sprite*> lines;
    // The lines are found by type. They come in the order they were added: the bottom line first,
    // then the top one.
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) lines.push_back(sprite);
    }
    ASSERT_EQ(lines.size(), 2u);
    const float width = lines[0]->getContentSize().width;
    // The expected scales divide by this width, so a missing image has to stop the test here.
    ASSERT_GT(width, 0);
    for (engine::Sprite* line : lines) {
        EXPECT_FLOAT_EQ(line->getScaleX(), 1080 / width);
        // The height uses the width's factor too, which keeps the picture's proportions: an image
        // 540 wide gets 2 in both directions.
        EXPECT_FLOAT_EQ(line->getScaleY(), 1080 / width);
        EXPECT_FLOAT_EQ(line->getContentSize().width * line->getScaleX(), 1080);
    }
    EXPECT_EQ(lines[0]->getPosition(), engine::Vec2(540, 200));
    // The top line's height is measured downwards from the upper edge: 1920 - 150 = 1770.
    EXPECT_EQ(lines[1]->getPosition(), engine::Vec2(540, 1920 - 150));
}

TEST_F(GameBase, ClipAreasMarkTheirRectangles) {
    struct Case {
        int kind;
        engine::Rect rect;
        bool inverted;
    };
    // The square as wide as the window, centred: (1920 - 1080) / 2 = 420 is left free below and
    // above it, so it covers y from 420 to 1500.
    const float margin = (1920 - 1080) / 2.0f;
    const Case cases[] = {
        {0, engine::Rect(0, margin, 1080, 1080), false},
        {1, engine::Rect(0, 0, 1080, 300), true},
        {2, engine::Rect(100, 200, 300, 400), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BareGameLayer* layer = BareGameLayer::create();
        engine::Node* parent = engine::Node::create();
        layer->addChild(parent);
        if (c.kind == 0) layer->addClipArea(margin, parent);
        if (c.kind == 1) layer->addClipAreaWithBottomHeight(300, parent);
        if (c.kind == 2) layer->addClipAreaWithRect(c.rect, true, parent);
        engine::ClippingNode* clip = layer->clipNode();
        ASSERT_NE(clip, nullptr);
        // The first two calls hang the clip under the layer although they are given a parent; the
        // call with a rectangle hangs it under that parent.
        EXPECT_EQ(clip->getParent(), c.kind == 2 ? parent : static_cast<engine::Node*>(layer));
        EXPECT_EQ(clip->isInverted(), c.inverted);
        EXPECT_EQ(clip->getPosition(), engine::Vec2::ZERO);
        auto* stencil = dynamic_cast<engine::DrawNode*>(clip->getStencil());
        ASSERT_NE(stencil, nullptr);
        engine::Rect marked;
        ASSERT_TRUE(stencil->getSingleRect(marked));
        EXPECT_EQ(marked, c.rect);
    }
}

TEST_F(GameBase, TouchHooksMoveTheTrailOnlyWhenThereIsOne) {
    BareGameLayer* layer = BareGameLayer::create();
    showOnStage(stage, {layer});
    // The touch is handed straight to the hooks without the dispatcher, so they also have to work
    // with a null event.
    engine::Touch touch;
    touch.startAt(0, engine::Vec2(300, 400));
    const std::size_t children = layer->getChildrenCount();
    // The touch is claimed even when there is no trail to move.
    EXPECT_TRUE(layer->touchBegan(&touch, nullptr));
    layer->touchMoved(&touch, nullptr);
    layer->touchEnded(&touch, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), children);

    layer->addMotionStreak();
    engine::MotionStreak* streak = layer->motionStreak();
    ASSERT_NE(streak, nullptr);
    // The trail exists from here on but stays hidden until a finger is down.
    EXPECT_FALSE(streak->isVisible());
    EXPECT_EQ(streak->getLocalZOrder(), 1);
    EXPECT_TRUE(layer->touchBegan(&touch, nullptr));
    EXPECT_TRUE(streak->isVisible());
    EXPECT_EQ(streak->getPosition(), engine::Vec2(300, 400));
    touch.setTouchInfo(0, engine::Vec2(320, 450));
    layer->touchMoved(&touch, nullptr);
    EXPECT_EQ(streak->getPosition(), engine::Vec2(320, 450));
    layer->touchEnded(&touch, nullptr);
    EXPECT_FALSE(streak->isVisible());
}

TEST_F(GameBase, DirectionPadReportsPressAndRelease) {
    BareGameLayer* layer = BareGameLayer::create();
    layer->addDirectionButtons();
    showOnStage(stage, {layer});
    engine::Menu* pad = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        // The pad is recognised by its place, since the layer may hold other menus as well.
        if (menu && menu->getPosition() == engine::Vec2(540, 420)) pad = menu;
    }
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(pad->getChildrenCount(), 4u);
    auto* right = dynamic_cast<RZPressButton*>(pad->getChildren()[0]);
    ASSERT_NE(right, nullptr);
    // The lower buttons end 20 above the window's bottom. For a button 200 high the gap is 420 -
    // 120 = 300, which puts its centre at y 120 and its lower edge at 20.
    const float gap = 420 - (right->getContentSize().height / 2 + 20);
    EXPECT_EQ(right->getPosition(), engine::Vec2(2 * gap, -gap));
    EXPECT_FLOAT_EQ(right->getSpreadX(), 2);
    EXPECT_EQ(pad->getChildren()[2]->getPosition(), engine::Vec2(0, gap));
    EXPECT_EQ(pad->getChildren()[3]->getPosition(), engine::Vec2(0, -gap));

    // Touches use stage coordinates, so the pad's own position (540, 420) is added to the
    // button's.
    stage.touchDown(0, 540, 420 + gap);
    stage.touchUp(0, 540, 420 + gap);
    stage.touchDown(0, 540, 420 - gap);
    stage.touchMove(0, 900, 1500);  // moving off the button releases it
    stage.touchUp(0, 900, 1500);
    // The finger that slid off was already reported as released, so its real lift adds no second
    // "up 3".
    EXPECT_EQ(layer->presses, (std::vector<std::string>{"down 2", "up 2", "down 3", "up 3"}));
}

TEST(BaseLayer, BackgroundIsStretchedNeverShrunk) {
    struct Case {
        int width, height;
        std::string image;
        float scaleX, scaleY;
    };
    // Each axis is scaled by itself and by no less than 1. A height of 2160 over an image of 1920
    // gives 1.125; 1800 would give 0.9375 and stays 1. The missing image comes out as a 64 by 64
    // picture, hence 16.875 and 30.
    const Case cases[] = {
        {1080, 2160, "game_bg.png", 1, 1.125f},
        {1080, 1800, "game_bg.png", 1, 1},
        {1200, 1920, "game_bg.png", 1200 / 1080.0f, 1},
        {1080, 1920, "missing_bg.png", 1080 / 64.0f, 1920 / 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        testkit::Stage stage(kittest::stageOptions(false, c.width, c.height));
        // This layer is never put on a scene, so the reference held here is what keeps it alive.
        engine::RefPtr<BaseLayer> layer(engine::createRef<BaseLayer>());
        layer->addBackground(c.image);
        auto* background = dynamic_cast<engine::Sprite*>(layer->getChildren().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getPosition(), engine::Vec2(c.width / 2.0f, c.height / 2.0f));
        EXPECT_EQ(background->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(background->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(background->getScaleY(), c.scaleY);
    }

    testkit::Stage stage;
    engine::RefPtr<BaseLayer> layer(engine::createRef<BaseLayer>());
    layer->addBackground(engine::Color4B(10, 20, 30, 40));
    auto* colour = dynamic_cast<engine::LayerColor*>(layer->getChildren().front());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getContentSize(), engine::Size(1080, 1920));
    EXPECT_EQ(colour->getColor(), engine::Color3B(10, 20, 30));
    // The alpha of the four-part colour ends up as the opacity; the other three parts make the
    // colour.
    EXPECT_EQ(colour->getOpacity(), 40);
}
