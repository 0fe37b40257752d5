// The games' copies of nodes to walk: the nodes stay alive until the walk ends, the vector comes back
// empty with its room kept, and a walk inside a walk on the same vector works on its own copy.
#include <gtest/gtest.h>

#include <vector>

#include "Stage.h"
#include "engine/Node.h"
#include "scene/Global/KeptSnapshot.h"

namespace {

using Kept = std::vector<engine::RefPtr<engine::Node>>;

class KeptSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) parent->addChild(engine::Node::create());
    }
    testkit::Stage stage;
    engine::RefPtr<engine::Node> parent{engine::Node::create()};
};

TEST_F(KeptSnapshotTest, NodesRemovedDuringTheWalkLiveUntilItEnds) {
    Kept kept;
    engine::RefPtr<engine::Node> watched(parent->getChildren()[2]);
    const unsigned held = watched->getReferenceCount();
    {
        const KeptSnapshot<engine::Node> walk(kept, parent->getChildren());
        ASSERT_EQ(walk.size(), 5u);
        for (const auto& node : walk) node->removeFromParent();
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        // The parent's reference went, the walk's stays.
        EXPECT_EQ(watched->getReferenceCount(), held);
        EXPECT_EQ(walk[2].get(), watched.get());
    }
    EXPECT_EQ(watched->getReferenceCount(), held - 1);
    EXPECT_TRUE(kept.empty());
}

TEST_F(KeptSnapshotTest, TheVectorComesBackEmptyWithItsRoom) {
    Kept kept;
    { const KeptSnapshot<engine::Node> walk(kept, parent->getChildren()); }
    ASSERT_TRUE(kept.empty());
    const std::size_t room = kept.capacity();
    EXPECT_GE(room, 5u);
    const auto* storage = kept.data();
    {
        KeptSnapshot<engine::Node> walk(kept);
        for (engine::Node* node : parent->getChildren()) walk.add(node);
        EXPECT_EQ(walk.size(), 5u);
        EXPECT_TRUE(kept.empty());
    }
    // The same storage, not a new one.
    EXPECT_EQ(kept.data(), storage);
    EXPECT_EQ(kept.capacity(), room);
}

TEST_F(KeptSnapshotTest, AWalkInsideAWalkOnTheSameVectorHasItsOwnCopy) {
    Kept kept;
    int outerSeen = 0, innerSeen = 0;
    {
        const KeptSnapshot<engine::Node> outer(kept, parent->getChildren());
        for (const auto& node : outer) {
            ++outerSeen;
            if (outerSeen != 1) continue;
            const KeptSnapshot<engine::Node> inner(kept, parent->getChildren());
            for (const auto& other : inner) innerSeen += other ? 1 : 0;
            node->removeFromParent();
        }
    }
    EXPECT_EQ(outerSeen, 5);
    EXPECT_EQ(innerSeen, 5);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(parent->getChildrenCount(), 4u);
}

}  // namespace
