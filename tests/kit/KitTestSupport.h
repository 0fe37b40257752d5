// Helpers shared by the kit's tests: a stage with a scene of one's own, counted notifications and sounds.
#pragma once

#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

namespace kittest {

using coretest::LogCapture;
using coretest::stageOptions;

// Puts the nodes on a new running scene and lets one frame pass, so that they have entered.
inline engine::Scene* showOnStage(testkit::Stage& stage, std::initializer_list<engine::Node*> nodes) {
    engine::Scene* scene = engine::Scene::create();
    for (engine::Node* node : nodes) scene->addChild(node);
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    stage.step(1);
    return scene;
}

// How often each of the names was posted while it lives.
class NotificationCount {
public:
    explicit NotificationCount(std::vector<std::string> names) {
        for (const std::string& name : names) {
            m_counts.emplace_back(name, 0);
            engine::NotificationCenter::getInstance()->addObserver(
                this, [this, name](engine::Ref*) { ++count(name); }, name);
        }
    }
    ~NotificationCount() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    NotificationCount(const NotificationCount&) = delete;
    NotificationCount& operator=(const NotificationCount&) = delete;

    int& count(const std::string& name) {
        for (auto& [known, n] : m_counts) {
            if (known == name) return n;
        }
        static int none = 0;
        return none;
    }

private:
    std::vector<std::pair<std::string, int>> m_counts;
};

// The number of recorded plays of that effect file.
inline int effectPlays(const testkit::Stage& stage, const std::string& file) {
    int plays = 0;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect" && call.file == file) ++plays;
    }
    return plays;
}

}  // namespace kittest
