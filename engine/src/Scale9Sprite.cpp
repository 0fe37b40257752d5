// Nine-slice sprites.
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/Renderer.h"

namespace engine {

// Draws a sprite frame stretched to the node's content size while its corners keep their size. The
// factories all need a frame, taken from a file, from the frame cache or from the caller, except
// the plain one, which makes a sprite that draws nothing until setSpriteFrame is called. At draw
// time the cap insets cut the picture and the node into three rows and columns, texCoordAt finds
// the texture position of each cut, and all nine slices go to the renderer in one call.
Scale9Sprite* Scale9Sprite::create() { return createRef<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename) { return create(filename, Rect::ZERO); }

// Wraps the entire image in a frame named after the file. Returns null when the image cannot be
// loaded.
Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    frame->setName(filename);
    return createWithSpriteFrame(frame, capInsets);
}

// The sprite is handed to the autorelease pool, so a caller who wants to keep it must retain it. A
// null frame gives a null sprite.
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    if (sprite->initWithSpriteFrame(frame, capInsets)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return createWithSpriteFrame(frame, capInsets);
    }
    // A name the frame cache does not know is tried as an image file.
    return create(name, capInsets);
}

Scale9Sprite::Scale9Sprite() { m_anchorPoint = Vec2(0.5f, 0.5f); }

bool Scale9Sprite::init() { return true; }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    m_capInsets = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_frame = frame;
    // Changing the frame resets the node to the picture's own size, so a custom size has to be set
    // afterwards. A null frame is ignored and the old one stays.
    setContentSize(frame->getRect().size);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }

Size Scale9Sprite::getOriginalSize() const { return m_frame ? m_frame->getRect().size : Size::ZERO; }

// Needs a frame with a texture, which draw checks first. For a turned frame at (100, 50) with an
// upright size of 30x20, the picture's top left maps to texel (120, 50) and its top right to (120,
// 80).
Vec2 Scale9Sprite::texCoordAt(float x, float yFromTop) const {
    Texture2D* t = m_frame->getTexture();
    float tw = static_cast<float>(t->getPixelsWide()), th = static_cast<float>(t->getPixelsHigh());
    const Rect& r = m_frame->getRect();
    if (!m_frame->isRotated()) return Vec2((r.origin.x + x) / tw, (r.origin.y + yFromTop) / th);
    // Stored turned a quarter clockwise: the picture's top edge runs down the region's right side.
    return Vec2((r.origin.x + r.size.height - yFromTop) / tw, (r.origin.y + x) / th);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_frame || !m_frame->getTexture()) return;
    Size image = m_frame->getRect().size;
    Rect insets = m_capInsets;
    // Empty insets, the default of the factories, mean equal thirds: a 90x60 picture is cut at 30
    // and 60 across and at 20 and 40 down.
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets = Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
    }
    // Source cuts across the picture (x from the left, y from the top) and target cuts across the node.
    float sx[4] = {0, insets.getMinX(), insets.getMaxX(), image.width};
    float sy[4] = {0, insets.getMinY(), insets.getMaxY(), image.height};
    float w = m_contentSize.width, h = m_contentSize.height;
    float left = sx[1], right = image.width - sx[2], top = sy[1], bottom = image.height - sy[2];
    // Caps larger than the target shrink together.
    float kx = left + right > w && left + right > 0 ? w / (left + right) : 1.0f;
    // With caps of 20 and 20 in a target 30 tall, the factor is 0.75: each cap becomes 15 and the
    // middle row collapses to nothing. Without it the caps would overlap.
    float ky = top + bottom > h && top + bottom > 0 ? h / (top + bottom) : 1.0f;
    float tx[4] = {0, left * kx, w - right * kx, w};
    float ty[4] = {h, h - top * ky, bottom * ky, 0};  // node y for the source rows, top first
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // Sixteen corners, nine quads: fixed sizes, so drawing allocates nothing.
    std::array<RenderVertex, 16> v;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Flipping mirrors only the positions; the texture coordinates stay with their
            // corners, so the picture turns over and each cap keeps its own size.
            float x = m_flippedX ? w - tx[col] : tx[col];
            float y = m_flippedY ? h - ty[row] : ty[row];
            v[static_cast<std::size_t>(row * 4 + col)] = {transform.apply(Vec2(x, y)), color,
                                                          texCoordAt(sx[col], sy[row])};
        }
    }
    static const std::array<int, 54> indices = [] {
        std::array<int, 54> out{};
        std::size_t n = 0;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                int a = row * 4 + col;
                // Corners are numbered row * 4 + col, so the first slice is 0, 1, 4, 4, 1, 5. This
                // is the quad pattern drawTriangles looks for, which lets it cull or composite
                // each slice separately.
                for (int i : {a, a + 1, a + 4, a + 4, a + 1, a + 5}) out[n++] = i;
            }
        }
        return out;
    }();
    renderer.drawTriangles(v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()),
                           m_frame->getTexture());
}

}  // namespace engine
