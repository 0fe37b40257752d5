// The two-lane runner's screen as it opens: the lanes, the dashed dividing lines, the runners, and the three
// obstacles of each lane shaped and placed by the scripted draws; obstacles coming round again.
#include <string>
#include <vector>

#include "TwoLaneTestSupport.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "scene/GuideNode.h"

using namespace nd2test;

namespace {

constexpr int kScrollTag = 1;

struct Shape {
    int type;
    float x;  // in the container
    float width;
    float height;
};

}  // namespace

TEST_F(TwoLaneTest, TheScreenHasTwoLanesWithTheirDividingLinesRunnersScoreAndGuide) {
    VozovaDuz02GameLayer* layer = startGame();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    const platform::JavaCall multiTouchOn{"com/tarvolo/utils/AndroidHelper", "setMultTouchEnabled", "(I)V", {"1"}};
    std::vector<platform::JavaCall> calls = stage.javaCalls();
    std::erase_if(calls, [](const platform::JavaCall& call) { return call.method != "setMultTouchEnabled"; });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), multiTouchOn);

    EXPECT_EQ(upper()->getTouchRect(), engine::Rect(0, kUpperGround, kWidth, kLaneHeight));
    EXPECT_EQ(lower()->getTouchRect(), engine::Rect(0, kLowerGround, kWidth, kLaneHeight));
    for (ND2GameBase* lane : {upper(), lower()}) {
        const float ground = lane->getTouchRect().getMinY();
        ND2Runner* figure = runner(lane);
        EXPECT_EQ(figure->getPosition(), engine::Vec2(kRunnerX, ground + 60));
        EXPECT_EQ(figure->getOriginPoint(), figure->getPosition());
        EXPECT_FLOAT_EQ(figure->getContentSize().height * figure->getScale(), 120);
        EXPECT_FLOAT_EQ(figure->getScaleFactorX(), 0.6f);
        EXPECT_FLOAT_EQ(figure->getScaleFactorY(), 0.8f);
        EXPECT_TRUE(figure->getRightToLeft());
        EXPECT_FALSE(figure->isInAction());
        EXPECT_NE(figure->getActionByTag(GLSPrite::kAnimationTag), nullptr) << "the run loop";
        // The obstacles first, the runner drawn above them.
        ASSERT_EQ(lane->getChildrenCount(), 2u);
        EXPECT_EQ(lane->getChildren()[0], lane->getStickNodeLine());
        EXPECT_EQ(lane->getChildren()[1], figure);
        ND2StickNodeLine* line = lane->getStickNodeLine();
        EXPECT_EQ(line->getPosition(), engine::Vec2(0, ground));
        EXPECT_FLOAT_EQ(line->getSpeed(), 500);
        EXPECT_NE(line->getStickContainer()->getActionByTag(kScrollTag), nullptr);
        // The ground strip: W x 10 just below the ground, above the obstacles.
        ASSERT_EQ(line->getChildrenCount(), 2u);
        auto* strip = dynamic_cast<engine::Sprite*>(line->getChildren()[1]);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(strip->getContentSize().width * strip->getScaleX(), kWidth);
        EXPECT_FLOAT_EQ(strip->getContentSize().height * strip->getScaleY(), 10);
        EXPECT_EQ(strip->getPosition(), engine::Vec2(kWidth / 2, -5));
    }

    // Background, dashes, upper lane, lower lane, score, guide, then the pause menu above them.
    const auto& children = layer->getChildren();
    ASSERT_GE(children.size(), 7u);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(children[0]), nullptr);
    auto* dashes = dynamic_cast<engine::SpriteBatchNode*>(children[1]);
    ASSERT_NE(dashes, nullptr);
    EXPECT_EQ(children[2], upper());
    EXPECT_EQ(children[3], lower());
    EXPECT_EQ(children[4], layer->getScoreNode());
    EXPECT_EQ(children[5], layer->getGuideNode());
    // Twenty dashes on each lane's dividing line.
    ASSERT_EQ(dashes->getChildrenCount(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        const engine::Node* dash = dashes->getChildren()[i];
        EXPECT_FLOAT_EQ(dash->getPositionY(), i < 20 ? 270 + kLaneHeight / 2 : 270 + 3 * kLaneHeight / 2) << i;
        EXPECT_FLOAT_EQ(dash->getContentSize().height * dash->getScaleY(), 6);
    }

    ScoreNode* score = layer->getScoreNode();
    EXPECT_EQ(layer->getNewScoreNode(), nullptr) << "the base's score node stays empty";
    EXPECT_EQ(score->getPosition(), engine::Vec2(kWidth / 2, 1920 - 90));
    EXPECT_EQ(score->getLabel()->getColor(), (engine::Color3B{65, 59, 71}));
    EXPECT_EQ(score->getSoundId(), -1) << "silent";
    EXPECT_EQ(score->getLabel()->getString(), "0");
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(layer->getGuideNode()->getPosition(), engine::Vec2::ZERO);
}

