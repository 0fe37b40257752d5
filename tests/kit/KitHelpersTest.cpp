// The geometry and drawing helpers and the notice ticker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayScreensTestSupport.h"
#include "UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scene/GLScrollText.h"
#include "scene/Global/ActionUtil.h"
#include "scene/Global/GLViewUtil.h"

namespace {

// These tests drive the shared drawing and motion helpers on a stage whose scene is already
// running, and compare results with numbers worked out by hand. The track and jump tests check the
// sampled points and then play the jumps frame by frame on a node. The line tests read back the
// sprites that the helper adds to a parent. The ticker tests go through the shared UserData store,
// which holds both the notice text and the count of tickers that have shown it, so the order of
// writing the text and creating tickers matters.
class KitHelpers : public kittest::RunningSceneTest {};

TEST_F(KitHelpers, ParabolaTrackRunsFromOneStepOutOverTheTopToTheFarEnd) {
    // The 50 samples sit at t = (i + 1) / 50, so the start itself is not a point. With width 500
    // and height 200, x is 500t and y is 4 * 200 * t * (1 - t). Index 0 has t = 0.02, which gives
    // (10, 15.68); index 24 has t = 0.5 and is the top; index 49 has t = 1 and is back at height
    // 0.
    engine::PointArray* track = ActionUtil::getInstance()->getParaTrack(1, 500, 200);
    ASSERT_EQ(track->count(), 50u);
    EXPECT_NEAR(track->getControlPointAtIndex(0).x, 10, 1e-4f);
    EXPECT_NEAR(track->getControlPointAtIndex(0).y, 15.68f, 1e-3f);
    EXPECT_NEAR(track->getControlPointAtIndex(24).x, 250, 1e-3f);
    EXPECT_NEAR(track->getControlPointAtIndex(24).y, 200, 1e-3f);
    EXPECT_NEAR(track->getControlPointAtIndex(49).x, 500, 1e-3f);
    EXPECT_NEAR(track->getControlPointAtIndex(49).y, 0, 1e-3f);

    // Scale and factors multiply: the same track at half scale is half the size.
    engine::PointArray* half = ActionUtil::getInstance()->getParaTrack(0.5f, 500, 200);
    EXPECT_NEAR(half->getControlPointAtIndex(24).y, 100, 1e-3f);
}

TEST_F(KitHelpers, ATrackOfNoWidthIsFlatInsteadOfNotANumber) {
    // Width is scale times distance, so it can vanish in two ways: scale 0 with distance 500, and
    // scale 1 with distance 0. Both must give 50 points at the origin.
    for (float scale : {0.0f, 1.0f}) {
        engine::PointArray* track = ActionUtil::getInstance()->getParaTrack(scale, scale == 0 ? 500.0f : 0.0f, 200);
        ASSERT_EQ(track->count(), 50u);
        for (const engine::Vec2& point : track->getControlPoints()) {
            // An exact comparison also catches a 0 / 0 in the curve, because NaN equals nothing.
            EXPECT_EQ(point, engine::Vec2(0, 0));
        }
    }
}

TEST_F(KitHelpers, AFallingJumpEndsFourHeightsBelowAfterOneTime) {
    std::string logged;
    // The sink captures logged by reference, so the previous sink goes back right after the call,
    // before an assertion can leave the test and destroy the string.
    auto previous = engine::setLogSink([&](std::string_view line) { logged += std::string(line) + "\n"; });
    engine::CardinalSplineBy* jump = ActionUtil::getInstance()->getJumpAction(400, 0.8f, 100, false, engine::Vec2(5, 5), 1);
    engine::setLogSink(previous);
    EXPECT_NE(logged.find("pointnumber:50"), std::string::npos);
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->getDuration(), 0.8f);
    engine::PointArray* points = jump->getPoints();
    ASSERT_EQ(points->count(), 50u);
    // The jump is relative to the figure, so its first point must be zero; any other value would
    // shift the figure as soon as the action starts.
    EXPECT_EQ(points->getControlPointAtIndex(0), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(points->getControlPointAtIndex(49).x, 0);
    // Four times the height of 100 is 400 downwards. The width of 400 has the same value but does
    // not show up in x, which stays 0 at every point.
    EXPECT_NEAR(points->getControlPointAtIndex(49).y, -400, 1e-2f);
    for (const engine::Vec2& point : points->getControlPoints()) EXPECT_EQ(point.x, 0);
}

TEST_F(KitHelpers, AnArcJumpStartsAtTheFigureRisesByItsHeightAndComesBack) {
    engine::Node* figure = engine::Node::create();
    figure->setPosition(300, 500);
    scene()->addChild(figure);
    figure->runAction(ActionUtil::getInstance()->getJumpAction(720, 1.0f, 300, true, engine::Vec2::ZERO, 1));
    stage.step(1);
    // One frame is 1/60 of the one-second jump, where the parabola is about 4 * 300 * (1/60) *
    // (59/60) = 19.7 above the start. That is why 25 is enough room, while a jump starting at its
    // top would miss by far.
    EXPECT_NEAR(figure->getPositionY(), 500, 25);  // on its way up from where it stood, not lifted at once
    EXPECT_GT(figure->getPositionY(), 500);
    // Thirty frames in all are half the duration, so the figure is at the top: 500 + 300 = 800.
    stage.step(29);
    EXPECT_NEAR(figure->getPositionY(), 800, 1);
    EXPECT_FLOAT_EQ(figure->getPositionX(), 300);
    // Frame 61 lies just past the end, so the action has finished and been taken off the node.
    stage.step(31);
    EXPECT_NEAR(figure->getPositionY(), 500, 1e-2f);
    EXPECT_EQ(figure->getNumberOfRunningActions(), 0u);

    // Two widths: the parabola goes on past its end, eight heights below the start.
    engine::CardinalSplineBy* longer = ActionUtil::getInstance()->getJumpAction(720, 1.0f, 300, true, engine::Vec2::ZERO, 2);
    EXPECT_FLOAT_EQ(longer->getDuration(), 2.0f);
    // At the last point t is 2, and 4 * 300 * 2 * (1 - 2) = -2400. The duration doubles with the
    // widths as well.
    EXPECT_NEAR(longer->getPoints()->getControlPointAtIndex(49).y, -2400, 0.1f);
}

TEST_F(KitHelpers, AJumpOfNoWidthLeavesTheFigureWhereItIs) {
    engine::Node* figure = engine::Node::create();
    figure->setPosition(10, 20);
    scene()->addChild(figure);
    figure->runAction(ActionUtil::getInstance()->getJumpAction(0, 0.5f, 300, true, engine::Vec2::ZERO, 1));
    // Forty frames outlast the half second, so the whole jump has run before the position is
    // compared exactly.
    stage.step(40);
    EXPECT_EQ(figure->getPosition(), engine::Vec2(10, 20));
}

TEST_F(KitHelpers, SolidLineIsOneBarCentredTurnedAndStretched) {
    engine::Node* parent = engine::Node::create();
    GLViewUtil::getInstance()->drawSolidLine(parent, engine::Vec2(0, 0), engine::Vec2(0, 100), 6);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    auto* bar = static_cast<engine::Sprite*>(parent->getChildren()[0]);
    EXPECT_EQ(bar->getSpriteFrame()->getName(), "gl_smallline.png");
    EXPECT_NEAR(bar->getPositionX(), 0, 1e-4f);
    EXPECT_NEAR(bar->getPositionY(), 50, 1e-4f);
    // Engine rotation counts clockwise, so a line pointing straight up is a bar turned by -90
    // degrees.
    EXPECT_NEAR(bar->getRotation(), -90, 1e-4f);
    // Scale times content size is the drawn size, so the checks for length 100 and thickness 6
    // hold whatever the size of the picture.
    EXPECT_NEAR(bar->getScaleX() * bar->getContentSize().width, 100, 1e-3f);
    EXPECT_NEAR(bar->getScaleY() * bar->getContentSize().height, 6, 1e-3f);
}

TEST_F(KitHelpers, DashedLinesAlternateDashesAndGapsOfOneLength) {
    // count -> the centres of the dashes along a line of length 500 on the x axis
    const std::vector<std::pair<int, std::vector<float>>> cases{{1, {250}}, {3, {50, 250, 450}}};
    // A line with count dashes has count - 1 gaps of the same length, which makes 2 * count - 1
    // sections. For 3 dashes, 500 / 5 = 100 each, so the dashes cover 0 to 100, 200 to 300 and 400
    // to 500. A single dash is the whole line.
    for (const auto& [count, centres] : cases) {
        engine::Node* parent = engine::Node::create();
        GLViewUtil::getInstance()->drawSoftLine(parent, engine::Vec2(0, 0), engine::Vec2(500, 0), count, 4);
        ASSERT_EQ(parent->getChildrenCount(), centres.size());
        for (std::size_t i = 0; i < centres.size(); ++i) {
            engine::Node* dash = parent->getChildren()[i];
            EXPECT_NEAR(dash->getPositionX(), centres[i], 1e-3f) << count;
            EXPECT_NEAR(dash->getScaleX() * dash->getContentSize().width, 500.0f / (2 * count - 1), 1e-3f);
            EXPECT_NEAR(dash->getRotation(), 0, 1e-5f);
        }
    }
    engine::Node* parent = engine::Node::create();
    // Start and end coincide here. The dashes must stay on that point, which a division by the
    // zero length would break.
    GLViewUtil::getInstance()->drawSoftLine(parent, engine::Vec2(7, 8), engine::Vec2(7, 8), 2, 4);
    for (engine::Node* dash : parent->getChildren()) EXPECT_EQ(dash->getPosition(), engine::Vec2(7, 8));
}

TEST_F(KitHelpers, RemindTextPopsFadesAndRemovesItself) {
    GLViewUtil::getInstance()->showRemindText("Perfect", engine::Vec2(540, 960));
    auto* label = stage.find<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Perfect");
    EXPECT_EQ(label->getParent(), scene());
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_EQ(label->getColor(), engine::Color3B::BLACK);
    EXPECT_FLOAT_EQ(label->getTTFFontSize(), 100);
    EXPECT_EQ(label->getFontName(), "eurostileRegular.ttf");
    // The pop from half to full size is over by 0.45 seconds. The label is still there at 1.35
    // seconds and gone at 1.45.
    stage.runFor(0.45f);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    stage.runFor(0.9f);
    EXPECT_NE(stage.find<engine::Label>(), nullptr);
    stage.runFor(0.1f);
    // The label is searched for again instead of being read through the old pointer, which may
    // dangle once the node has removed itself.
    EXPECT_EQ(stage.find<engine::Label>(), nullptr);
}

TEST_F(KitHelpers, ChangeParentKeepsTheWorldPlaceAndStopsTheMove) {
    engine::Node* from = engine::Node::create();
    from->setPosition(100, 200);
    // The scale makes the test need a real conversion: the child at (10, 10) is at 100 + 2 * 10
    // and 200 + 2 * 10 in the world, so (120, 220). Adding positions alone would give (110, 210).
    from->setScale(2);
    engine::Node* to = engine::Node::create();
    to->setPosition(-50, 40);
    scene()->addChild(from);
    scene()->addChild(to);
    engine::Node* child = engine::Node::create();
    child->setPosition(10, 10);
    from->addChild(child);
    child->runAction(engine::MoveBy::create(1, engine::Vec2(500, 0)));
    GLViewUtil::getInstance()->changeParent(child, to);
    EXPECT_EQ(child->getParent(), to);
    EXPECT_EQ(to->convertToWorldSpace(child->getPosition()), engine::Vec2(120, 220));
    // A move still running would push the child to the right during these ten frames, so the
    // unchanged place shows that the action was stopped.
    stage.step(10);
    EXPECT_EQ(to->convertToWorldSpace(child->getPosition()), engine::Vec2(120, 220));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(KitHelpers, NoticeTickerRunsOnFiveTickersAfterANotice) {
    UserData* store = UserData::getInstance();
    GLScrollText* quiet = GLScrollText::create();
    EXPECT_EQ(quiet->getLabel()->getString(), "");
    // A ticker without a text does not count as a showing. The check also needs a store that
    // starts with no showings.
    EXPECT_EQ(store->getValue(USERDATA_NOTICE_SHOWN), 0);

    store->setStringValue(USERDATA_NOTICE_TEXT, "New games every week");
    // Creating the ticker is what counts, since none of these five is added to the scene.
    for (int shown = 1; shown <= 5; ++shown) {
        GLScrollText* ticker = GLScrollText::create();
        EXPECT_EQ(ticker->getLabel()->getString(), "New games every week");
        EXPECT_EQ(store->getValue(USERDATA_NOTICE_SHOWN), shown);
    }
    // The sixth ticker finds the count used up: it stays empty, leaves the count at 5 and does not
    // move from its start at the right edge.
    GLScrollText* late = GLScrollText::create();
    scene()->addChild(late);
    EXPECT_EQ(late->getLabel()->getString(), "");
    EXPECT_EQ(store->getValue(USERDATA_NOTICE_SHOWN), 5);
    stage.step(10);
    EXPECT_FLOAT_EQ(late->getLabel()->getPositionX(), 1080);
}

TEST_F(KitHelpers, NoticeEntersAtTheRightEdgeAndCrossesAQuarterWindowASecond) {
    UserData::getInstance()->setStringValue(USERDATA_NOTICE_TEXT, "Notice");
    GLScrollText* ticker = GLScrollText::create();
    scene()->addChild(ticker);
    engine::Label* label = ticker->getLabel();
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(label->getColor(), engine::Color3B(65, 59, 71));
    const float w = label->getContentSize().width;
    ASSERT_GT(w, 0);
    stage.runFor(2.0f);
    // A quarter of the 1080 window is 270 points a second, so two seconds cover 540.
    EXPECT_NEAR(label->getPositionX(), 1080 - 540, 0.5f);
    // One run ends when the whole text has left on the left side, so its path is the window plus
    // the label's own width.
    const float lap = (w + 1080) / 270;
    stage.runFor(lap - 2.0f + 0.5f);  // half a second into the second run
    // Half a second covers 135 points. The wider tolerance of 5 allows for one frame, 270 / 60 =
    // 4.5 points, lost at the restart.
    EXPECT_NEAR(label->getPositionX(), 1080 - 135, 5);
}

}  // namespace
