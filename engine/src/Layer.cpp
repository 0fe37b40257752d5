// Layers and scenes.
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

// Provides a window-sized container node and a variant that fills its rectangle with one colour.
// LayerColor's factories all lead to initWithColor, which splits the colour into node colour and
// opacity; draw then reads the displayed values, so later changes to either take effect without
// further setup.
Layer::Layer() {
    m_ignoreAnchorPointForPosition = true;
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createRef<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init sets the size to the window, so the requested size has to be applied after it.
    Layer::init();
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    float w = m_contentSize.width, h = m_contentSize.height;
    // An invisible layer is skipped, except while a stencil is drawn: there the shape counts, even
    // at opacity 0.
    if (w <= 0 || h <= 0 || (getDisplayedOpacity() == 0 && !renderer.isDrawingStencil())) return;
    // No texture is passed, so the texture coordinates stay empty.
    TexturedQuad quad{{Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)}, {}};
    renderer.drawQuad(quad, transform, nullptr, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
