// The chain of stages: its first three stages, its constant scrolling, and the renewal of stages as they
// leave the window, each placed after the last with its gap and its layout never the one before.
#include <algorithm>
#include <vector>

#include "MrJumpTestSupport.h"

using mrjumptest::ParkourTest;

TEST_F(ParkourTest, ChainStartsWithTheFlatStartAndScrollsWhileTheGuideShows) {
    startGame();
    const auto& stages = group()->getChildren();
    ASSERT_EQ(stages.size(), 3u);
    auto* first = static_cast<MJStageNode*>(stages[0]);
    auto* second = static_cast<MJStageNode*>(stages[1]);
    auto* third = static_cast<MJStageNode*>(stages[2]);
    EXPECT_EQ(first->getStageType(), MJStageNode::kNoStageType);
    EXPECT_EQ(second->getStageType(), 1);
    EXPECT_EQ(third->getStageType(), 2);
    EXPECT_EQ(first->getPositionX(), 0);
    EXPECT_FLOAT_EQ(second->getPositionX(), 2160 + 180);
    EXPECT_FLOAT_EQ(third->getPositionX(), second->getPositionX() + second->getContentSize().width + 180);
    EXPECT_EQ(group()->getStageCount(), 3);

    // 600 units a second to the left from the first frame on, untouched.
    const float x = group()->getPositionX();
    stage.step(60);
    EXPECT_NEAR(group()->getPositionX() - x, -600, 0.01);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible()) << "still right of the window";
}

TEST_F(ParkourTest, StagesAreRenewedAsTheyLeaveTheWindow) {
    // The chain alone, with no game around it: nothing is tested, so it runs on for a minute.
    engine::random::seed(5);
    engine::Scene* scene = engine::Scene::create();
    MJStageGroup* chain = MJStageGroup::create();
    scene->addChild(chain);
    engine::Director::getInstance()->runWithScene(scene);
    chain->startRun();
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;

    std::vector<engine::RefPtr<MJStageNode>> kept;
    for (engine::Node* child : chain->getChildren()) kept.emplace_back(static_cast<MJStageNode*>(child));
    std::vector<int> types = {kept[0]->getStageType(), kept[1]->getStageType(), kept[2]->getStageType()};
    int renewed = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        stage.step();
        MJStageNode* addedNow = nullptr;
        const auto& children = chain->getChildren();
        ASSERT_EQ(children.size(), 3u) << frame;
        for (const auto& old : kept) {
            if (std::find(children.begin(), children.end(), old.get()) != children.end()) continue;
            // It went once its right end had left the window on the left, not before.
            const float right = chain->getPositionX() + old->getPositionX() + old->getContentSize().width;
            EXPECT_LT(right, 0) << frame;
            EXPECT_GE(right, -10.01f) << frame;
        }
        if (chain->getStageCount() > static_cast<int>(types.size())) {
            ASSERT_EQ(chain->getStageCount(), static_cast<int>(types.size()) + 1) << "one a frame here";
            auto* before = static_cast<MJStageNode*>(children[1]);
            auto* added = static_cast<MJStageNode*>(children[2]);
            EXPECT_EQ(added, chain->getLastStage());
            EXPECT_FLOAT_EQ(added->getPositionX(),
                            before->getPositionX() + before->getContentSize().width + before->getSpaceLength());
            EXPECT_GT(before->getSpaceLength(), 0);
            types.push_back(added->getStageType());
            addedNow = added;
            ++renewed;
        }
        kept.clear();
        for (engine::Node* child : children) {
            auto* each = static_cast<MJStageNode*>(child);
            kept.emplace_back(each);
            const float left = chain->getPositionX() + each->getPositionX();
            // A stage added during a pass is first looked at in the next one.
            if (each != addedNow) {
                EXPECT_EQ(each->isVisible(), left <= windowWidth) << frame;
            }
        }
    }
    EXPECT_GE(renewed, 12);
    // Layouts 0 to 7 in order, then at random, never the same twice in a row and never the flat start.
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 0) {
            EXPECT_EQ(types[i], MJStageNode::kNoStageType);
        } else if (i <= 7) {
            EXPECT_EQ(types[i], static_cast<int>(i));
        } else {
            EXPECT_GE(types[i], 1);
            EXPECT_LE(types[i], 7);
            EXPECT_NE(types[i], types[i - 1]);
        }
    }
}
