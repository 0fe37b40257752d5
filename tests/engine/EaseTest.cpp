// The easing curves against the standard (Penner) values, and what the ease wrapper hands its action.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "Stage.h"
#include "engine/Actions.h"
#include "engine/Node.h"

using namespace engine;
using enginetest::ActionProbe;

namespace {

// One row of the curve table: a label for failure messages, a factory that wraps a given inner
// action, and the values that the inner action should receive.
struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float expected[5];  // at 0, 0.25, 0.5, 0.75, 1
};

// The factories are lambdas because the create functions differ in their parameters. Two rows
// worked by hand: EaseIn with rate 3 gives 0.25^3 = 0.015625 at the first quarter, and EaseOut
// with rate 2 gives 0.25^(1/2) = 0.5. The Back and Elastic rows leave the range 0 to 1 on purpose,
// so a wrapper that clamps would fail. In the InOut rows the values at 0.25 and 0.75 add up to 1,
// up to rounding.
const EaseCase kCases[] = {
    {"EaseIn rate 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"EaseOut rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, {0, 0.5f, 0.7071068f, 0.8660254f, 1}},
    {"EaseInOut rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
     {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
     {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
     {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, {0, -0.0078125f, 0.5f, 1.007812f, 1}},
    {"QuadraticIn", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"QuadraticOut", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"QuadraticInOut", [](ActionInterval* a) { return EaseQuadraticActionInOut::create(a); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"CubicIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"CubicOut", [](ActionInterval* a) { return EaseCubicActionOut::create(a); }, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"CubicInOut", [](ActionInterval* a) { return EaseCubicActionInOut::create(a); }, {0, 0.0625f, 0.5f, 0.9375f, 1}},
};

}  // namespace

TEST(Ease, EveryCurveMatchesTheStandardValuesAtTheSamplePoints) {
    testkit::Stage stage;
    RefPtr<Node> node = Node::create();
    const float samples[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh probe for each curve, so its starts and recorded values belong to that curve
        // alone.
        RefPtr<ActionProbe> probe = ActionProbe::create(2.0f);
        RefPtr<ActionEase> ease = c.make(probe);
        ASSERT_TRUE(ease);
        EXPECT_EQ(ease->getInnerAction(), probe.get());
        // The wrapper takes its duration from the inner action.
        EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
        ease->startWithTarget(node);
        for (int i = 0; i < 5; ++i) {
            // Progress is fed in directly, with no frames or clock involved, so the probe's last
            // value is the curve's value at that sample.
            ease->update(samples[i]);
            // The table holds about seven significant digits, which is why the comparison needs a
            // small tolerance.
            EXPECT_NEAR(probe->last(), c.expected[i], 2e-6f) << "at " << samples[i];
        }
        // No tolerance at the end: an inner action that received 0.999999 would stop just short of
        // its target.
        EXPECT_EQ(probe->last(), 1.0f);  // exactly, at the end
        // Starting the wrapper starts the inner action once, and the updates do not start it
        // again.
        EXPECT_EQ(probe->starts, 1);
    }
}

TEST(Ease, RateAndPeriodChangeTheCurve) {
    testkit::Stage stage;
    RefPtr<Node> node = Node::create();
    RefPtr<ActionProbe> probe = ActionProbe::create(1.0f);
    RefPtr<EaseOut> out = EaseOut::create(probe, 2);
    out->startWithTarget(node);
    out->update(0.25f);
    EXPECT_FLOAT_EQ(probe->last(), 0.5f);  // t^(1/2)
    out->setRate(4);
    EXPECT_FLOAT_EQ(out->getRate(), 4);
    // The input is changed along with the rate: 0.0625^(1/4) is 0.5, where the old rate of 2 would
    // give 0.25.
    out->update(0.0625f);
    EXPECT_FLOAT_EQ(probe->last(), 0.5f);  // t^(1/4)

    // The second wrapper drives the same probe, so last() now reports the elastic curve.
    RefPtr<EaseElasticOut> elastic = EaseElasticOut::create(probe, 0.6f);
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.6f);
    elastic->startWithTarget(node);
    elastic->update(0.5f);
    EXPECT_NEAR(probe->last(), tweenfunc::elasticEaseOut(0.5f, 0.6f), 1e-7f);
    // At 0.5 the period of 0.6 gives 1 - 0.015625 = 0.984375, while 0.3 gives 1 + 0.015625. The
    // gap of 0.03125 is far above the threshold, so a period that was ignored would be noticed.
    EXPECT_GT(std::abs(probe->last() - 1.015625f), 1e-3f);  // not the 0.3 curve
}

// The bounce reaches 1 at its first landing; the inner action must still see 1 only at the very end.
TEST(Ease, InnerActionSeesOneOnlyAtTheEndEvenWhereTheCurveTouchesOne) {
    testkit::Stage stage;
    RefPtr<Node> node = Node::create();
    // The first arc of the bounce is 7.5625 t^2, and 7.5625 is 2.75 squared, so it reaches 1 at t
    // = 1/2.75, about 0.364.
    float landing = 1.0f / 2.75f;
    // The test means something only if the raw curve gives exactly 1 here in float arithmetic, so
    // that is checked first.
    ASSERT_EQ(tweenfunc::bounceEaseOut(landing), 1.0f);
    RefPtr<ActionProbe> probe = ActionProbe::create(1.0f);
    RefPtr<EaseBounceOut> ease = EaseBounceOut::create(probe);
    ease->startWithTarget(node);
    ease->update(landing);
    EXPECT_LT(probe->last(), 1.0f);
    // The value is held just below 1, close enough that the landing still looks complete.
    EXPECT_GT(probe->last(), 0.9999f);
    ease->update(1.0f);
    // Counts the updates that were exactly 1: the final one is in, the landing is not.
    EXPECT_EQ(probe->ones(), 1);
}

// The remind text of the kit: a scale from 0.5 to 1 over 0.4 s under a bounce-out, stepped by the director.
class EaseOnStage : public enginetest::SceneFixture {};

TEST_F(EaseOnStage, BounceOutScaleSteppedByTheDirector) {
    Node* label = add();
    label->setScale(0.5f);
    label->runAction(EaseBounceOut::create(ScaleTo::create(0.4f, 1.0f)));
    stage.step(12);  // 0.2 s: half way
    // The bounce-out curve is 0.765625 at half time, so the scale is 0.5 + 0.5 * 0.765625 =
    // 0.8828.
    EXPECT_NEAR(label->getScale(), 0.5f + 0.5f * 0.765625f, 1e-4f);
    // 24 frames make up the 0.4 s. This brings the total to 25, so the action is past its end even
    // if the summed float steps fall slightly short.
    stage.step(13);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    // The finished action has been taken off the node.
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}
