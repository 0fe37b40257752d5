// The director's frame: its order, deferred scene replacement, stopping and pausing, enter and exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Stage.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class JournalScene : public Scene {
public:
    // The journal and label are set before init, so they are in place before any engine hook can
    // write. The result is autoreleased: a caller that needs it after the engine lets go must hold
    // a RefPtr.
    static JournalScene* create(Journal* journal, std::string name) {
        auto* scene = new JournalScene();
        scene->m_journal = journal;
        scene->m_label = std::move(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        // Written before the base call, so this entry comes ahead of anything that entering the
        // scene sets off.
        m_journal->push_back(m_label + " enter");
        Scene::onEnter();
    }
    void onExit() override {
        m_journal->push_back(m_label + " exit");
        Scene::onExit();
    }
    // The base version is not called: this replaces the scene's own physics step and only records
    // that it came, and with what time.
    void stepPhysics(float dt) override {
        m_journal->push_back(m_label + " physics");
        lastPhysicsDt = dt;
    }
    float lastPhysicsDt = 0;

private:
    Journal* m_journal = nullptr;
    std::string m_label;
};

class JournalAction : public ActionInterval {
public:
    static JournalAction* create(Journal* journal) {
        auto* action = new JournalAction();
        // Ten seconds is far longer than the few frames a test steps, so the action never finishes
        // and writes one entry for each frame it runs.
        action->initWithDuration(10.0f);
        action->m_journal = journal;
        action->autorelease();
        return action;
    }
    // Overrides step and not update, because step receives the frame's time while update receives
    // progress through the duration.
    void step(float dt) override {
        m_journal->push_back("action");
        lastDt = dt;
        ActionInterval::step(dt);
    }
    float lastDt = 0;

private:
    Journal* m_journal = nullptr;
};

class JournalRenderer : public SceneRenderer {
public:
    explicit JournalRenderer(Journal* journal) : m_journal(journal) {}
    void render(Scene*) override { m_journal->push_back("draw"); }

private:
    Journal* m_journal;
};

class Dropped : public Ref {
public:
    explicit Dropped(Journal* journal) : m_journal(journal) {}
    // A new Ref handed to autorelease is owned by the pool alone, so this entry marks the moment
    // the pool is drained.
    ~Dropped() override { m_journal->push_back("drain"); }

private:
    Journal* m_journal;
};

class UpdatingNode : public Node {
public:
    ENGINE_CREATE_FUNC(UpdatingNode)
    void update(float dt) override {
        // The journal is optional, so a test that only wants lastDt can leave it null.
        if (journal) journal->push_back("update");
        lastDt = dt;
    }
    Journal* journal = nullptr;
    float lastDt = 0;
};

// A stage running a journaling scene from the next frame on, drawn by a journaling renderer if asked.
struct Journaled {
    // Before the stage: the scene's exit, when the stage goes, still writes to it.
    Journal journal;
    testkit::Stage stage;
    // Members are initialised in declaration order, so the stage is up before the director is
    // fetched.
    Director* director = Director::getInstance();
    JournalScene* scene = nullptr;

    explicit Journaled(bool drawn) {
        if (drawn) director->setRenderer(std::make_shared<JournalRenderer>(&journal));
        scene = JournalScene::create(&journal, "scene");
        director->runWithScene(scene);
    }
    // Runs before any member is destroyed, so the renderer, which points at the journal, is
    // detached while both stage and journal still exist.
    ~Journaled() { director->setRenderer(nullptr); }
};

}  // namespace

TEST(Director, FrameRunsSceneChangeTasksActionsUpdatesTimersPhysicsDrawingAndDrainInOrder) {
    Journaled j(true);
    // The names bind by position, so they must follow the declaration order of Journaled's
    // members.
    auto& [journal, stage, director, scene] = j;
    EXPECT_EQ(director->getRunningScene(), nullptr);  // waits for the frame

    UpdatingNode* node = UpdatingNode::create();
    node->journal = &journal;
    scene->addChild(node);
    node->scheduleUpdate();
    // The pieces are registered in another order than the one expected below: the task comes after
    // the action here but runs before it. The sequence therefore comes from the frame and not from
    // registration.
    node->schedule([&](float) { journal.push_back("timer"); }, "t");
    node->runAction(JournalAction::create(&journal));
    director->getScheduler()->performFunctionInMainThread([&] { journal.push_back("task"); });
    (new Dropped(&journal))->autorelease();
    EXPECT_TRUE(journal.empty());

    stage.step(1);
    EXPECT_EQ(journal, (Journal{"scene enter", "task", "action", "update", "timer", "scene physics", "draw",
                                "drain"}));
    EXPECT_EQ(director->getRunningScene(), scene);
}

