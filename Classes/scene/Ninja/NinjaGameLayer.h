// The Ninja game: the figure of rank 3 runs over scrolling platforms, kicks every weaker enemy for a point
// and must jump over every stronger one; a tap jumps, up to three times between two landings.
#pragma once

#include "scene/GameLayerBase.h"
#include "engine/EventListener.h"

class GLLandscapeView;
class NIRole;
class NIStickGroup;
class ScoreNode;

class NinjaGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(NinjaGameLayer)
    ~NinjaGameLayer() override;

    // The live layer, or null.
    static NinjaGameLayer* shareNinjaGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    virtual NIStickGroup* getStickGroup() const { return m_stickGroup; }
    virtual NIRole* getRole() const { return m_role; }
    virtual ScoreNode* getScoreNode() const { return m_gameScoreNode; }
    GLLandscapeView* getLandscapeView() const { return m_landscapeView; }
    bool getStarted() const { return m_started; }

    // Stops the platforms and the landscape.
    void stopsticks();
    // Freezes the field, stores the score and, after the delay, goes to the game-over screen; once.
    void gameover(float delay);

private:
    static NinjaGameLayer* instance;

    void freezeField();

    // Descendants of this layer; the tree owns them.
    NIStickGroup* m_stickGroup = nullptr;
    NIRole* m_role = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    GLLandscapeView* m_landscapeView = nullptr;
    bool m_started = false;
    bool m_over = false;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
};
