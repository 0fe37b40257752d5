// The scrolling chain of the parkour game's stages.
#include "scene/MrJump/MJStageGroup.h"

#include <vector>

#include "scene/MrJump/MJRoleSprite.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/Global/KeptSnapshot.h"

namespace {

// Stages alive at once.
constexpr int kStagesKept = 3;
constexpr float kScrollLapSeconds = 1;

// Once the figure has crashed or the game is over, nothing may test the stages any more: a landing after a
// crash would cancel the death drop that leads to the game-over screen.
bool testsAreOver() {
    MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer();
    if (!layer) return true;
    MJRoleSprite* role = layer->getRoleSprite();
    return layer->getGameOver() || !role || role->isCrashed();
}

}  // namespace

bool MJStageGroup::init() {
    m_lastStage = nullptr;
    m_stageCount = 0;
    for (int i = 0; i < kStagesKept; ++i) {
        MJStageNode* stage = MJStageNode::create();
        if (!stage) return false;
        addChild(stage);
        resetStatus(stage);
    }
    return true;
}

void MJStageGroup::startRun() {
    runAction(engine::RepeatForever::create(engine::MoveBy::create(kScrollLapSeconds, engine::Vec2(-kScrollSpeed, 0))));
    scheduleUpdate();
}

void MJStageGroup::resetStatus(MJStageNode* stage) {
    MJStageNode* last = m_lastStage.get();
    stage->resetStatus(m_stageCount, last ? last->getStageType() : MJStageNode::kNoStageType);
    const float x = last ? last->getPositionX() + last->getContentSize().width + last->getSpaceLength() : 0;
    stage->setPosition(engine::Vec2(x, 0));
    ++m_stageCount;
    m_lastStage = stage;
}

void MJStageGroup::update(float) {
    const float windowWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Stages added during the pass wait for the next one.
    const KeptSnapshot<engine::Node> stages(m_childrenWalked, getChildren());
    for (const auto& child : stages) {
        auto* stage = static_cast<MJStageNode*>(child.get());
        const engine::Vec2 world = convertToWorldSpace(stage->getPosition());
        if (world.x + stage->getContentSize().width < 0) {
            removeChild(stage);
            MJStageNode* next = MJStageNode::create();
            if (!next) {
                engine::log("MJStageGroup::update: a new stage failed to build");
                continue;
            }
            addChild(next);
            resetStatus(next);
        } else if (world.x > windowWidth) {
            stage->setVisible(false);
        } else {
            stage->setVisible(true);
            if (testsAreOver()) continue;
            stage->checkRunEnd();
            stage->checkJumpCollision();
        }
    }
}
