// The action kinds stepped by the director: end states, composites, repeats, removal and stopping inside
// callbacks, tags, and the time scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "Stage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using namespace engine;
using enginetest::ActionProbe;

namespace {

// Counts the calls of the virtual position setter, the one every mover must use.
class CountingNode : public Node {
public:
    // Gives the class a create() of its own, which add<CountingNode>() calls; the inherited one
    // would build a plain Node.
    ENGINE_CREATE_FUNC(CountingNode)
    using Node::setPosition;
    // Overriding one overload hides the others of that name, which is why the using declaration
    // stands above.
    void setPosition(const Vec2& position) override {
        ++calls;
        Node::setPosition(position);
    }
    int calls = 0;
};

// Takes the running scene, add() and frame() from the fixture, so a node added in a test is live
// at once.
class Actions : public enginetest::SceneFixture {};

void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

// --- end states ---

TEST_F(Actions, EachKindReachesItsEndState) {
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        // A factory, so the action is created inside the loop, once prepare has set up the node.
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    auto none = [](Node*) {};
    // The node starts at (100, 100), fully opaque and visible. "By" kinds end at start plus
    // change, so MoveBy with (30, -40) ends at (130, 60), and "To" kinds end at the value given. A
    // jump or a curve ends on its end point whatever height or control points it passed. Rotation
    // is not reduced: 10 - 720 stays -710. TintBy is held to 0 to 255 per channel, so 100 - 200
    // gives 0 and 100 + 200 gives 255.
    const Case cases[] = {
        {"MoveBy", none, [] { return MoveBy::create(0.5f, Vec2(30, -40)); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(130, 60)); }},
        {"MoveTo", none, [] { return MoveTo::create(0.5f, Vec2(-5, 7)); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(-5, 7)); }},
        {"JumpBy", none, [] { return JumpBy::create(0.5f, Vec2(50, 0), 80, 3); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(150, 100)); }},
        {"JumpTo", none, [] { return JumpTo::create(0.5f, Vec2(10, 20), 80, 2); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(10, 20)); }},
        {"BezierBy", none,
         [] { return BezierBy::create(0.5f, BezierConfig{Vec2(90, 0), Vec2(30, 200), Vec2(60, 200)}); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(190, 100)); }},
        {"BezierTo", none,
         [] { return BezierTo::create(0.5f, BezierConfig{Vec2(0, 0), Vec2(30, 200), Vec2(60, 200)}); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(0, 0)); }},
        {"ScaleTo uniform", [](Node* n) { n->setScale(3); }, [] { return ScaleTo::create(0.5f, 1); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 1);
             EXPECT_FLOAT_EQ(n->getScaleY(), 1);
         }},
        {"ScaleTo per axis", [](Node* n) { n->setScale(2); }, [] { return ScaleTo::create(0.5f, 2.6f, 1.4f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.6f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 1.4f);
         }},
        {"ScaleBy", [](Node* n) { n->setScale(2, 3); }, [] { return ScaleBy::create(0.5f, 1.5f, 0.5f); },
         [](Node* n) {
             // ScaleBy multiplies the scale found at the start: 2 * 1.5 = 3 and 3 * 0.5 = 1.5.
             EXPECT_FLOAT_EQ(n->getScaleX(), 3);
             EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
         }},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.5f, -720); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -710); }},
        {"RotateTo", [](Node* n) { n->setRotation(45); }, [] { return RotateTo::create(0.5f, 90); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 90); }},
        {"FadeIn from the current value", [](Node* n) { n->setOpacity(100); }, [] { return FadeIn::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeIn of an opaque node stays opaque", none, [] { return FadeIn::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", none, [] { return FadeOut::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", none, [] { return FadeTo::create(0.5f, 128); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"TintTo", none, [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"TintBy is held to the channel range", [](Node* n) { n->setColor(Color3B(100, 100, 100)); },
         [] { return TintBy::create(0.5f, -200, 50, 200); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 150, 255)); }},
        {"Blink gives back the visibility", none, [] { return Blink::create(0.5f, 3); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"DelayTime", none, [] { return DelayTime::create(0.5f); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(100, 100)); }},
        {"Place", none, [] { return Place::create(Vec2(3, 4)); }, [](Node* n) { expectNear(n->getPosition(), Vec2(3, 4)); }},
        {"Hide", none, [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"ToggleVisibility", none, [] { return ToggleVisibility::create(); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = add(Vec2(100, 100));
        c.prepare(node);
        Action* action = c.make();
        ASSERT_TRUE(action);
        node->runAction(action);
        // 0.5 s is 30 frames; two more leave room for the manager to drop the finished action.
        stage.step(32);
        c.check(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, CurvesPassThroughTheirStandardMiddlePoints) {
    // This node is in no scene. The test calls startWithTarget() and update() itself, which lets
    // it look at exact progress values instead of whole frames.
    RefPtr<Node> node = Node::create();
    node->setPosition(100, 100);

    RefPtr<JumpBy> jump = JumpBy::create(1, Vec2(60, 0), 252, 1);
    jump->startWithTarget(node);
    jump->update(0.5f);
    expectNear(node->getPosition(), Vec2(130, 352));  // 4 h f (1 - f) at f = 1/2
    jump->update(0.25f);
    // At a quarter of the way x is 100 + 15 and the height is 4 * 252 * 3/16 = 189, so y is 289.
    expectNear(node->getPosition(), Vec2(115, 100 + 4 * 252 * 0.25f * 0.75f));

    // The curve is relative to the position at its start, so the node goes back to a known place
    // first.
    node->setPosition(100, 100);
    RefPtr<BezierBy> bezier = BezierBy::create(1, BezierConfig{Vec2(90, 0), Vec2(30, 200), Vec2(60, 200)});
    bezier->startWithTarget(node);
    bezier->update(0.5f);
    // (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3 at t = 1/2
    expectNear(node->getPosition(), Vec2(100 + 0.375f * 30 + 0.375f * 60 + 0.125f * 90, 100 + 0.75f * 200));

    node->setRotation(350);
    // The turn takes the shorter way: from 350 to 10 is +20, not -340.
    RefPtr<RotateTo> rotate = RotateTo::create(1, 10);
    rotate->startWithTarget(node);
    rotate->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);  // forward through 0, not back through 180
    rotate->update(1);
    EXPECT_FLOAT_EQ(node->getRotation(), 370);  // the start is not normalised

    node->setRotation(10);
    RefPtr<RotateTo> back = RotateTo::create(1, 300);
    back->startWithTarget(node);
    back->update(1);
    // From 10 to 300 is +290, which is longer than going back by 70. The result is 10 - 70 = -60,
    // the same direction as 300.
    EXPECT_FLOAT_EQ(node->getRotation(), -60);

    node->setVisible(true);
    // Two blinks split the run into halves, and the node is hidden in the first part of each half.
    // Progress 0.1 and 0.6 lie early in their halves, and 0.4 lies late in the first one.
    RefPtr<Blink> blink = Blink::create(1, 2);
    blink->startWithTarget(node);
    blink->update(0.1f);
    EXPECT_FALSE(node->isVisible());
    blink->update(0.4f);
    EXPECT_TRUE(node->isVisible());
    blink->update(0.6f);
    EXPECT_FALSE(node->isVisible());
    // Stopped while hidden, the action must put back the visibility it found at its start, or the
    // node would stay invisible.
    blink->stop();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, EveryMoverGoesThroughTheVirtualPositionSetter) {
    // The three spline movers share these points; their lambdas copy the RefPtr, which keeps the
    // array alive.
    RefPtr<PointArray> points = PointArray::create();
    points->addControlPoint(Vec2(0, 0));
    points->addControlPoint(Vec2(0, 50));
    const std::vector<std::function<Action*()>> movers = {
        [] { return MoveBy::create(0.1f, Vec2(1, 1)); },
        [] { return MoveTo::create(0.1f, Vec2(1, 1)); },
        [] { return JumpBy::create(0.1f, Vec2(1, 1), 5, 1); },
        [] { return JumpTo::create(0.1f, Vec2(1, 1), 5, 1); },
        [] { return BezierBy::create(0.1f, BezierConfig{Vec2(1, 1), Vec2(0, 1), Vec2(1, 0)}); },
        [] { return BezierTo::create(0.1f, BezierConfig{Vec2(1, 1), Vec2(0, 1), Vec2(1, 0)}); },
        [points] { return CardinalSplineTo::create(0.1f, points, 0); },
        [points] { return CardinalSplineBy::create(0.1f, points, 0); },
        [points] { return CatmullRomBy::create(0.1f, points); },
        [] { return Place::create(Vec2(1, 1)); },
    };
    for (std::size_t i = 0; i < movers.size(); ++i) {
        SCOPED_TRACE(i);
        auto* node = add<CountingNode>();
        // add() has already called the setter once to place the node, so the count starts over.
        node->calls = 0;
        node->runAction(movers[i]());
        // 0.1 s takes six frames, so eight cover the longest of these movers.
        stage.step(8);
        EXPECT_GE(node->calls, 1);
    }
}

// --- "by" actions and outside moves ---

TEST_F(Actions, ByActionsStartFromTheStateAtTheirStartAndFollowOutsideMoves) {
    Node* node = add(Vec2(10, 10));
    RefPtr<MoveBy> move = MoveBy::create(0.5f, Vec2(100, 0));
    stage.step(5);
    // Moved after the action was created but before it runs. The expected end is 20 + 100 = 120,
    // so the start must be read when the action starts, not when it is created.
    node->setPosition(20, 10);
    node->runAction(move);
    stage.step(15);
    node->setPositionY(60);  // the game moves it up while the move runs
    stage.step(20);
    // The y set from outside survives the second half of the move. A mover that wrote its own
    // start plus progress would pull the node back to 10.
    expectNear(node->getPosition(), Vec2(120, 60));

    // Two movers at once add up.
    Node* both = add(Vec2(0, 0));
    // If either mover wrote absolute positions, it would wipe out the other's share in the same
    // frame.
    both->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 40))));
    stage.step(32);
    expectNear(both->getPosition(), Vec2(100, 40));
}

