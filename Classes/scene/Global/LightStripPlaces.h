// The light strips of the landscape's bottom tiles: five strips per tile, scattered over sixteen design
// places; each tile class keeps its own shuffled copy of the places.
#pragma once

#include <array>
#include <vector>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/Global/DesignPoint.h"

using LightStrips = std::array<engine::Sprite*, 5>;

inline std::vector<engine::Vec2> lightStripPlaces() {
    return {{193, 471}, {805, 523}, {845, 400}, {285, 254}, {440, 329}, {845, 183}, {156, 110}, {787, 74},
            {895, 286}, {133, 407}, {126, 200}, {73, 557},  {852, 448}, {113, 29},  {551, 153}, {946, 104}};
}

// A window-sized tile with its five strips (children of the tile).
inline void addLightStrips(engine::Node* tile, LightStrips& strips) {
    tile->setContentSize(engine::Director::getInstance()->getVisibleSize());
    for (auto& strip : strips) {
        strip = engine::Sprite::createWithSpriteFrameName("gl_lightline.png");
        tile->addChild(strip);
    }
}

// Shuffles the places and puts strip i on place i, its height scaled by `heightScale`.
inline void scatterLightStrips(LightStrips& strips, std::vector<engine::Vec2>& places, float heightScale) {
    engine::random::shuffle(places.begin(), places.end());
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (!strips[i]) continue;
        const engine::Vec2 place = designPointInWindow(places[i], window);
        strips[i]->setPosition(place.x, heightScale * place.y);
    }
}
