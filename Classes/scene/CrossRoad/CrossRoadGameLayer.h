// The road-crossing game: a stick figure walks up across an endless series of roads with traffic, running
// while a finger is down; walkers it touches join it as followers and raise the score's multiplier, a car
// that hits it ends the game.
#pragma once

#include <array>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "scene/GameLayerBase.h"

class CR2RoadGroup;
class CR2RoleSprite;

class CrossRoadGameLayer : public GameLayerBase {
public:
    static constexpr int kBrotherSlots = 3;
    enum RunMode : int {
        RUN_FAST = 0,
        RUN_SLOW = 1,
    };

    // The live game layer, for the game's parts.
    static CrossRoadGameLayer* instance;
    static CrossRoadGameLayer* shareCrossRoadGameLayer() { return instance; }

    ENGINE_CREATE_FUNC(CrossRoadGameLayer)
    ~CrossRoadGameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual CR2RoadGroup* getRoadGroup() const { return m_roadGroup; }
    virtual CR2RoleSprite* getRoleSprite() const { return m_roleSprite; }
    // Null when the slot is empty.
    CR2RoleSprite* getBrotherRoleSprite(int i) const;

    void startGame();
    void runFast();
    void runSlow();
    // A walker joined; with three followers already it is used up and only the multiplier shows again.
    void addBrother();
    void removeBrother(CR2RoleSprite* brother);
    void updateAndShowScoreRatio();
    // A car hit the player: no more touches, the roads and the footsteps stop.
    void stopGame();
    void startRunSteSound();
    void startWalkStepSound();
    void stopStepSound();
    void updateStepSound(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int getRunMode() const { return m_runMode; }
    // 1 + the number of followers: the score's multiplier.
    int getFigureCount() const { return m_figureCount; }
    bool isStopped() const { return m_stopped; }

private:
    // The figures' walk, the roads' speed and the score's rate of the mode.
    void applyRunMode(RunMode mode);

    // Descendants of this layer (the followers until they are knocked away); the tree owns them.
    CR2RoadGroup* m_roadGroup = nullptr;
    CR2RoleSprite* m_roleSprite = nullptr;
    int m_runMode = RUN_FAST;
    std::array<CR2RoleSprite*, kBrotherSlots> m_brothers{};
    int m_figureCount = 0;
    // Registered while the layer runs and the game is not over; the dispatcher owns it.
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    bool m_stopped = false;
};
