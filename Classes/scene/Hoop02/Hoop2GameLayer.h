// The hoops 2 game: the figure jumps on the spot while hoops stream past; a jump through a ring scores and
// wins back time, touching the rim or the rope ends the game, as does an empty time bar.
#pragma once

#include "scene/GameLayerBase.h"

class HORoleSprite;
class HOPowerNode;
class HORopeCircleGroup;
class HORopeCircleNode;
class RZTimeProgress;
class GLLandscapeView;

class Hoop2GameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(Hoop2GameLayer)
    ~Hoop2GameLayer() override;

    // The live layer, or null.
    static Hoop2GameLayer* shareHoop2GameLayer();

    bool init() override;

    virtual HORoleSprite* getRoleSprite() const { return m_roleSprite; }
    virtual HOPowerNode* getPowerNode() const { return m_powerNode; }
    virtual HORopeCircleGroup* getRopeCircleGroup() const { return m_ropeCircleGroup; }
    virtual engine::Node* getRopeCicleParent01() const { return m_ropeCircleParent01; }
    virtual engine::Node* getRopeCicleParent02() const { return m_ropeCircleParent02; }
    virtual bool getRunning() const { return m_running; }
    virtual RZTimeProgress* getTimeProgress() const { return m_timeProgress; }
    virtual bool getStopGame() const { return m_stopGame; }

    // Starts the world, the hoop checks and the time bar; only the first call acts.
    void startGame();
    void stopGame();
    void passHoop();
    // Moves the hoop's right half in front of the figure (true) or back into the hoop (false).
    void changeParent(HORopeCircleNode* hoop, bool front);

    GLLandscapeView* getLandscape() const { return m_landscape; }

private:
    void timeOver();

    static Hoop2GameLayer* instance;

    // Descendants of this layer; the tree owns them.
    HORoleSprite* m_roleSprite = nullptr;
    HOPowerNode* m_powerNode = nullptr;
    HORopeCircleGroup* m_ropeCircleGroup = nullptr;
    engine::Node* m_ropeCircleParent01 = nullptr;
    engine::Node* m_ropeCircleParent02 = nullptr;
    bool m_running = false;
    RZTimeProgress* m_timeProgress = nullptr;
    GLLandscapeView* m_landscape = nullptr;
    bool m_stopGame = false;
};