// --- composites use the very actions they are given ---

TEST_F(Actions, CompositesStepTheActionsTheyAreGivenNotCopies) {
    Node* node = add();
    RefPtr<ActionProbe> a = ActionProbe::create(0.1f);
    RefPtr<ActionProbe> b = ActionProbe::create(0.1f);
    RefPtr<ActionProbe> c = ActionProbe::create(0.1f);
    RefPtr<ActionProbe> d = ActionProbe::create(0.1f);
    RefPtr<ActionProbe> e = ActionProbe::create(0.1f);
    RefPtr<ActionProbe> f = ActionProbe::create(0.05f);
    // get() turns the probes into plain pointers for the creation call; the RefPtrs keep them
    // readable after the run.
    RefPtr<Sequence> sequence = Sequence::create(a.get(), b.get());
    EXPECT_EQ(sequence->getPart(0), a.get());
    EXPECT_EQ(sequence->getPart(1), b.get());
    node->runAction(sequence);
    node->runAction(Repeat::create(c, 3));
    node->runAction(EaseSineIn::create(d));
    node->runAction(Speed::create(e, 2));
    // A spawn of a single part still has to run that very part, not a substitute.
    node->runAction(Spawn::create({f.get()}));
    // Half a second covers the longest of them, the three laps of 0.1 s.
    stage.step(30);
    for (ActionProbe* probe : {a.get(), b.get(), d.get(), e.get(), f.get()}) {
        // With copies inside the composites, these counters would still be zero. One stop for one
        // start shows that the wrappers also end their parts.
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->ones(), 1);
        EXPECT_EQ(probe->stops, 1);
    }
    // Repeat starts the same object again for each lap, so its counters grow with the laps.
    EXPECT_EQ(c->starts, 3);
    EXPECT_EQ(c->ones(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceCreationForms) {
    auto* a = DelayTime::create(0.1f);
    auto* b = DelayTime::create(0.2f);
    auto* c = DelayTime::create(0.3f);
    // The closing null is accepted as an end mark and is not counted as a part, as the count of
    // three further down shows.
    EXPECT_FLOAT_EQ(Sequence::create(a, b, c, nullptr)->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(Sequence::create({a, b})->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{c})->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(Sequence::createWithTwoActions(b, c)->getDuration(), 0.5f);
    // A spawn lasts as long as its longest part, whatever the order they come in.
    EXPECT_FLOAT_EQ(Spawn::create(a, c, b)->getDuration(), 0.3f);
    EXPECT_EQ(Sequence::create(a, b, c, nullptr)->getPartCount(), 3u);

    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    Sequence* withHole = Sequence::create(a, nullptr, c);
    // Put back before the first assertion that could leave the test, since the sink refers to a
    // local list.
    setLogSink(previous);
    ASSERT_TRUE(withHole);
    // A null in the middle is dropped with one log line, and the part behind it is kept.
    EXPECT_EQ(withHole->getPartCount(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("null part"), std::string::npos);
}

// --- the last update ---

TEST_F(Actions, LastUpdateIsDeliveredOnceWithProgressExactlyOne) {
    Node* node = add();
    RefPtr<ActionProbe> alone = ActionProbe::create(0.3f);
    RefPtr<ActionProbe> first = ActionProbe::create(0.2f);
    RefPtr<ActionProbe> second = ActionProbe::create(0.2f);
    // Four laps of 0.1 s take as long as the two-part sequence, 0.4 s, so 40 frames are enough for
    // all three runs.
    RefPtr<ActionProbe> lap = ActionProbe::create(0.1f);
    node->runAction(alone);
    node->runAction(Sequence::create(first.get(), second.get()));
    node->runAction(Repeat::create(lap, 4));
    stage.step(40);
    for (ActionProbe* probe : {alone.get(), first.get(), second.get()}) {
        EXPECT_EQ(probe->ones(), 1);
        EXPECT_EQ(probe->last(), 1.0f);
        // Progress may not run backwards within one run. The repeated probe is left out of this
        // loop because each lap begins low again.
        for (std::size_t i = 1; i < probe->updates.size(); ++i) EXPECT_LE(probe->updates[i - 1], probe->updates[i]);
    }
    // One final update per lap, even when a lap ends in the middle of a frame.
    EXPECT_EQ(lap->ones(), 4);
    EXPECT_EQ(lap->last(), 1.0f);
    // The first step advanced by a full frame.
    EXPECT_NEAR(alone->updates.front(), testkit::Stage::kFrame / 0.3f, 1e-5f);
}

// --- instants in sequences ---

TEST_F(Actions, TrailingInstantsRunInTheTickTheLastIntervalCompletes) {
    Node* node = add(Vec2(0, 0));
    RefPtr<ActionProbe> probe = ActionProbe::create(0.25f);
    unsigned calledIn = 0;
    Vec2 seen;
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(50, 0)), probe.get(), Hide::create(),
                                     CallFunc::create([&] {
                                         // Frame and position are taken inside the callback, since
                                         // later frames could hide a callback that came too early.
                                         calledIn = frame();
                                         seen = node->getPosition();
                                     })));
    stage.step(40);
    ASSERT_FALSE(probe->frames.empty());
    // The callback shares the frame of the probe's last update, so the instants at the end cost no
    // extra tick.
    EXPECT_EQ(calledIn, probe->frames.back());
    expectNear(seen, Vec2(50, 0));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(Actions, ZeroDurationPartsAndInstantOnlySequencesCompleteAtTheirFirstStep) {
    Node* node = add(Vec2(5, 5));
    int calls = 0;
    // The two callbacks enclose two parts of no length, so reaching the second one in the first
    // step means that everything in between ran too.
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0),
                                     MoveBy::create(0, Vec2(10, 0)), CallFunc::create([&] { ++calls; })));
    EXPECT_EQ(calls, 0);  // nothing before the first step
    stage.step(1);
    EXPECT_EQ(calls, 2);
    // A move of zero length still applies its full change: 5 + 10 = 15.
    expectNear(node->getPosition(), Vec2(15, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A zero-length move alone, and a snap followed by a scroll, as the scrolling notice does it.
    Node* alone = add(Vec2(0, 0));
    alone->runAction(MoveTo::create(0, Vec2(7, 8)));
    stage.step(1);
    expectNear(alone->getPosition(), Vec2(7, 8));
    EXPECT_EQ(alone->getNumberOfRunningActions(), 0u);

    Node* notice = add(Vec2(0, 0));
    notice->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0, Vec2(1000, 0)), MoveBy::create(0.5f, Vec2(-1200, 0)))));
    stage.step(1);
    // The snap uses up no time, so the scroll gets the whole first frame: 1000 - 1200 / 30 = 960.
    expectNear(notice->getPosition(), Vec2(1000 - 1200 * testkit::Stage::kFrame / 0.5f, 0), 1e-2f);
    stage.step(31);  // past the end of the first lap: snapped back and scrolling again
    // One lap is 30 frames and 32 have passed, so the second lap is two frames in, near 1000 - 80
    // = 920.
    EXPECT_GT(notice->getPositionX(), 900);
}

