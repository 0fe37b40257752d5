// The eight stage layouts built from scripted draws: their parts, content size, gap and type, the draws
// they take (also for the steps and gates they leave out), and the random layouts of the chain.
#include <cmath>
#include <string>
#include <vector>

#include "MrJumpTestSupport.h"

using mrjumptest::kUnitOne;
using mrjumptest::ParkourTest;
using mrjumptest::unit;

namespace {

// A part as drawn: its tag, its position (the centre; a spike's bottom middle) and its drawn size.
struct Part {
    int tag;
    float x, y, width, height;
};

struct LayoutCase {
    std::string name;
    int index;
    int previousType;
    std::vector<long> draws;
    std::vector<Part> parts;
    float width, height, space;
    int type;
};

constexpr int G = MJStageNode::TAG_GROUND;
constexpr int B = MJStageNode::TAG_BLOCK;
constexpr int S = MJStageNode::TAG_SPIKE;
constexpr int X = MJStageNode::TAG_BOX;
constexpr int P = MJStageNode::TAG_GATE;
constexpr float kTolerance = 1e-3f;

void expectLayout(const LayoutCase& c) {
    SCOPED_TRACE(c.name);
    engine::random::script(c.draws);
    engine::RefPtr<MJStageNode> stage(MJStageNode::create());
    stage->resetStatus(c.index, c.previousType);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u) << "every draw taken, none more";
    EXPECT_EQ(stage->getStageType(), c.type);
    EXPECT_NEAR(stage->getContentSize().width, c.width, kTolerance);
    EXPECT_NEAR(stage->getContentSize().height, c.height, kTolerance);
    EXPECT_NEAR(stage->getSpaceLength(), c.space, kTolerance);
    const auto& children = stage->getChildren();
    ASSERT_EQ(children.size(), c.parts.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Node* part = children[i];
        const Part& want = c.parts[i];
        EXPECT_EQ(part->getTag(), want.tag);
        EXPECT_NEAR(part->getPositionX(), want.x, kTolerance);
        EXPECT_NEAR(part->getPositionY(), want.y, kTolerance);
        EXPECT_NEAR(part->getContentSize().width * part->getScaleX(), want.width, kTolerance);
        EXPECT_NEAR(part->getContentSize().height * part->getScaleY(), want.height, kTolerance);
        const engine::Vec2 anchor = part->getAnchorPoint();
        EXPECT_EQ(anchor.y, want.tag == S ? 0.0f : 0.5f);
        EXPECT_EQ(anchor.x, 0.5f);
    }
}

class ParkourLandscapeTest : public ParkourTest {
protected:
    ParkourLandscapeTest() : ParkourTest({.width = 1920, .height = 1080}) {}
};

class ParkourShortWindowTest : public ParkourTest {
protected:
    ParkourShortWindowTest() : ParkourTest({.width = 1080, .height = 1500}) {}
};

}  // namespace

