// Support for the tests of the strips, the landscape, the helpers and the play screens: a stage with a
// running scene to add nodes to, and a scroll tile that counts its resets.
#pragma once

#include <gtest/gtest.h>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scene/Global/ScrollNode.h"

namespace kittest {

// A stage (1080 by 1920 unless given) whose scene is already running.
class RunningSceneTest : public ::testing::Test {
protected:
    explicit RunningSceneTest(testkit::Stage::Options options = {}) : stage(options) {}

    void SetUp() override {
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        stage.step(1);
    }
    engine::Scene* scene() const { return m_scene; }

    testkit::Stage stage;

private:
    engine::RefPtr<engine::Scene> m_scene;
};

// A tile that counts how often a strip re-dressed it.
class CountingTile : public ScrollNode {
public:
    ENGINE_CREATE_FUNC(CountingTile)
    void resetStatus() override { ++resets; }
    int resets = 0;
};

}  // namespace kittest
