// One board of the double car game: a small two-lane ring with the player's runner going clockwise and an
// enemy going the other way, its crash check and its pass scoring.
#pragma once

#include "engine/Layer.h"
#include "engine/Math.h"
#include "scene/CrashCar/CarInfo.h"

class CCCarSprite;

class DCGameBase : public engine::Layer {
public:
    struct PosInfo {
        engine::Vec2 position;
        float rotation = 0;
    };

    static constexpr int kEnemyTag = 10;

    static DCGameBase* create(int index);
    virtual bool init(int index);

    void initCars();
    // On the outer lane at that angle (radians, counter-clockwise from +x), facing along the direction of travel.
    PosInfo getTrackPositionWithAngle(float angle, bool isEnemy) const;
    void startRun();
    void startRunForPlayerCar();
    void startRunForEnemyCars();
    void touch();
    void stopRun(DCGameBase* crashedBoard);
    void checkCollision(float dt);
    // Shrinks a hit box to 0.8 of its size, keeping its lower-left corner.
    engine::Rect adjustRect(const engine::Rect& rect) const;

    // The track numbers of a board on the current screen.
    static CarInfo trackInfo();
    // Board lengths per unit of the ring picture.
    static float scaleFactor();

    CCCarSprite* getPlayerCar() const { return m_playerCar; }
    CCCarSprite* getEnemyCar() const { return m_enemyCar; }
    int getIndex() const { return m_index; }

private:
    // Children of this board; the tree owns them.
    CCCarSprite* m_playerCar = nullptr;
    CCCarSprite* m_enemyCar = nullptr;
    int m_index = 0;
};
