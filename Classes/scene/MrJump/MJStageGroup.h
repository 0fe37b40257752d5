// The scrolling chain of the parkour game's stages: it moves left at a constant speed, keeps three stages,
// appends each new one after the last with the gap the last asks for, and every frame hands each stage on
// the screen to its tests against the figure.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "scene/MrJump/MJStageNode.h"

class MJStageGroup : public engine::Node {
public:
    // Units per second to the left.
    static constexpr float kScrollSpeed = 600;

    ENGINE_CREATE_FUNC(MJStageGroup)

    // Builds the first three stages; the group stands still until startRun.
    bool init() override;
    // Scrolls for ever and tests the stages every frame.
    void startRun();
    // Builds the stage as the next of the chain and places it after the last one.
    void resetStatus(MJStageNode* stage);
    void update(float dt) override;

    MJStageNode* getLastStage() const { return m_lastStage.get(); }
    int getStageCount() const { return m_stageCount; }

private:
    // Kept alive here as well, so that the next stage can always be placed after it.
    engine::RefPtr<MJStageNode> m_lastStage;
    int m_stageCount = 0;
    // update()'s copy of the stages, between frames.
    std::vector<engine::RefPtr<engine::Node>> m_childrenWalked;
};
