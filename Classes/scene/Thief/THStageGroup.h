// The thief runner's chain of eight stages: it scrolls left at a constant speed once started, and every
// frame moves a stage that has left the window on the left to the far end of the chain, reshaped, and hands
// each stage its tests against the figure.
#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

class THStageNode;

class THStageGroup : public engine::Node {
public:
    static constexpr int kStageCount = 8;
    // Units per second to the left.
    static constexpr float kScrollSpeed = 600;
    // The free space between two stages.
    static constexpr float kStageGap = 324;

    ENGINE_CREATE_FUNC(THStageGroup)

    // Builds and places the eight stages; nothing scrolls until startRun.
    bool init() override;
    void update(float dt) override;

    // The first child, or null.
    THStageNode* getFirstStageNode() const;
    // Shapes the stage as the next of the chain and places it after the last one (the first at the window's
    // centre).
    void resetStatus(THStageNode* stage);
    // Scrolls for ever and checks the stages every frame.
    void startRun();

    THStageNode* getLastStageNode() const { return m_lastStage.get(); }

private:
    // Also a child; kept here so that the next stage can always be placed after it.
    engine::RefPtr<THStageNode> m_lastStage;
};
