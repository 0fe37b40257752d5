// Motion streaks.
#include "engine/MotionStreak.h"

#include <vector>

#include "engine/Renderer.h"

namespace engine {

// Draws a fading ribbon along the path the node has travelled. update() ages the stored points,
// drops expired ones from the front and appends the current position at the back, so the deque
// runs from oldest to newest. visit() turns the points into a textured triangle strip that is
// m_stroke wide. At least two points are needed before anything is drawn.
MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return create(fade, minSegment, stroke, color, TextureCache::getInstance()->addImage(textureFile));
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (streak->initWithFade(fade, minSegment, stroke, color, texture)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return nullptr;
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture) {
    // visit() divides by the fade time, so zero and negative values are replaced with a small
    // positive one.
    m_fade = fade > 0 ? fade : 0.01f;
    m_minSegment = minSegment;
    m_stroke = stroke;
    m_texture = texture;
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::reset() { m_points.clear(); }

void MotionStreak::update(float dt) {
    for (Point& p : m_points) p.age += dt;
    while (!m_points.empty() && m_points.front().age >= m_fade) m_points.pop_front();
    // A new point is added once the node is at least m_minSegment from the last one: with 3, a
    // move of 2 adds nothing and a further 1 in the same direction does. An empty list gets a
    // starting point at once.
    if (m_points.empty() || m_points.back().position.distance(m_position) >= m_minSegment) {
        m_points.push_back({m_position, 0});
    }
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!m_visible || m_points.size() < 2) return;
    std::vector<RenderVertex> v;
    std::vector<int> indices;
    const Color3B& c = getDisplayedColor();
    float half = m_stroke / 2;
    std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& p = m_points[i].position;
        // The direction runs from the previous point to the next one, which smooths corners; the
        // two ends use themselves in place of the missing neighbour.
        Vec2 along = (i + 1 < n ? m_points[i + 1].position : p) - (i > 0 ? m_points[i - 1].position : p);
        Vec2 dir = along.getNormalized();
        // The direction turned by 90 degrees and scaled to half the width: for dir (1, 0) and half
        // 5 it is (0, 5), giving one edge above and one below the path.
        Vec2 normal(-dir.y * half, dir.x * half);
        // Opacity falls linearly with age, so a point halfway through the fade time has half the
        // displayed opacity.
        auto alpha = static_cast<uint8_t>(getDisplayedOpacity() * std::max(0.0f, 1 - m_points[i].age / m_fade));
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        Color4B color(c, alpha);
        // The points are recorded node positions, already in the parent's space, so the parent's
        // transform is applied and not the node's own.
        v.push_back({parentTransform.apply(p + normal), color, Vec2(u, 0)});
        v.push_back({parentTransform.apply(p - normal), color, Vec2(u, 1)});
        if (i > 0) {
            // Joins the vertex pair of the previous point to that of this one: for i = 1, b is 0
            // and the triangles are 0, 1, 2 and 2, 1, 3.
            int b = static_cast<int>(2 * (i - 1));
            indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
    }
    renderer.drawTriangles(v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()),
                           m_texture.get());
}

}  // namespace engine
