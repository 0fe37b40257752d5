// A picture cut in nine by its cap insets and stretched to the content size: the corners keep their size,
// the edges stretch along one axis and the centre along both. Without insets the picture is cut in thirds.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Along the search paths; a missing picture gives its placeholder.
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    Scale9Sprite();
    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    // The centre part, in the picture's pixels from its top-left; Rect::ZERO cuts in thirds.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return m_contentSize; }
    // The picture's own size.
    Size getOriginalSize() const;
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The texture coordinate of a point of the frame, in pixels from its top-left (rotation included).
    Vec2 texCoordAt(float x, float yFromTop) const;

    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
