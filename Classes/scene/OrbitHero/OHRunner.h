// The orbit hero's figure: it stands at the top of its orbit until the game starts, then spirals clockwise
// towards the centre, a lap in 2 s and 100 units lower each lap; a tap pushes it 100 units outwards.
#pragma once

#include "engine/Ref.h"
#include "scene/OrbitHero/OHCircleBy.h"
#include "scene/Global/GLRoleSprite.h"

class OHRunner : public GLRoleSprite {
public:
    using GLRoleSprite::init;

    ENGINE_CREATE_FUNC(OHRunner)

    bool init() override;

    void startRun();
    // A tap: outwards while the current lap started below the limit, refused with a sound otherwise.
    void addRadius();
    bool canAddRadius() const;
    // The spiral reached the centre: the figure is swallowed and the game ends.
    void goend();
    // The figure hit a bad item: it falls where it is and the game ends.
    void dropDown();

    float getOrbitRadius() const { return m_radius; }
    // Null before the game starts.
    OHCircleBy* getSpiral() const { return m_spiral.get(); }

private:
    float m_radius = 0;
    // Kept beside the action list that runs it, so a tap reaches the running lap.
    engine::RefPtr<OHCircleBy> m_spiral;
};
