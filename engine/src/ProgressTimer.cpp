// Progress timers.
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Shows part of a sprite's picture in proportion to a percentage, either as a bar or as a pie
// sweeping round a midpoint. The setters clamp their input, percentages to 0 to 100 and points to
// the unit square. draw builds the shape in unit coordinates of the sprite's quad, pointAt turns
// each point into a position with its texture coordinate, and the transformed triangles go to the
// renderer with the sprite's texture.
Vec2 clamp01(const Vec2& v) { return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    m_anchorPoint = Vec2(0.5f, 0.5f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // A null sprite is accepted: the content size becomes zero and draw returns early.
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = clamp01(rate); }

// Interpolates between the quad's corners, taken in the order bottom left, bottom right, top left,
// top right. Position and texture coordinate use the same weights, so a partial shape cuts the
// picture instead of squeezing it. The sprite must not be null, which draw checks first.
RenderVertex ProgressTimer::pointAt(const Vec2& n, const Color4B& color) const {
    const TexturedQuad& q = m_sprite->getQuad();
    auto mix = [&](const Vec2* corner) {
        Vec2 bottom = corner[0] + (corner[1] - corner[0]) * n.x;
        Vec2 top = corner[2] + (corner[3] - corner[2]) * n.x;
        return bottom + (top - bottom) * n.y;
    };
    return RenderVertex{mix(q.position), color, mix(q.texCoord)};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0) return;
    // The sprite's own colour and opacity, times this node's.
    const Color3B& own = m_sprite->getDisplayedColor();
    const Color3B& mine = getDisplayedColor();
    // Dividing by 255 treats 255 as one: 255 leaves the other factor unchanged, and 128 times 128
    // gives 64.
    Color4B color(static_cast<uint8_t>(own.r * mine.r / 255), static_cast<uint8_t>(own.g * mine.g / 255),
                  static_cast<uint8_t>(own.b * mine.b / 255),
                  static_cast<uint8_t>(m_sprite->getDisplayedOpacity() * getDisplayedOpacity() / 255));
    float alpha = m_percentage / 100.0f;
    std::vector<RenderVertex> v;
    std::vector<int> indices;
    if (m_type == Type::BAR) {
        Vec2 mid = m_reverse ? Vec2(1 - m_midpoint.x, 1 - m_midpoint.y) : m_midpoint;
        const Vec2& rate = m_barChangeRate;
        // A rate of 0 keeps an axis at full length and a rate of 1 makes it follow the percentage:
        // rate (1, 0) at 25 percent shows 0.25 by 1.
        Vec2 shown(1 - rate.x + rate.x * alpha, 1 - rate.y + rate.y * alpha);
        // The midpoint divides the hidden part between the two sides. With mid.x at 0.5 and 0.25
        // shown, the bar runs from 0.375 to 0.625; with mid.x at 0 it grows from the left edge.
        Vec2 lo(mid.x * (1 - shown.x), mid.y * (1 - shown.y));
        Vec2 hi = lo + shown;
        v = {pointAt(lo, color), pointAt(Vec2(hi.x, lo.y), color), pointAt(Vec2(lo.x, hi.y), color),
             pointAt(hi, color)};
        indices = {0, 1, 2, 2, 1, 3};
    } else {
        // The outline from twelve o'clock round to the sweep's end, as a fan around the midpoint.
        const Vec2 c = m_midpoint;
        float sweep = alpha * 2 * kPi;
        float dir = m_reverse ? -1.0f : 1.0f;
        auto boundary = [&](float angle) {
            // Clockwise from up: (sin, cos); the ray from the midpoint to the edge of the unit square.
            Vec2 d(dir * std::sin(angle), std::cos(angle));
            // Each test below gives the distance to one side of the square, and the nearest wins.
            // The small thresholds avoid dividing by almost zero when the ray runs parallel to a
            // side. From (0.5, 0.5) straight up, t is 0.5 and the point is (0.5, 1).
            float t = 1e9f;
            if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
            if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
            if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
            if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
            return clamp01(c + d * t);
        };
        std::vector<Vec2> outline{boundary(0)};
        // Corners passed on the way, found from their angles in the sweep's sense.
        const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
        std::vector<std::pair<float, Vec2>> passed;
        for (const Vec2& corner : corners) {
            Vec2 d = corner - c;
            // Measured as in boundary: zero is up and angles grow in the sweep's sense. From a
            // central midpoint the corners lie at 45, 135, 225 and 315 degrees, so a clockwise
            // sweep of 50 percent passes (1, 1) and (1, 0).
            float a = std::atan2(dir * d.x, d.y);
            if (a < 0) a += 2 * kPi;
            if (a > 0 && a < sweep) passed.emplace_back(a, corner);
        }
        // A reversed sweep meets the corners in the opposite order to the array, and an unsorted
        // outline would make the fan's triangles overlap.
        std::sort(passed.begin(), passed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        for (const auto& [a, corner] : passed) outline.push_back(corner);
        outline.push_back(boundary(sweep));
        v.push_back(pointAt(c, color));
        for (const Vec2& p : outline) v.push_back(pointAt(p, color));
        // Vertex 0 is the midpoint. The 50 percent case has five vertices (midpoint, start, two
        // corners, end) and so three triangles.
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    }
    for (RenderVertex& vertex : v) vertex.position = transform.apply(vertex.position);
    renderer.drawTriangles(v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()),
                           m_sprite->getTexture());
}

}  // namespace engine
