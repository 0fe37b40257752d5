// The jump cloud game: clouds glide left and right one above the other; the figure jumps to the side of a
// touch with a reach that the cloud under it adds its speed to, each landing on the next cloud scores and
// scrolls the world down one cloud, and leaving the window ends the game.
#pragma once

#include "scene/GameLayerBase.h"

class JCJumper;
class JCPowerNode;
class JCSky;
class ScoreNode;

class JumpCloudGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(JumpCloudGameLayer)
    ~JumpCloudGameLayer() override;

    // The live layer, or null; the sky, the figure and the touch input reach the layer only through it.
    static JumpCloudGameLayer* shareJumpCloudGameLayer();

    bool init() override;
    // Adds a contact listener that does nothing: the game has no physics bodies.
    void onEnter() override;
    void onExit() override;

    virtual JCSky* getSky() const { return m_sky; }
    virtual JCJumper* getJumper() const { return m_jumper; }
    virtual JCPowerNode* getPowerNode() const { return m_powerNode; }
    virtual ScoreNode* getScoreNode() const { return m_scoreNode; }

    // Stops the figure, stores the score and switches to the game-over screen 0.5 s later; only the first
    // call acts.
    void gameover();
    // True from the first gameover() on: the game takes no more jumps.
    bool isOver() const { return m_over; }

private:
    static JumpCloudGameLayer* instance;

    // Descendants of this layer; the tree owns them. The score node is the base's m_scoreNode.
    JCSky* m_sky = nullptr;
    JCJumper* m_jumper = nullptr;
    JCPowerNode* m_powerNode = nullptr;
    bool m_over = false;
};
