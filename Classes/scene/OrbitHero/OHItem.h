// An item of the orbit hero game: it fades in at the top of the outer rim and spirals clockwise to the
// centre in five laps at a random speed; a good one scores when the figure touches it, a bad one ends the game.
#pragma once

#include "engine/Ref.h"
#include "scene/OrbitHero/OHCircleBy.h"
#include "scene/Global/GLSPrite.h"

class OHItem : public GLSPrite {
public:
    enum Type : int {
        TYPE_GOOD = 0,
        TYPE_BAD = 1,
    };

    using GLSPrite::init;

    static OHItem* create(Type type);

    virtual bool init(Type type);
    virtual Type getType() const { return m_type; }

    // Draws the speed of its laps.
    void startRun();
    // The spiral reached the centre: the item shrinks into it and goes, at no cost.
    void goend();

    float getOrbitRadius() const { return m_radius; }
    // Null before the item starts.
    OHCircleBy* getSpiral() const { return m_spiral.get(); }

private:
    float m_radius = 0;
    Type m_type = TYPE_GOOD;
    // Kept beside the action list that runs it.
    engine::RefPtr<OHCircleBy> m_spiral;
};
