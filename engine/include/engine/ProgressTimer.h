// Shows part of a sprite: a bar growing from its midpoint along its change rate, or a radial sweep
// clockwise from twelve o'clock around the midpoint; the percentage runs from 0 to 100.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Normalised in the sprite: where the bar starts, or the centre of the sweep.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // For bars: (1, 0) grows in x only, (0, 1) in y only.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Radial: the sweep turns anticlockwise. Bar: it grows from the other side of the midpoint.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // Position and texture coordinate of a normalised point of the sprite's quad.
    RenderVertex pointAt(const Vec2& normalised, const Color4B& color) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverse = false;
};

}  // namespace engine