TEST_F(TwoLaneTest, ObstaclesAreShapedAndPlacedByTheDrawsInTheirOrder) {
    // Upper: a block 105 high and 87 wide, a gap of 730, a box 123 wide, a gap of 1439, a block 139 x 119.
    // Lower: a box 120 wide, a gap of 720, a block 80 x 100, a gap of 720, a box 159 wide.
    startGame(lane(block(5, 7), 10, box(3), 719, block(39, 39)), lane(box(), 0, block(), 0, box(39)));
    const std::vector<Shape> upperShapes{{0, 1620, 87, 105}, {1, 2350, 123, 200}, {0, 3789, 119, 139}};
    const std::vector<Shape> lowerShapes{{1, 1620, 120, 200}, {0, 2340, 80, 100}, {1, 3060, 159, 200}};
    for (auto [lane, shapes] : {std::pair{upper(), upperShapes}, std::pair{lower(), lowerShapes}}) {
        const float ground = lane->getTouchRect().getMinY();
        engine::Node* container = lane->getStickNodeLine()->getStickContainer();
        ASSERT_EQ(container->getChildrenCount(), 3u);
        // One frame of scrolling has passed.
        const float scrolled = container->getPositionX();
        EXPECT_NEAR(scrolled, -500.0f / 60, 0.1);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Shape& shape = shapes[i];
            ND2StickNode* obstacle = stick(lane, i);
            EXPECT_EQ(obstacle->getType(), shape.type);
            EXPECT_FLOAT_EQ(obstacle->getPositionX(), shape.x);
            EXPECT_FLOAT_EQ(obstacle->getPositionY(), 0);
            EXPECT_EQ(obstacle->getContentSize(), engine::Size(shape.width, shape.height));
            const float lift = shape.type == ND2StickNode::kTypeBox ? 80 : 0;
            const engine::Rect rect = obstacle->getBoxRect();
            EXPECT_FLOAT_EQ(rect.getMinX(), shape.x + scrolled);
            EXPECT_FLOAT_EQ(rect.getMinY(), ground + lift);
            EXPECT_EQ(rect.size, engine::Size(shape.width, shape.height));
            ASSERT_EQ(obstacle->getChildrenCount(), 1u);
            auto* picture = dynamic_cast<engine::Scale9Sprite*>(obstacle->getChildren()[0]);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getContentSize(), obstacle->getContentSize());
            EXPECT_EQ(picture->getPosition(), engine::Vec2(shape.width / 2, shape.height / 2 + lift));
        }
    }
}

TEST_F(TwoLaneTest, AnObstacleThatLeavesOnTheLeftComesRoundBehindTheOneBeforeItWithANewShape) {
    startGame();
    ND2StickNode* first = stick(upper(), 0);
    ND2StickNode* last = stick(upper(), 2);
    engine::Node* container = upper()->getStickNodeLine()->getStickContainer();
    // Just off the screen on the left: its right edge at x = 0.
    first->setPositionX(-container->getPositionX() - first->getContentSize().width - 5);
    const float lastX = last->getPositionX();
    // A gap of 820, then a box 129 wide.
    engine::random::script(join({{100}, box(9)}));
    const std::size_t drawn = engine::random::drawCount();
    stage.step();
    EXPECT_EQ(engine::random::drawCount() - drawn, 3u) << "only the obstacle that came round draws";
    EXPECT_EQ(container->getChildren()[0], first) << "the child order never changes";
    EXPECT_FLOAT_EQ(first->getPositionX(), lastX + 820);
    EXPECT_EQ(first->getType(), ND2StickNode::kTypeBox);
    EXPECT_EQ(first->getContentSize(), engine::Size(129, 200));
    EXPECT_FLOAT_EQ(first->getPreWorldPosx(), first->getBoxRect().getMinX());
    EXPECT_EQ(score(), 0) << "leaving the screen is not passing the runner";

    // The next one to leave is the second, which follows the first.
    ND2StickNode* second = stick(upper(), 1);
    second->setPositionX(-container->getPositionX() - second->getContentSize().width - 5);
    engine::random::script(join({{0}, block(1, 2)}));
    stage.step();
    EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + 720);
    EXPECT_EQ(second->getType(), ND2StickNode::kTypeBlock);
    EXPECT_EQ(second->getContentSize(), engine::Size(82, 101));
}
