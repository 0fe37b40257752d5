// The overlay that shows a game's rule until the player's first touch; it removes itself when the game
// posts "EVENT_RMEOVEGUIDE".
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class GuideNode : public engine::Node {
public:
    // True while a guide is up: the game treats a touch then as its first touch.
    static bool s_showing;

    ENGINE_CREATE_FUNC(GuideNode)
    GuideNode();
    ~GuideNode() override;
    bool init() override { return true; }

    void eventRemoveGuide(engine::Ref* object);
    // Wrapped at the window width less 100, centred on the position.
    void addText(const std::string& text, const engine::Vec2& position, float size, const engine::Color3B& colour);
    engine::Sprite* addSprite(const std::string& imageFile, const engine::Vec2& position);
    void addNode(engine::Node* node, const engine::Vec2& position);
};
