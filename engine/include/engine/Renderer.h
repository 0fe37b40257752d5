// Draws the running tree through SDL_Renderer: accelerated into a window, or in software on a surface.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/Math.h"

namespace engine {

class Node;
class Texture2D;

// One corner of a triangle: a position in the design space, a colour (straight alpha) and a
// normalised texture coordinate (ignored without a texture).
struct RenderVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Four corners of a textured quad in a node's space, with normalised texture coordinates.
struct TexturedQuad {
    Vec2 position[4];  // bottom-left, bottom-right, top-left, top-right
    Vec2 texCoord[4];
};

class Renderer : public SceneRenderer {
public:
    ~Renderer() override;

    // Software rendering on an RGBA surface of the given pixel size; needs no video driver.
    static std::shared_ptr<Renderer> createSoftware(int width, int height);
    // Accelerated rendering into a window opened by the engine's window (its native SDL_Window*).
    static std::shared_ptr<Renderer> createForWindow(void* nativeWindow);

    // Clears, visits the scene (z order, visibility, opacity and colour) and presents.
    void render(Scene* scene) override;
    // Saves the last rendered frame as PNG or JPEG (by the file's extension).
    // `opaque`: every pixel saved fully opaque, as the screen shows it (a screenshot); otherwise the alpha
    // drawn is kept (a picture drawn on transparent black).
    bool saveFrame(const std::string& path, bool opaque = false) const;
    // Pixel size of the target.
    int width() const;
    int height() const;
    // One pixel of the last frame (origin at the top-left); transparent black outside.
    Color4B readPixel(int x, int y) const;
    // The software screen composites the quads it can directly (on by default); off, every quad goes
    // through SDL's general paths, which draw the same pixels within rounding.
    void setFastPathsEnabled(bool enabled);
    // Of the last rendered frame: quads (or whole triangle lists) skipped as wholly outside the clip, and
    // quads composited directly.
    struct FastPathCounts {
        int culled = 0;
        int direct = 0;
    };
    FastPathCounts fastPathCounts() const;

    // --- for nodes: drawing in the design space of the current target ---
    void drawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       Texture2D* texture);
    // A quad given in a node's space, drawn with that node's world transform and one colour.
    void drawQuad(const TexturedQuad& quad, const AffineTransform& transform, Texture2D* texture,
                  const Color4B& color);
    // Draws a subtree with the given parent transform.
    void visit(Node* node, const AffineTransform& parentTransform);
    // What `content` draws shows only inside the rectangle (design space), within the current clip.
    void pushClipRect(const Rect& rect);
    void popClipRect();
    // What `content` draws shows only outside the rectangle (design space), within the current clip.
    void drawOutsideRect(const Rect& rect, const std::function<void()>& content);
    // What `content` draws shows only where `stencil` draws (or only where it does not, inverted). With an
    // alpha threshold below 1, only stencil pixels whose alpha is above it count; the stencil's colours never
    // matter, so a stencil drawn with alpha 0 still counts.
    void drawMasked(const std::function<void()>& content, const std::function<void()>& stencil,
                    float alphaThreshold, bool inverted);
    // True while a stencil is drawn: invisible shapes count then, so nodes must not skip them.
    bool isDrawingStencil() const;

    // --- for render textures ---
    // Design units become pixels one to one (y up), instead of following the view.
    void setOffscreenMapping();
    void clear(const Color4B& color);
    // Finishes the queued drawing; the target surface (an SDL_Surface*, software only) is then current.
    void* flush();
    // The renderer that Node::visit() draws into (a render texture between begin and end), or null.
    static Renderer* activeOffscreenTarget();
    static void pushOffscreenTarget(Renderer* renderer);
    static void popOffscreenTarget();

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    Renderer();
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