TEST_F(Actions, CallFuncNGetsItsTarget) {
    Node* node = add();
    Node* got = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([&](Node* n) { got = n; })));
    stage.step(5);
    // The callback is handed the node that runs the sequence, though the sequence was built
    // without naming it.
    EXPECT_EQ(got, node);
}

// --- repeats ---

TEST_F(Actions, RepeatForeverCarriesTheLeftoverOfEachLapSoScrollsDoNotStutter) {
    Node* node = add(Vec2(0, 0));
    // 0.11 s is 6.6 frames. The seventh frame finishes the lap with 0.6 of its time and must give
    // the other 0.4 to the next lap; dropping it would show as a short step.
    const float lap = 0.11f;  // not a whole number of frames
    RefPtr<MoveBy> move = MoveBy::create(lap, Vec2(100, 0));
    node->runAction(RepeatForever::create(move));
    // About 15.15 units a frame, whether or not a lap ends in that frame.
    const float perFrame = 100 / lap * testkit::Stage::kFrame;
    float previous = 0;
    for (int i = 0; i < 120; ++i) {
        stage.step(1);
        EXPECT_NEAR(node->getPositionX() - previous, perFrame, 1e-2f) << "frame " << i;
        previous = node->getPositionX();
    }
}

TEST_F(Actions, RepeatForeverRestartsTheSameActionAndRunsEveryLapThatFitsInAStep) {
    Node* node = add();
    // 1/16 s is exact in binary, so eight laps add up to 0.5 with no rounding to blur the count.
    RefPtr<ActionProbe> probe = ActionProbe::create(0.0625f);
    int laps = 0;
    RefPtr<RepeatForever> forever =
        RepeatForever::create(Sequence::create(probe.get(), CallFunc::create([&] { ++laps; })));
    // Started and stepped by hand, so one step can be far longer than a frame.
    forever->startWithTarget(node);
    forever->step(0.5f);  // eight laps in one step
    EXPECT_EQ(laps, 8);
    EXPECT_EQ(probe->starts, 9);  // the ninth lap is under way, at its start
    EXPECT_EQ(probe->ones(), 8);
    // The step ends exactly on a lap boundary, so the new lap has been updated with no time and
    // stands at 0.
    EXPECT_EQ(probe->last(), 0.0f);
    EXPECT_FALSE(forever->isDone());

    // A lap of no length runs once a step.
    int instant = 0;
    // Such a lap uses up none of the step's time, so repeating until the time is spent would not
    // end.
    RefPtr<RepeatForever> each = RepeatForever::create(Sequence::create(CallFunc::create([&] { ++instant; })));
    node->runAction(each);
    stage.step(3);
    EXPECT_EQ(instant, 3);
}

