// A fading ribbon behind a moving node: every frame that the streak's position has moved at least the
// minimum segment, a point is added; points fade out over `fade` seconds. Drawn in the parent's space.
#pragma once

#include <deque>
#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture);
    bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);

    // Forgets every point.
    void reset();
    std::size_t getPointCount() const { return m_points.size(); }
    Texture2D* getTexture() const { return m_texture.get(); }
    void setStroke(float stroke) { m_stroke = stroke; }
    float getStroke() const { return m_stroke; }

    void update(float dt) override;
    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    struct Point {
        Vec2 position;  // in the parent's space
        float age = 0;
    };
    std::deque<Point> m_points;
    RefPtr<Texture2D> m_texture;
    float m_fade = 1;
    float m_minSegment = 1;
    float m_stroke = 1;
};

}  // namespace engine
