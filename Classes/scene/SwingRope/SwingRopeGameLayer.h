// The swing rope game: a tap lets the figure go from its swinging rope; catching the next rope's end
// scores a point and scrolls the ropes by half a screen, a miss ends the game.
#pragma once

#include "scene/GameLayerBase.h"

class SRJumper;
class SRRopeLine;
class ScoreNode;

class SwingRopeGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(SwingRopeGameLayer)
    ~SwingRopeGameLayer() override;

    // The live layer, or null.
    static SwingRopeGameLayer* shareSwingRopeGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    virtual SRRopeLine* getRopeLine() const { return m_ropeLine; }
    virtual SRJumper* getJumper() const { return m_jumper; }
    virtual ScoreNode* getScoreNode() const { return m_gameScoreNode; }
    virtual bool getTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }

    // Stores the score as the result and switches to the game-over screen.
    void gameover();

private:
    static SwingRopeGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    SRRopeLine* m_ropeLine = nullptr;
    SRJumper* m_jumper = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    bool m_touchEnabled = false;
};