TEST(Director, TimeScaleReachesActionsUpdatesAndPhysics) {
    Journaled j(false);
    auto& [journal, stage, director, scene] = j;
    UpdatingNode* node = UpdatingNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    auto* action = JournalAction::create(&journal);
    node->runAction(action);
    // Set before the first step, so the very first frame is already scaled, to one and a half
    // times kFrame.
    director->getScheduler()->setTimeScale(1.5f);
    stage.step(1);
    EXPECT_FLOAT_EQ(node->lastDt, 1.5f * testkit::Stage::kFrame);
    EXPECT_FLOAT_EQ(action->lastDt, 1.5f * testkit::Stage::kFrame);
    EXPECT_FLOAT_EQ(scene->lastPhysicsDt, 1.5f * testkit::Stage::kFrame);
}

TEST(Director, ReplaceSceneTakesEffectAtTheNextFrameOldExitBeforeNewEnter) {
    Journal journal;  // outlives the stage, whose end takes the scene off
    testkit::Stage stage;
    auto* director = Director::getInstance();
    // The RefPtr keeps the old scene alive after its replacement, so that it can still be
    // questioned at the end.
    RefPtr<JournalScene> first = JournalScene::create(&journal, "first");
    director->runWithScene(first);
    stage.step(1);
    int firstTicks = 0;
    first->schedule([&](float) { ++firstTicks; }, "tick");
    stage.step(1);
    EXPECT_EQ(firstTicks, 1);

    JournalScene* second = JournalScene::create(&journal, "second");
    journal.clear();
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_TRUE(journal.empty());
    stage.step(1);
    // An assertion that stops the test, because the next lines index the journal. It may hold more
    // than two entries, since the new scene's physics follows in the same frame.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "first exit");
    EXPECT_EQ(journal[1], "second enter");
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(firstTicks, 1);  // the old scene was cleaned up
    EXPECT_FALSE(first->isScheduled("tick"));
}

TEST(Director, StoppedLoopDoesNothingAndPausedLoopDrawsWithoutTicking) {
    Journaled j(true);
    auto& [journal, stage, director, scene] = j;
    stage.step(1);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");

    director->stopAnimation();
    journal.clear();
    unsigned frames = director->getTotalFrames();
    stage.step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director->getTotalFrames(), frames);

    director->startAnimation();
    director->pause();
    stage.step(2);
    EXPECT_EQ(ticks, 0);
    // Exactly two entries for two paused frames: the scene's physics is held back as well as its
    // timers.
    EXPECT_EQ(journal, (Journal{"draw", "draw"}));
    director->resume();
    stage.step(1);
    EXPECT_EQ(ticks, 1);
}

TEST(Director, ExitPausesTimersUpdateActionsAndListenersOfTheSubtreeAndEnterResumesThem) {
    testkit::Stage stage;
    Journal journal;
    auto* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    stage.step(1);

    // Held by a RefPtr because leaving the parent drops the parent's reference, and the layer is
    // added again later.
    RefPtr<Layer> layer = Layer::create();
    UpdatingNode* child = UpdatingNode::create();
    layer->addChild(child);
    scene->addChild(layer);
    child->journal = &journal;
    child->scheduleUpdate();
    child->schedule([&](float) { journal.push_back("timer"); }, "t");
    child->runAction(JournalAction::create(&journal));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("touch");
        // Declining the touch ends it for this listener, so one tap leaves one entry.
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);

    stage.step(1);
    stage.tap(10, 10);
    EXPECT_EQ(journal, (Journal{"action", "update", "timer", "touch"}));

    // Without cleanup the timers, actions and listeners are kept and merely paused; with it there
    // would be nothing left to resume.
    layer->removeFromParentAndCleanup(false);
    journal.clear();
    stage.step(2);
    stage.tap(10, 10);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->isRunning());

    // Nothing is registered again, so the same four entries below can only come from what was
    // kept.
    scene->addChild(layer);
    stage.step(1);
    stage.tap(10, 10);
    EXPECT_EQ(journal, (Journal{"action", "update", "timer", "touch"}));
}

TEST(Director, TasksQueuedFromAnotherThreadRunOnTheMainThreadAtTheNextFrame) {
    testkit::Stage stage;
    Director::getInstance()->runWithScene(Scene::create());
    std::thread::id ranOn;
    std::thread worker([&] {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [&] { ranOn = std::this_thread::get_id(); });
    });
    // Joining first makes it legal to read ranOn here without a lock. A default thread id stands
    // for no thread, so equality means that the task has not run yet.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    stage.step(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
