// Support for the action tests: a probe action that records what the engine does to it, and a fixture with a
// running scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Stage.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace enginetest {

// Records starts, every update's progress and the frame it came in, and stops.
class ActionProbe : public engine::ActionInterval {
public:
    static ActionProbe* create(float duration) { return engine::createRef<ActionProbe>(duration); }
    bool init(float duration) { return initWithDuration(duration); }

    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float p) override {
        updates.push_back(p);
        frames.push_back(engine::Director::getInstance()->getTotalFrames());
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }

    long ones() const { return std::count(updates.begin(), updates.end(), 1.0f); }
    float last() const { return updates.empty() ? -1.0f : updates.back(); }

    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
    std::vector<unsigned> frames;
};

// A stage whose scene is already running (entered by a first frame).
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        stage.step(1);
    }
    template <class T = engine::Node>
    T* add(const engine::Vec2& position = engine::Vec2::ZERO) {
        T* node = T::create();
        node->setPosition(position);
        m_scene->addChild(node);
        return node;
    }
    unsigned frame() const { return engine::Director::getInstance()->getTotalFrames(); }

    testkit::Stage stage;
    engine::Scene* m_scene = nullptr;
};

}  // namespace enginetest
