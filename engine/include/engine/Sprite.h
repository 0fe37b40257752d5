// A textured quad: from a picture file, a texture, or a sprite frame (trimmed, rotated frames included).
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no texture, nothing drawn until it gets a frame.
    static Sprite* create();
    // Along the search paths; a missing picture gives its placeholder.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; an unknown name gives the placeholder of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Replaces the picture; the texture rectangle becomes the whole new picture (the scale stays).
    virtual void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // The part of the texture shown (pixels, origin at the picture's top-left); the content size follows.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    // Shows a frame; the content size becomes the frame's untrimmed original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // By its name in the cache; an unknown name shows the placeholder of that name.
    virtual void setSpriteFrame(const std::string& name);
    // The frame shown, with the name it has in the cache (or the picture's file name).
    SpriteFrame* getSpriteFrame() const { return m_spriteFrame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    // The quad as drawn, in the node's space (progress timers reuse it).
    const TexturedQuad& getQuad() const { return m_quad; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    void updateQuad();

    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_spriteFrame;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset;  // of the trimmed rectangle's centre from the untrimmed centre
    bool m_flippedX = false;
    bool m_flippedY = false;
    TexturedQuad m_quad;
};

}  // namespace engine