TEST_F(ParkourTest, LayoutsOnAPortraitWindow) {
    startGame();
    // Layouts 2 and 4 read the figure's hit size: 0.6 of its drawn width, 96 high.
    ASSERT_NEAR(role()->getFactSize(true).width, 48, kTolerance);
    ASSERT_NEAR(role()->getFactSize(true).height, 96, kTolerance);

    const float slope = 0.25f * std::sqrt(3.0f) * 600 - 20;
    const LayoutCase cases[] = {
        {"flat start", 0, MJStageNode::kNoStageType, {unit(0.5)}, {{G, 1080, 300, 2160, 600}}, 2160, 600, 330, -1},
        {"one spike", 1, -1, {0, 0, 0, 0, unit(0), unit(0)},
         {{G, 292.5f, 225, 585, 450}, {S, 292.5f, 450, 85, 85}}, 585, 450, 180, 1},
        {"two rows of spikes", 1, -1, {1, 10, 2, 5, 0, 0, unit(0.5), unit(0.5)},
         {{G, 552.5f, 300, 1105, 600}, {S, 302.5f, 600, 85, 85}, {S, 387.5f, 600, 85, 85}, {S, 472.5f, 600, 85, 85},
          {S, 812.5f, 600, 85, 85}},
         1105, 600, 330, 1},
        // The box's bottom is (2 x 85 + 48) / 2 + 96 + 50 = 255 above the ground, over exactly the row.
        {"spikes under a box", 2, 1, {0, 0, 0, 0, unit(0), unit(0)},
         {{G, 435, 225, 870, 450}, {X, 435, 747.5f, 170, 85}, {S, 392.5f, 450, 85, 85}, {S, 477.5f, 450, 85, 85}},
         870, 450, 180, 2},
        // Low bit set: low, high, low bands; the gap after the last box is the stage's.
        {"floating boxes", 3, 2, {2, 1, unit(0), unit(0.5), unit(0.25), unit(0), unit(0.5), unit(0.25)},
         {{X, 125, 450, 250, 50}, {X, 705, 637.5f, 250, 50}, {X, 1135, 525, 250, 50}}, 1260, 0, 255, 3},
        // Three columns, gap 300: 750 + 2 x 100 + 600 wide; the ceiling 1350 wide, 225 + 96 + 50 above.
        {"columns under a ceiling", 4, 3, {0, unit(0), 0, unit(0), unit(0)},
         {{G, 175, 225, 350, 450}, {G, 775, 225, 250, 450}, {G, 1375, 225, 350, 450}, {X, 775, 1071, 1350, 500}},
         1550, 0, 180, 4},
        // Four steps at most; the third would make a level 2397 wide and is drawn but not built.
        {"pyramid", 5, 4, {2, unit(0), 299, unit(0), 99, unit(0), 0, unit(0), 0, unit(0.5)},
         {{G, 898.5f, 225, 1797, 450}, {B, 898.5f, 675, 399, 150}, {B, 898.5f, 525, 1197, 150}}, 1797, 0, 330, 5},
        // A stack 150 high: the fall from its top takes 0.25 s, the gap is 0.25 x 600 - 20.
        {"one stair", 6, 5, {0, 0, unit(0), 0}, {{G, 275, 375, 550, 750}, {B, 450, 825, 200, 150}}, 550, 0, 130, 6},
        {"three stairs", 6, 5, {2, 0, unit(0), 0, unit(0), 0, unit(0), 0},
         {{G, 625, 375, 1250, 750}, {B, 1150, 1125, 200, 150}, {B, 975, 975, 550, 150}, {B, 800, 825, 900, 150}},
         1250, 0, slope, 6},
        // The lowest and the highest passage: 240 high, its bottom 30 and 330 above the ground; the box over
        // the low one reaches 650 above the ground.
        {"two gates", 7, 6, {unit(0), 1, unit(0), 0, kUnitOne, 199, unit(0)},
         {{P, 300, 465, 100, 30}, {P, 300, 910, 100, 380}, {P, 1299, 615, 100, 330}, {P, 1299, 1120, 100, 200},
          {G, 999, 225, 1998, 450}},
         1998, 0, 180, 7},
        // The second gate would end at 2796: its draws are taken, it is not built.
        {"gate that does not fit", 7, 6, {unit(0), 1, kUnitOne, 199, kUnitOne, 199, unit(0)},
         {{P, 699, 615, 100, 330}, {P, 699, 1120, 100, 200}, {G, 699, 225, 1398, 450}}, 1398, 0, 180, 7},
        // From index 8 on: drawn until it differs from the stage before (7, then 7 again, then 3).
        {"random layout", 8, 7, {6, 13, 2, 0, 0, unit(0), unit(0)}, {{X, 125, 600, 250, 50}}, 250, 0, 180, 3},
    };
    for (const LayoutCase& c : cases) expectLayout(c);
}

TEST_F(ParkourShortWindowTest, StackStopsBelowTheTopOfTheWindow) {
    startGame();
    ASSERT_NEAR(engine::Director::getInstance()->getVisibleSize().height, 1500, kTolerance);
    // The third stair would reach 750 + 675 > 1500 - 120: drawn, not built; the gap follows the fall
    // from the top of the two stairs built.
    const float gap = 0.25f * std::sqrt(525.0f / 150) * 600 - 20;
    expectLayout({"stairs", 6, 5, {2, 0, kUnitOne, 0, unit(0), 0, unit(0), 0},
                  {{G, 562.5f, 375, 1125, 750}, {B, 1025, 1087.5f, 200, 375}, {B, 737.5f, 825, 775, 150}},
                  1125, 0, gap, 6});
}

TEST_F(ParkourLandscapeTest, EmptyStacksStillLeaveAGapBeforeTheNextStage) {
    startGame();
    ASSERT_NEAR(engine::Director::getInstance()->getVisibleSize().height, 607.5f, kTolerance);
    // Not even the top step fits under 607.5 - 120: a bare ground as wide as that step.
    expectLayout({"pyramid", 5, 4, {0, unit(0), 0, unit(0), 0, unit(0)}, {{G, 50, 225, 100, 450}}, 100, 0, 180, 5});
    expectLayout({"stairs", 6, 5, {0, 0, unit(0), 0}, {{G, 100, 375, 200, 750}}, 200, 0, 180, 6});
}

TEST_F(ParkourTest, DropDurationOfTheFigureAcceleration) {
    EXPECT_FLOAT_EQ(MJStageNode::getDropDuration(150), 0.25f);
    EXPECT_FLOAT_EQ(MJStageNode::getDropDuration(600), 0.5f);
    EXPECT_NEAR(MJStageNode::getDropDuration(720), 0.5477f, 1e-4);
}
