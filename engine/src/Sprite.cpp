// Sprites.
#include "engine/Sprite.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

// Builds sprites from files, textures or sprite frames, and turns the chosen texture rectangle
// into a quad ready to draw. Textures and frames both lead to the three-argument setTextureRect,
// which stores the rectangle, sets the content size and has updateQuad recompute the corners.
// updateQuad reads the texture and the frame offset as well, so those must be set before that
// call. Drawing then only passes the stored quad on, tinted with the displayed colour and opacity.
Sprite* Sprite::create() { return createRef<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(filename)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    Sprite* sprite = createWithTexture(texture, rect);
    // initWithTexture named the frame after the texture's path; the name the caller asked for
    // replaces it.
    if (sprite && sprite->m_spriteFrame) sprite->m_spriteFrame->setName(filename);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect, rotated)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    sprite->init();
    // The result is not checked: when neither a frame nor a picture is found, the caller still
    // gets a sprite, one without a texture that draws nothing.
    sprite->setSpriteFrame(name);
    sprite->autorelease();
    return sprite;
}

Sprite::Sprite() { m_anchorPoint = Vec2(0.5f, 0.5f); }

bool Sprite::init() {
    updateQuad();
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
    m_spriteFrame->setName(filename);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        ENGINE_CHECK(texture, "sprite without a texture");
        return false;
    }
    m_texture = texture;
    // An offset left from an earlier trimmed frame would shift the new picture in updateQuad.
    m_frameOffset = Vec2::ZERO;
    Size shown = rect.size;
    m_spriteFrame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, shown);
    m_spriteFrame->setName(texture->getPath());
    setTextureRect(rect, rotated, shown);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENGINE_CHECK(frame, "sprite from a null frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::getInstance()->addImage(filename));
    if (m_spriteFrame) m_spriteFrame->setName(filename);
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        ENGINE_CHECK(texture, "setTexture with a null texture");
        return;
    }
    initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

void Sprite::setTextureRect(const Rect& rect) {
    // Cleared before the call below, because updateQuad already uses the offset there.
    m_frameOffset = Vec2::ZERO;
    setTextureRect(rect, false, rect.size);
    if (m_texture) {
        // Copied before the frame is replaced, since the assignment below may release the frame
        // that holds the name.
        std::string name = m_spriteFrame ? m_spriteFrame->getName() : m_texture->getPath();
        m_spriteFrame = SpriteFrame::createWithTexture(m_texture.get(), rect);
        m_spriteFrame->setName(name);
    }
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENGINE_CHECK(frame, "setSpriteFrame with a null frame");
        return;
    }
    // Holds a reference for the whole call, so the frame outlives the replacement of m_spriteFrame
    // while its fields are still being read.
    RefPtr<SpriteFrame> keep(frame);
    m_spriteFrame = frame;
    m_texture = frame->getTexture();
    m_frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        setSpriteFrame(frame);
        return;
    }
    // Not in the cache: the picture of that name, or its placeholder; the cache stays without it.
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    frame->setName(name);
    setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture and rectangle only: two frames that differ just in name, offset or original
    // size count as the same.
    return frame && m_texture.get() == frame->getTexture() && m_rect == frame->getRect();
}

void Sprite::setFlippedX(bool flipped) {
    if (m_flippedX == flipped) return;
    m_flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (m_flippedY == flipped) return;
    m_flippedY = flipped;
    updateQuad();
}

void Sprite::updateQuad() {
    // Reset first, so that the early returns below leave a default quad instead of corners from
    // the previous texture.
    m_quad = TexturedQuad{};
    if (!m_texture) return;
    float tw = static_cast<float>(m_texture->getPixelsWide());
    float th = static_cast<float>(m_texture->getPixelsHigh());
    // Guards the divisions by the texture size further down.
    if (tw <= 0 || th <= 0) return;
    float w = m_rect.size.width, h = m_rect.size.height;
    // Centres the trimmed picture in the untrimmed size, then applies the offset. With a content
    // width of 100, a rectangle 60 wide and an offset of 5, x0 is 20 + 5 = 25.
    float x0 = (m_contentSize.width - w) / 2 + m_frameOffset.x;
    float y0 = (m_contentSize.height - h) / 2 + m_frameOffset.y;
    // Mirrors the position inside the content, so the trimmed margins change sides: in the example
    // above x0 becomes 100 - 25 - 60 = 15, which was the right margin before.
    if (m_flippedX) x0 = m_contentSize.width - x0 - w;
    if (m_flippedY) y0 = m_contentSize.height - y0 - h;
    // Corner order is lower left, lower right, upper left, upper right; the texture coordinates
    // below must follow the same order.
    m_quad.position[0] = Vec2(x0, y0);
    m_quad.position[1] = Vec2(x0 + w, y0);
    m_quad.position[2] = Vec2(x0, y0 + h);
    m_quad.position[3] = Vec2(x0 + w, y0 + h);

    float left = m_rect.origin.x / tw, top = m_rect.origin.y / th;
    Vec2* uv = m_quad.texCoord;
    // The rectangle keeps the upright width and height even when rotated, so in the texture it
    // spans h across and w down: a 40x20 picture covers 20x40 pixels there.
    if (m_rectRotated) {
        // Stored turned a quarter clockwise: the picture's up points right in the texture.
        float right = (m_rect.origin.x + h) / tw, bottom = (m_rect.origin.y + w) / th;
        uv[0] = Vec2(left, top);
        uv[1] = Vec2(left, bottom);
        uv[2] = Vec2(right, top);
        uv[3] = Vec2(right, bottom);
    } else {
        float right = (m_rect.origin.x + w) / tw, bottom = (m_rect.origin.y + h) / th;
        uv[0] = Vec2(left, bottom);
        uv[1] = Vec2(right, bottom);
        uv[2] = Vec2(left, top);
        uv[3] = Vec2(right, top);
    }
    // The positions have only moved the quad; swapping the coordinates of its left and right
    // corners is what mirrors the picture itself.
    if (m_flippedX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (m_flippedY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_texture) return;
    renderer.drawQuad(m_quad, transform, m_texture.get(), Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
