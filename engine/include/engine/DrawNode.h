// Shapes drawn in a node's space: filled polygons with borders, segments with round ends, dots, lines,
// rectangles and cardinal splines. Colours are float RGBA; the node's opacity multiplies their alpha.
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    ENGINE_CREATE_FUNC(DrawNode)

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // One unit wide.
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon; the border is centred on its outline.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(vertices.data(), static_cast<int>(vertices.size()), fillColor, borderWidth, borderColor);
    }
    // Through the points, `segments` line pieces in all; tension 0 is a Catmull-Rom curve.
    void drawCardinalSpline(const std::vector<Vec2>& points, float tension, unsigned segments, const Color4F& color);
    void clear();

    // The filled area when the drawing is exactly one axis-aligned rectangle (borders do not count): the
    // clipping node clips such stencils exactly with a scissor rectangle.
    bool getSingleRect(Rect& rect) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);

    std::vector<RenderVertex> m_vertices;  // in the node's space, three per triangle
    std::vector<int> m_indices;
    std::vector<RenderVertex> m_scratch;
    int m_fillShapes = 0;
    bool m_anyVisible = false;  // some colour has an alpha above 0
    bool m_hasOtherShapes = false;
    Rect m_singleRect;
};

}  // namespace engine
