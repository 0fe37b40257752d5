// The crash car game: the player's runner laps a two-lane ring clockwise, three enemies lap it the other way
// in changing formations; a tap switches the player's lane, meeting an enemy ends the game and every enemy
// group passed scores a point. The game speeds up in a saw-tooth of levels.
#pragma once

#include <array>

#include "engine/Math.h"
#include "scene/GameLayerBase.h"

class CCCarSprite;
class ScoreNode;

class CrashCarGameLayer : public GameLayerBase {
public:
    struct PosInfo {
        engine::Vec2 position;
        float rotation = 0;
    };

    enum Formation : int {
        FORMATION_CONVOY = 0,
        FORMATION_PAIR_AND_SINGLE = 1,
        FORMATION_SPREAD = 2,
    };

    static constexpr int kEnemyCount = 3;
    static constexpr int kFirstEnemyTag = 10;

    ENGINE_CREATE_FUNC(CrashCarGameLayer)
    ~CrashCarGameLayer() override;

    // The live layer, or null.
    static CrashCarGameLayer* shareCrashCarGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void initData();
    void initCars();
    // On the outer lane at that angle (radians, counter-clockwise from +x), facing along the direction of travel.
    PosInfo getTrackPositionWithAngle(float angle, bool isEnemy) const;
    void startRun();
    void startRunForPlayerCar();
    void startRunForEnemyCars();
    // Sets the global time scale for the current level.
    void upgrade();
    void changeCarsLinkType();
    void checkCollision(float dt);
    void stop();
    void gameover();

    CCCarSprite* getPlayerCar() const { return m_playerCar; }
    CCCarSprite* getEnemyCar(int index) const { return m_enemyCars.at(static_cast<std::size_t>(index)); }
    int getLevel() const { return m_level; }
    int getFormationStage() const { return m_formationStage; }
    int getEntryCount() const { return m_entryCount; }
    int getFormation() const { return m_formation; }
    ScoreNode* getScoreNode() const { return m_gameScoreNode; }
    bool isGameOver() const { return m_gameOver; }

private:
    static CrashCarGameLayer* instance;

    void enemyEntered(CCCarSprite* car);
    void formationEntered();
    bool countsForScore(int enemy) const;

    // Children of this layer; the tree owns them.
    CCCarSprite* m_playerCar = nullptr;
    std::array<CCCarSprite*, kEnemyCount> m_enemyCars{};
    int m_level = 0;
    int m_formationStage = 0;
    int m_entryCount = 0;
    int m_formation = FORMATION_CONVOY;
    ScoreNode* m_gameScoreNode = nullptr;
    bool m_gameOver = false;
    bool m_started = false;
};