TEST_F(Actions, RepeatForeverRunsAtMostSixtyFourWholeLapsInOneStep) {
    Node* node = add();
    int laps = 0;
    RefPtr<RepeatForever> forever =
        RepeatForever::create(Sequence::create(DelayTime::create(1.0f / 128), CallFunc::create([&] { ++laps; })));
    forever->startWithTarget(node);
    // The limit bounds the work done after one long step, at the price of the laps beyond it.
    forever->step(1.0f);  // room for 128 laps
    EXPECT_EQ(laps, RepeatForever::kMaxLapsPerStep);
    // The time of one lap brings one more lap; if the laps over the limit had been saved up, many
    // more would run here.
    forever->step(1.0f / 128);
    EXPECT_EQ(laps, RepeatForever::kMaxLapsPerStep + 1);  // the remainder was kept, the rest dropped
}

TEST_F(Actions, BlinkingFadeRepeatedForever) {
    Node* edge = add();
    edge->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f))));
    stage.step(3);
    // Three of six frames into the fade is half of 255; the tolerance covers the rounding to a
    // whole number.
    EXPECT_NEAR(edge->getOpacity(), 128, 1);
    stage.step(3);
    EXPECT_EQ(edge->getOpacity(), 0);
    stage.step(6);
    EXPECT_EQ(edge->getOpacity(), 255);
    stage.step(120);
    // 132 frames in total are eleven fades out and in of 12 frames each. Time lost at lap ends
    // would show here as a partly faded node.
    EXPECT_EQ(edge->getOpacity(), 255);  // 2.2 s: a whole number of blinks
}

