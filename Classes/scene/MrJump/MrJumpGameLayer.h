// The parkour game: a figure runs on the spot while a chain of stages scrolls under it; each tap is a jump,
// up to three before it lands again, and the score counts up with the time survived.
#pragma once

#include "scene/GameLayerBase.h"

class MJPowerNode;
class MJRoleSprite;
class MJStageGroup;

class MrJumpGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(MrJumpGameLayer)
    ~MrJumpGameLayer() override;

    // The live game layer, or null when none is alive; the figure, the touch receiver and the stages reach
    // the layer only through it.
    static MrJumpGameLayer* shareMrJumpGameLayer();

    // Builds the screen and starts the game at once: the stages scroll while the guide still shows.
    bool init() override;

    void startGame();
    // Halts the stages, ignores every further touch and freezes the score.
    void stopGame();

    virtual MJRoleSprite* getRoleSprite() const { return m_roleSprite; }
    virtual MJPowerNode* getPowerNode() const { return m_powerNode; }
    virtual MJStageGroup* getStageGroup() const { return m_stageGroup; }
    virtual bool getGameOver() const { return m_gameOver; }

private:
    static MrJumpGameLayer* instance;

    // Children of this layer; the layer owns them through the tree.
    MJRoleSprite* m_roleSprite = nullptr;
    MJPowerNode* m_powerNode = nullptr;
    MJStageGroup* m_stageGroup = nullptr;
    bool m_gameOver = false;
};
