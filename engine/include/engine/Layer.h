// Layers: full-window nodes that games and screens derive from, and the coloured layer.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    Layer();
    bool init() override;
};

// A layer filled with one colour (its opacity is the colour's alpha and is animatable).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform) override;
};

}  // namespace engine