TEST_F(Actions, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* node = add(Vec2(0, 0));
    int done = 0;
    node->runAction(Sequence::create(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 10),
                                     CallFunc::create([&] { ++done; })));
    stage.step(30);
    // 30 frames are five laps of 10 units. The wide tolerance is there because this falls on a lap
    // boundary.
    expectNear(node->getPosition(), Vec2(50, 0), 0.5f);
    stage.step(40);
    expectNear(node->getPosition(), Vec2(100, 0));
    // The repeat is one part of the sequence, so the callback comes once after the tenth lap, not
    // once per lap.
    EXPECT_EQ(done, 1);
}

// --- stopping and removing inside callbacks ---

TEST_F(Actions, StoppingTheSequenceInsideItsOwnCallbackAndStartingAnother) {
    Node* node = add(Vec2(0, 0));
    int landed = 0;
    // Held in a RefPtr because its own callback stops it, and because its address is compared
    // afterwards.
    RefPtr<Sequence> rise = Sequence::create(MoveBy::create(0.1f, Vec2(0, 50)), CallFunc::create([&] {
                                     // The sequence is still registered with this tag while its
                                     // callback runs, so this stops the very action that is making
                                     // the call.
                                     node->stopActionByTag(10002);
                                     auto* fall = Sequence::create(MoveBy::create(0.1f, Vec2(0, -50)),
                                                                   CallFunc::create([&] { ++landed; }));
                                     fall->setTag(10002);
                                     node->runAction(fall);
                                 }));
    rise->setTag(10002);
    node->runAction(rise);
    // Six frames take the rise to 50, and the seventh is the first step of the fall, to about
    // 41.7. That is why the height is still above 30 below.
    stage.step(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The tag now leads to the fall, so the stopped sequence must be gone from the manager.
    EXPECT_NE(node->getActionByTag(10002), rise);
    EXPECT_GT(node->getPositionY(), 30);
    stage.step(10);
    EXPECT_EQ(landed, 1);
    expectNear(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Stopping every action of the target from inside a repeat's lap.
    Node* other = add();
    int laps = 0;
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
        ++laps;
        other->stopAllActions();
    }))));
    // 20 frames have room for six laps of three frames, so a count of one shows that the repeat
    // did not carry on after it was stopped.
    stage.step(20);
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RestartingASequenceInsideItsOwnCallbackEndsThatTick) {
    Node* node = add();
    int first = 0;
    int second = 0;
    // Declared before it is assigned, because the callback inside the sequence refers to this
    // variable.
    RefPtr<Sequence> sequence;
    sequence = Sequence::create(CallFunc::create([&] {
                                    // The counter limits this to one restart; otherwise each run
                                    // would start the next.
                                    if (++first == 1) node->runAction(sequence);
                                }),
                                CallFunc::create([&] { ++second; }));
    node->runAction(sequence);
    stage.step(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // the rest of the old run was dropped
    // Running the same action again leaves one entry, not two.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The restarted run begins with its first part in the next tick and now gets through to the
    // end.
    stage.step(1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    sequence = nullptr;
}

TEST_F(Actions, TargetRemovedInsideACallbackOfItsOwnSequence) {
    Node* node = add();
    bool after = false;
    int removed = 0;
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                         ++removed;
                                         // The scene is the node's parent and holder, so the node
                                         // is removed while the manager is still stepping its
                                         // action.
                                         node->removeFromParent();
                                     }),
                                     CallFunc::create([&] { after = true; })));
    stage.step(10);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(after);  // the parts due in that tick still run; the target is alive until it is over
    EXPECT_TRUE(m_scene->getChildren().empty());

    // The same from inside a repeat, through the target handed to the callback.
    Node* looped = add();
    int calls = 0;
    looped->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([&](Node* n) {
        ++calls;
        n->removeFromParent();
    }))));
    stage.step(10);
    // Ten frames would have room for three laps. Removing the node has to end the repeat after the
    // lap in progress.
    EXPECT_EQ(calls, 1);

    // RemoveSelf after a fade, and an action of the removed node's child.
    Node* label = add();
    Node* child = Node::create();
    label->addChild(child);
    // Lasts 1 s, far longer than the ten frames stepped below, so it can only be gone if the
    // removal took it away.
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    label->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));
    stage.step(10);
    EXPECT_TRUE(m_scene->getChildren().empty());
    // Counts over the whole manager, so it also shows that the cleanup reached the child of the
    // removed node.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// --- tags ---

