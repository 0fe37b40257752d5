// The collision test of a hoop: the thrown figure against the hoop's figure, whose box counts half its
// width further left than it is drawn.
#include "AA2TestSupport.h"

using aa2test::AA2Test;

TEST_F(AA2Test, HoopFigureCountsFromFartherToTheRightThanToTheLeft) {
    startGame();
    ASSERT_TRUE(waitForTouch());
    // The hoop at 300 degrees hangs its figure at the bottom of the circle, right on the throw target.
    ring()->stopAllActions();
    ring()->setRotation(30);
    auto* hoop = dynamic_cast<AA2HoopNode*>(ring()->getChildren()[5]);
    ASSERT_NE(hoop, nullptr);
    const float w = front()->getWorldBoundBox().size.width;
    ASSERT_FLOAT_EQ(hoop->getRoleSprite()->getWorldBoundBox().size.width, w);

    // The thrown figure's sideways offset from the target, and whether it then meets the hoop's figure.
    // The thrown box starts at x - w/2, the hoop figure's drawn box at 540 - 0.37 w, and the test moves
    // the latter a further w/2 to the left.
    struct Case {
        float offset;
        bool crashed;
    };
    const Case cases[] = {
        {0, true},
        {0.63f * w - 1, true},   // overlapping less than half the width on the right of the hoop figure
        {0.63f * w + 1, false},  // still overlapping as drawn, yet not counted
        {-1.37f * w + 1, true},  // not touching as drawn, the hoop figure to the right, counted
        {-1.37f * w - 1, false},
    };
    for (const Case& each : cases) {
        front()->setPosition(throwTarget() + engine::Vec2(each.offset, 0));
        EXPECT_EQ(hoop->isCrashed(), each.crashed) << each.offset;
    }
    // The other hoops are far off.
    front()->setPosition(throwTarget());
    int crashed = 0;
    for (engine::Node* each : ring()->getChildren()) crashed += dynamic_cast<AA2HoopNode*>(each)->isCrashed();
    EXPECT_EQ(crashed, 1);
}
