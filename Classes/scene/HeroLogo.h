// One figure of the hero selection strip: a hero dancing its "show" animation.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

class HeroLogo : public engine::Node {
public:
    ENGINE_CREATE_FUNC(HeroLogo)
    bool init() override;

    // Dances hero id's "show" animation from its start.
    void changeHeroId(int id);
    int getHeroId() const { return m_heroId; }
    engine::Sprite* getFigure() const { return m_figure; }

private:
    // A child of this node.
    engine::Sprite* m_figure = nullptr;
    int m_heroId = 0;
};
