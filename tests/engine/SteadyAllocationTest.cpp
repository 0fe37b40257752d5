// What the engine does in every frame of a game allocates nothing in steady state: a log line a game
// writes from its frames (longer lines still arrive whole or cut as before), a physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

QV_COUNT_CPP_ALLOCATIONS()

namespace {

TEST(LogAllocations, ShortLinesToStandardErrorAllocateNothing) {
    const std::string word(480, 'w');
    engine::log("warm up %d", 1);
    const long before = testkit::allocationCount();
    engine::log("cur timescale:%f", 1.25);
    engine::log("MJStageNode step %d: width %f ledge %f both ledges %f level %f", 3, 120.5, 30.0, 60.0, 2.0);
    engine::log("%s", word.c_str());
    EXPECT_EQ(testkit::allocationCount() - before, 0);
}

TEST(LogAllocations, LinesOfAnyLengthArriveAsFormatted) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // Around the size formatted on the stack, and past the cut.
    const std::vector<std::size_t> lengths{0, 1, 494, 495, 496, 511, 512, 513, 600, 5000};
    for (std::size_t length : lengths) engine::log("head %s tail", std::string(length, 'x').c_str());
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        const std::string expected = "head " + std::string(lengths[i], 'x') + " tail";
        if (expected.size() <= 4096) {
            EXPECT_EQ(lines[i], expected);
        } else {
            EXPECT_EQ(lines[i].substr(0, 4096), expected.substr(0, 4096));
            EXPECT_NE(lines[i].find("more bytes cut]"), std::string::npos);
        }
    }
}

TEST(PhysicsAllocations, StepsWithMovingBodiesAllocateNothing) {
    testkit::Stage stage;
    engine::Scene* scene = engine::Scene::createWithPhysics();
    engine::Director::getInstance()->replaceScene(scene);
    stage.step();
    // Falling and drifting bodies that never meet, and one that stands.
    for (int i = 0; i < 8; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(100.0f * static_cast<float>(i + 1), 1500);
        engine::PhysicsBody* body = engine::PhysicsBody::createBox(engine::Size(40, 40));
        body->setDynamic(i != 0);
        body->setGravityEnable(i % 2 == 0);
        body->setVelocity(engine::Vec2(0, i % 2 == 0 ? 0.0f : -50.0f));
        body->setContactTestBitmask(0);
        body->setCollisionBitmask(0);
        node->setPhysicsBody(body);
        scene->addChild(node);
    }
    stage.step(2);
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_EQ(world->getAllBodies().size(), 8u);
    const long before = testkit::allocationCount();
    for (int i = 0; i < 60; ++i) world->step(1.0f / 60);
    EXPECT_EQ(testkit::allocationCount() - before, 0);
}

}  // namespace