TEST_F(Actions, TagsFindAndStopTheFirstActionWithTheTag) {
    Node* node = add();
    auto* a = MoveBy::create(1, Vec2(10, 0));
    auto* b = RotateBy::create(1, 90);
    auto* c = ScaleTo::create(1, 2);
    a->setTag(0);  // 0 is a tag like any other
    b->setTag(10001);
    c->setTag(10001);
    node->runAction(a);
    node->runAction(b);
    node->runAction(c);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(0), a);
    // Both b and c carry this tag; b was run first, so it is the one found.
    EXPECT_EQ(node->getActionByTag(10001), b);
    node->stopActionByTag(10001);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // One call stops one action. The second one with the same tag keeps running until it is asked
    // for again.
    EXPECT_EQ(node->getActionByTag(10001), c);
    node->stopActionByTag(0);
    EXPECT_EQ(node->getActionByTag(0), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The remaining action lasts 60 frames, so by now it has finished and left by itself.
    stage.step(61);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);  // b never stepped
}

// --- time ---

TEST_F(Actions, TimeScaleAndSpeedScaleTheTimeAnActionGets) {
    // Applies to the scheduler as a whole, so both nodes below get twice the frame time.
    Director::getInstance()->getScheduler()->setTimeScale(2);
    Node* fast = add(Vec2(0, 0));
    fast->runAction(MoveBy::create(1, Vec2(120, 0)));
    Node* paced = add(Vec2(0, 0));
    auto* speed = Speed::create(RepeatForever::create(MoveBy::create(1, Vec2(60, 0))), 0.5f);
    speed->setTag(0);
    paced->runAction(speed);
    stage.step(15);  // 0.25 s of frames, 0.5 s of scaled time
    // Half of the 1 s move is done, 60 of 120. The other node gets half of that time again, 0.25 s
    // at 60 a second, which is 15.
    expectNear(fast->getPosition(), Vec2(60, 0), 1e-2f);
    expectNear(paced->getPosition(), Vec2(15, 0), 1e-2f);
    // The tag sits on the Speed wrapper, so the lookup gives the wrapper and its factor can be
    // changed while it runs.
    auto* running = dynamic_cast<Speed*>(paced->getActionByTag(0));
    ASSERT_EQ(running, speed);
    running->setSpeed(2);
    EXPECT_FLOAT_EQ(running->getSpeed(), 2);
    stage.step(15);
    // The new factor applies from here on: 0.5 s of scaled time doubled is 1 s, which adds 60 to
    // the 15 already covered.
    expectNear(paced->getPosition(), Vec2(75, 0), 1e-2f);
    // The inner repeat has passed the end of its first lap by now, but it has no end, and so
    // neither has the wrapper.
    EXPECT_FALSE(running->isDone());
}
