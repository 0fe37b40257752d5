// The gap-jump game: a figure runs in place near the left edge while pairs of long sticks scroll in from
// the right with a sliding gap between them; each tap lifts the figure, up to six times before it lands,
// every pair it gets past scores a point, and touching a stick ends the game.
#pragma once

#include "engine/EventListenerPhysicsContact.h"
#include "engine/ParallaxNode.h"
#include "engine/PhysicsContact.h"
#include "scene/GameLayerBase.h"

class JFJumper;
class JFPowerNode;
class ScoreNode;

class JumpingFoolGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(JumpingFoolGameLayer)
    ~JumpingFoolGameLayer() override;

    // The live game layer, or null when none is alive; the figure, the touch receiver and the stick pairs
    // reach the layer only through it.
    static JumpingFoolGameLayer* shareJumpingFoolGameLayer();

    // Builds the screen; the world scrolls at once and the first pair comes 0.1 s later.
    bool init() override;
    // Adds the contact rule; a game that has crashed keeps its world halted through a resume.
    void onEnter() override;
    void onExit() override;

    void start(float dt);
    // Halts the world: the landscape, the sticks and their updates; the ground strip scrolls on.
    void stop();
    // A new pair just beyond the right edge, its origin on the ground line.
    void generateStick();
    // True when there is no pair, or the last pair added is left of the figure's middle.
    bool shouldGenerateNextOne();
    // Stores the score and switches to the game-over screen 0.2 s later.
    void gameover();

    virtual JFJumper* getJumper() const { return m_jumper; }
    virtual JFPowerNode* getPowerNode() const { return m_powerNode; }
    virtual ScoreNode* getScoreNode() const { return m_scoreNode; }

    engine::ParallaxNode* getWorld() const { return m_world; }
    engine::ParallaxNode* getGroundStrip() const { return m_groundStrip; }
    engine::Node* getStickContainer() const { return m_stickContainer; }
    bool isOver() const { return m_over; }

private:
    static JumpingFoolGameLayer* instance;

    bool onContactBegin(engine::PhysicsContact& contact);

    // Descendants of this layer; the tree owns them. The score node is the base's m_scoreNode.
    engine::ParallaxNode* m_world = nullptr;
    JFJumper* m_jumper = nullptr;
    JFPowerNode* m_powerNode = nullptr;
    bool m_over = false;
    engine::Node* m_stickContainer = nullptr;
    engine::ParallaxNode* m_groundStrip = nullptr;
};
