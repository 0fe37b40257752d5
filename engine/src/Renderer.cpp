// The SDL_Renderer back end: uploads textures on demand, maps the design space to pixels through the
// view, clips with scissor rectangles and masks through offscreen targets.
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "SdlSupport.h"
#include "SoftwareCompositor.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

namespace engine {

// Turns design-space triangles into pixels, either through SDL or, for the software screen, by
// writing straight into its surface. A frame starts in render, which rebuilds the mapping and the
// base clip, clears the output and visits the scene; nodes then call back into drawQuad and
// drawTriangles. drawTriangles maps vertices into a shared scratch array, culls against the
// current clip and picks SDL or the direct compositor. SDL may still hold queued commands, so it
// has to be flushed before anything reads or writes the surface directly. Clips form a stack of
// pixel rectangles, and each change to it is followed by applyClip so that SDL agrees.
struct Renderer::Impl {
    SDL_Window* window = nullptr;    // not owned
    SDL_Surface* surface = nullptr;  // owned: the software target
    SDL_Renderer* sdl = nullptr;     // owned
    int width = 0;
    int height = 0;
    bool offscreen = false;
    AffineTransform designToPixel;

    // The copy SDL holds of one texture, stored under the texture's id. The version tells whether
    // the pixels are stale, and the size tells whether they can be replaced in place.
    struct Upload {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        int w = 0, h = 0;
    };
    std::unordered_map<unsigned, Upload> uploads;
    std::vector<SDL_Rect> clips;  // pixel rectangles; the last is current
    // While set, vertices are drawn in opaque white, so the mask depends on shape and texture
    // alpha and not on vertex colours. With stencilUntextured also set, the textures are dropped
    // and whole triangles count.
    bool stencilPass = false;
    bool stencilUntextured = false;
    // Pixel-space vertices of the drawTriangles call in progress. Each call overwrites them, so
    // submit is valid only within the call that filled them.
    std::vector<SDL_Vertex> scratch;
    std::vector<int> pendingIndices;  // quads left to SDL while others are composited directly
    std::vector<int> quadIndices{0, 1, 2, 2, 1, 3};
    std::unique_ptr<SoftwareCompositor> direct;  // the software screen's fast paths
    bool fastPaths = true;
    Renderer::FastPathCounts counts;  // of the frame being drawn

    // Direct compositing is for the opaque screen surface, not for layers, stencils or render textures.
    bool drawsDirectly() const {
        // The compositor writes to the screen surface, so any SDL render target, such as the layer
        // drawMasked sets, rules it out: the pixels would land on the screen instead of in the
        // layer.
        return direct && fastPaths && !offscreen && !stencilPass && SDL_GetRenderTarget(sdl) == nullptr;
    }
    void submit(SDL_Texture* texture, const std::vector<int>& indices);

    ~Impl();
    SDL_Texture* upload(Texture2D* texture);
    SDL_Rect toPixels(const Rect& design) const;
    SDL_Rect currentClip() const { return clips.empty() ? SDL_Rect{0, 0, width, height} : clips.back(); }
    void applyClip() const;
    void useDesignMappingOfView();
};

namespace {

// Allocated once and never freed, so the list still exists if a renderer or texture goes away
// while other statics are being destroyed.
std::vector<Renderer::Impl*>& liveRenderers() {
    static auto* live = new std::vector<Renderer::Impl*>();
    return *live;
}

// A stack of plain pointers that owns nothing: whoever pushes a renderer has to keep it alive
// until the matching pop.
std::vector<Renderer*>& offscreenTargets() {
    static auto* targets = new std::vector<Renderer*>();
    return *targets;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

}  // namespace

namespace detail {

// Uploads are per renderer, so each live renderer has to drop its own copy, and each compositor
// whatever it holds under this id. An id that was never uploaded is simply skipped.
void forgetUploadedTexture(unsigned textureId) {
    for (Renderer::Impl* impl : liveRenderers()) {
        auto it = impl->uploads.find(textureId);
        if (it == impl->uploads.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        impl->uploads.erase(it);
    }
    for (Renderer::Impl* impl : liveRenderers()) {
        if (impl->direct) impl->direct->forget(textureId);
    }
}

}  // namespace detail

// The order matters. Leaving the live list first keeps forgetUploadedTexture away from a
// half-destroyed object; the compositor goes before the surface it was built on, and the textures
// go before the SDL renderer that made them. The null checks let a renderer whose creation failed
// halfway be destroyed too. The window is left to its owner.
Renderer::Impl::~Impl() {
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    direct.reset();
    for (auto& [id, up] : uploads) SDL_DestroyTexture(up.texture);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
}

// Returns SDL's copy of the texture, creating or refreshing it as needed, or null when there are
// no pixels or SDL refuses. The result stays owned by the uploads map, so callers must not destroy
// it.
SDL_Texture* Renderer::Impl::upload(Texture2D* texture) {
    auto* pixels = static_cast<SDL_Surface*>(texture->getNativeSurface());
    if (!pixels) return nullptr;
    auto it = uploads.find(texture->getId());
    if (it != uploads.end()) {
        Upload& up = it->second;
        // The filtering follows the texture's parameters, which may change after the upload.
        SDL_SetTextureScaleMode(up.texture, texture->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (up.version == texture->getVersion()) return up.texture;
        // With an unchanged size the new pixels go into the existing SDL texture. If the size
        // differs or the conversion fails, the old copy is destroyed and a new one is made below.
        if (up.w == pixels->w && up.h == pixels->h) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
            if (converted) {
                SDL_UpdateTexture(up.texture, nullptr, converted->pixels, converted->pitch);
                SDL_FreeSurface(converted);
                up.version = texture->getVersion();
                return up.texture;
            }
        }
        SDL_DestroyTexture(up.texture);
        uploads.erase(it);
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(sdl, pixels);
    if (!made) {
        log("cannot upload the texture %s: %s", texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, texture->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    uploads[texture->getId()] = Upload{made, texture->getVersion(), pixels->w, pixels->h};
    return made;
}

SDL_Rect Renderer::Impl::toPixels(const Rect& design) const {
    Vec2 a = designToPixel.apply(Vec2(design.getMinX(), design.getMinY()));
    Vec2 b = designToPixel.apply(Vec2(design.getMaxX(), design.getMaxY()));
    auto x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    auto x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    auto y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    auto y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void Renderer::Impl::applyClip() const {
    SDL_Rect clip = currentClip();
    // An empty rectangle would switch clipping off; drawing is skipped instead while it is current.
    if (isEmpty(clip)) clip = SDL_Rect{0, 0, 1, 1};
    SDL_RenderSetClipRect(sdl, &clip);
}

// Rebuilds designToPixel and resets the clip stack to the view port, discarding any pushed clips.
// It does not touch SDL's own clip, so drawing code calls applyClip afterwards.
void Renderer::Impl::useDesignMappingOfView() {
    GLView* view = Director::getInstance()->getOpenGLView();
    clips.clear();
    if (view && view->getFrameSize().width > 0 && view->getFrameSize().height > 0) {
        Size frame = view->getFrameSize();
        const Rect& vp = view->getViewPortRect();
        // Ratio of output pixels to window units, which differ on high-density displays. With a
        // 800x600 frame, a 1600x1200 output, a view scale of 1 and a view port at the origin, kx =
        // ky = 2 and the design point (100, 50) lands on pixel (200, 1100), since pixel rows count
        // from the top.
        float kx = static_cast<float>(width) / frame.width;
        float ky = static_cast<float>(height) / frame.height;
        designToPixel = AffineTransform{view->getScaleX() * kx, 0, 0, -view->getScaleY() * ky, vp.origin.x * kx,
                                        static_cast<float>(height) - vp.origin.y * ky};
        // Nothing is drawn outside the view port, as with a GL view port.
        Rect designArea(0, 0, view->getDesignResolutionSize().width, view->getDesignResolutionSize().height);
        clips.push_back(intersect(toPixels(designArea), SDL_Rect{0, 0, width, height}));
    } else {
        // Without a usable view the window size is stretched over the whole output. The clip stack
        // stays empty, which currentClip reads as the full output.
        Size win = Director::getInstance()->getWinSize();
        designToPixel = AffineTransform{static_cast<float>(width) / win.width, 0, 0,
                                        -static_cast<float>(height) / win.height, 0, static_cast<float>(height)};
    }
}

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) { liveRenderers().push_back(m_impl.get()); }

Renderer::~Renderer() = default;

// Draws into a surface owned by the renderer, with no window. The early returns need no cleanup,
// because dropping the shared pointer runs ~Impl, which frees whatever was created so far.
std::shared_ptr<Renderer> Renderer::createSoftware(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("software renderer of %dx%d pixels refused", width, height);
        return nullptr;
    }
    std::shared_ptr<Renderer> renderer(new Renderer());
    Impl& impl = *renderer->m_impl;
    // SDL's own pixel layout, in which its blitters and pixman composite fastest.
    impl.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl.surface) {
        log("cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(impl.surface, nullptr, 0);
    impl.sdl = SDL_CreateSoftwareRenderer(impl.surface);
    if (!impl.sdl) {
        log("cannot create a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    impl.width = width;
    impl.height = height;
    // Only this kind of renderer gets a compositor, as it needs a surface in memory to write to.
    // For window renderers direct stays null, and SDL draws everything.
    impl.direct = std::make_unique<SoftwareCompositor>(impl.surface);
    SDL_SetRenderDrawBlendMode(impl.sdl, SDL_BLENDMODE_BLEND);
    impl.useDesignMappingOfView();
    return renderer;
}

// Tries an accelerated renderer first and falls back to SDL's software one. The window is borrowed
// and has to outlive the renderer.
std::shared_ptr<Renderer> Renderer::createForWindow(void* nativeWindow) {
    auto* window = static_cast<SDL_Window*>(nativeWindow);
    if (!window) return nullptr;
    std::shared_ptr<Renderer> renderer(new Renderer());
    Impl& impl = *renderer->m_impl;
    impl.window = window;
    impl.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!impl.sdl) {
        log("no accelerated renderer (%s): drawing in software", SDL_GetError());
        impl.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl.sdl) {
        log("cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererOutputSize(impl.sdl, &impl.width, &impl.height);
    SDL_SetRenderDrawBlendMode(impl.sdl, SDL_BLENDMODE_BLEND);
    impl.useDesignMappingOfView();
    return renderer;
}

int Renderer::width() const { return m_impl->width; }
int Renderer::height() const { return m_impl->height; }

// Coordinates are pixels counted from the top left, not design units. A point outside the output
// gives transparent black.
Color4B Renderer::readPixel(int x, int y) const {
    const Impl& impl = *m_impl;
    if (x < 0 || y < 0 || x >= impl.width || y >= impl.height) return Color4B(0, 0, 0, 0);
    Uint8 p[4] = {0, 0, 0, 0};
    if (impl.surface) {
        // SDL queues its drawing, so without the flush the surface could lack the latest commands.
        SDL_RenderFlush(impl.sdl);
        const auto* row = static_cast<const Uint8*>(impl.surface->pixels) + y * impl.surface->pitch;
        Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        SDL_GetRGBA(pixel, impl.surface->format, &p[0], &p[1], &p[2], &p[3]);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(impl.sdl, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Renderer::render(Scene* scene) {
    Impl& impl = *m_impl;
    // The window may have been resized since the last frame, and the mapping computed below
    // depends on these sizes.
    if (impl.window) SDL_GetRendererOutputSize(impl.sdl, &impl.width, &impl.height);
    SDL_SetRenderTarget(impl.sdl, nullptr);
    impl.counts = FastPathCounts{};
    if (impl.direct) impl.direct->beginFrame();
    // An offscreen renderer keeps the mapping from setOffscreenMapping; the view's mapping would
    // replace it here.
    if (!impl.offscreen) impl.useDesignMappingOfView();
    SDL_RenderSetClipRect(impl.sdl, nullptr);
    // The whole output turns black before the base clip goes on, so bars around the view port stay
    // black.
    SDL_SetRenderDrawColor(impl.sdl, 0, 0, 0, 255);
    SDL_RenderClear(impl.sdl);
    impl.applyClip();
    if (scene) visit(scene, AffineTransform::IDENTITY);
    if (impl.window) {
        SDL_RenderPresent(impl.sdl);
    } else {
        SDL_RenderFlush(impl.sdl);
    }
}

bool Renderer::saveFrame(const std::string& path, bool opaque) const {
    const auto alpha = opaque ? detail::SavedAlpha::Opaque : detail::SavedAlpha::Kept;
    const Impl& impl = *m_impl;
    bool jpeg = detail::hasJpegExtension(path);
    if (impl.surface) {
        // The software surface keeps the last frame, so it is saved as it is, once SDL's queue has
        // been carried out.
        SDL_RenderFlush(impl.sdl);
        return detail::saveSurface(impl.surface, path, jpeg, alpha);
    }
    // A presented window's pixels are gone: draw the running scene again and read it back before presenting.
    auto* self = const_cast<Renderer*>(this);
    SDL_SetRenderTarget(impl.sdl, nullptr);
    SDL_RenderSetClipRect(impl.sdl, nullptr);
    SDL_SetRenderDrawColor(impl.sdl, 0, 0, 0, 255);
    SDL_RenderClear(impl.sdl);
    // Also resets the clip stack, so the scene is redrawn under the same base clip as in render.
    self->m_impl->useDesignMappingOfView();
    impl.applyClip();
    if (Scene* scene = Director::getInstance()->getRunningScene()) self->visit(scene, AffineTransform::IDENTITY);
    SDL_Surface* shot = detail::createRgbaSurface(impl.width, impl.height);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(impl.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) log("cannot read the window's pixels: %s", SDL_GetError());
    ok = ok && detail::saveSurface(shot, path, jpeg, alpha);
    SDL_FreeSurface(shot);
    return ok;
}

// Passes the whole scratch array and lets the indices select from it, so several subsets of one
// call can be sent without copying vertices.
void Renderer::Impl::submit(SDL_Texture* texture, const std::vector<int>& indices) {
    if (indices.empty()) return;
    SDL_RenderGeometry(sdl, texture, scratch.data(), static_cast<int>(scratch.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Takes vertices in design space and draws them under the current clip. Work is tried from
// cheapest to dearest: cull the whole batch, fill plain shapes directly, hand the batch to SDL, or
// go quad by quad. A null texture means plain coloured triangles.
void Renderer::drawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                             Texture2D* texture) {
    Impl& impl = *m_impl;
    const SDL_Rect clip = impl.currentClip();
    if (vertexCount <= 0 || indexCount <= 0 || isEmpty(clip)) return;
    impl.scratch.resize(static_cast<std::size_t>(vertexCount));
    const AffineTransform& m = impl.designToPixel;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool opaqueColours = true;
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& v = vertices[i];
        SDL_Vertex& out = impl.scratch[static_cast<std::size_t>(i)];
        Vec2 p = m.apply(v.position);
        out.position = SDL_FPoint{p.x, p.y};
        // White at full alpha makes a stencil vertex with an alpha of 0 mask just like an opaque
        // one.
        out.color = impl.stencilPass ? SDL_Color{255, 255, 255, 255}
                                     : SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = SDL_FPoint{v.texCoord.x, v.texCoord.y};
        opaqueColours = opaqueColours && out.color.a == 255;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Nothing of it reaches the clip: SDL would still build its temporary surfaces.
    auto outside = [&clip](float x0, float y0, float x1, float y1) {
        // The comparisons are strict, so a box that merely touches the clip's edge is kept rather
        // than lost to rounding.
        return x1 < static_cast<float>(clip.x) || y1 < static_cast<float>(clip.y) ||
               x0 > static_cast<float>(clip.x + clip.w) || y0 > static_cast<float>(clip.y + clip.h);
    };
    if (impl.fastPaths && outside(minX, minY, maxX, maxY)) {
        // Counted in quads, with at least one per call: 12 indices count as 2, and a lone triangle
        // counts as 1.
        impl.counts.culled += std::max(1, indexCount / 6);
        return;
    }
    const bool textured = texture && !(impl.stencilPass && impl.stencilUntextured);
    // Uploaded to SDL only when SDL draws some of it: a picture composited directly never needs a copy.
    SDL_Texture* sdlTexture = nullptr;
    auto uploaded = [&]() -> SDL_Texture* {
        if (sdlTexture || !textured) return sdlTexture;
        sdlTexture = impl.upload(texture);
        if (!sdlTexture) return nullptr;
        // An opaque picture at full opacity covers what is below: copying gives the same pixels.
        bool copy = impl.fastPaths && opaqueColours && texture->isOpaque();
        SDL_SetTextureBlendMode(sdlTexture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return sdlTexture;
    };
    bool quads = indexCount % 6 == 0;
    // A quad must be stored as a, b, c, c, b, d. The indices 0, 1, 2, 2, 1, 3 pass; the fan in
    // drawQuad begins 0, 1, 4, 1 and fails, since its fourth index differs from its third.
    for (int i = 0; quads && i < indexCount; i += 6) {
        quads = indices[i + 3] == indices[i + 2] && indices[i + 4] == indices[i + 1];
    }
    // Shapes (untextured triangles, not a lone rectangle, which SDL fills well) are filled directly:
    // SDL blends each translucent triangle through a temporary surface of its own.
    if (!texture && impl.fastPaths && impl.drawsDirectly() && !(quads && vertexCount == 4)) {
        // Earlier SDL commands must reach the surface before the shape does, or they would later
        // be painted over it. If the compositor declines, the triangles continue to SDL below.
        SDL_RenderFlush(impl.sdl);
        if (impl.direct->fillTriangles(impl.scratch.data(), indices, indexCount, clip)) {
            impl.counts.direct += indexCount / 3;
            return;
        }
    }
    bool direct = textured && impl.drawsDirectly();
    // The whole batch goes to SDL when it is not made of quads, when fast paths are off, or when
    // it is a single quad that cannot be composited, whose culling was already settled above. If
    // the upload fails nothing is drawn, since a null texture would give plain coloured triangles.
    if (!quads || !impl.fastPaths || (!direct && vertexCount <= 4)) {
        if (textured && !uploaded()) return;
        SDL_RenderGeometry(impl.sdl, sdlTexture, impl.scratch.data(), vertexCount, indices, indexCount);
        return;
    }
    // Quads (corners a, b, c and d opposite a, as triangles a-b-c and c-b-d), one by one: culled, and
    // composited directly where the picture allows, in their order.
    impl.pendingIndices.clear();
    bool flushed = false;
    SDL_Vertex corners[4];
    for (int i = 0; i < indexCount; i += 6) {
        const int q[4] = {indices[i], indices[i + 1], indices[i + 2], indices[i + 5]};
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (int k = 0; k < 4; ++k) {
            corners[k] = impl.scratch[static_cast<std::size_t>(q[k])];
            x0 = std::min(x0, corners[k].position.x), x1 = std::max(x1, corners[k].position.x);
            y0 = std::min(y0, corners[k].position.y), y1 = std::max(y1, corners[k].position.y);
        }
        if (outside(x0, y0, x1, y1)) {
            ++impl.counts.culled;
            continue;
        }
        if (direct) {
            // Quads that were declined earlier have to land first, because later quads may overlap
            // them. If A is composited, B declined and C composited, B is submitted and flushed
            // just before C. While nothing is pending, one flush at the start is enough, as direct
            // drawing adds nothing to SDL's queue.
            if (!impl.pendingIndices.empty() || !flushed) {
                if (!impl.pendingIndices.empty() && (!textured || uploaded())) {
                    impl.submit(sdlTexture, impl.pendingIndices);
                }
                impl.pendingIndices.clear();
                SDL_RenderFlush(impl.sdl);
                flushed = true;
            }
            if (impl.direct->drawQuad(corners, texture, clip)) {
                ++impl.counts.direct;
                continue;
            }
        }
        // Waits for SDL. Neighbouring declined quads gather here and go out in one call.
        impl.pendingIndices.insert(impl.pendingIndices.end(), indices + i, indices + i + 6);
    }
    // Sends what is left after the last direct quad. When nothing is composited directly, this one
    // call holds every quad that survived culling.
    if (!impl.pendingIndices.empty() && (!textured || uploaded())) impl.submit(sdlTexture, impl.pendingIndices);
}

// Corners 0 and 3 are diagonally opposite, as quadIndices expects. Equal texture y at corners 0
// and 1 means the picture is stored upright, so two triangles will do.
void Renderer::drawQuad(const TexturedQuad& quad, const AffineTransform& transform, Texture2D* texture,
                        const Color4B& color) {
    RenderVertex v[5];
    for (int i = 0; i < 4; ++i) v[i] = RenderVertex{transform.apply(quad.position[i]), color, quad.texCoord[i]};
    if (quad.texCoord[0].y == quad.texCoord[1].y) {
        drawTriangles(v, 4, m_impl->quadIndices.data(), 6, texture);
        return;
    }
    // SDL's software renderer turns two-triangle rectangles into plain copies, which cannot show a picture
    // stored turned a quarter; four triangles around the centre keep it on the triangle path.
    v[4] = RenderVertex{(v[0].position + v[3].position) * 0.5f, color, (quad.texCoord[0] + quad.texCoord[3]) * 0.5f};
    // Walks the outline 0, 1, 3, 2 and back to 0, joining each edge to the centre vertex 4. The
    // order does not match the quad pattern in drawTriangles, so all four triangles go to SDL
    // together.
    static const int fan[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
    drawTriangles(v, 5, fan, 12, texture);
}

void Renderer::visit(Node* node, const AffineTransform& parentTransform) {
    if (node) node->visit(*this, parentTransform);
}

// The new clip is cut to the current one, so a nested clip can shrink the visible area but not
// widen it. Each push needs a matching popClipRect.
void Renderer::pushClipRect(const Rect& rect) {
    Impl& impl = *m_impl;
    impl.clips.push_back(intersect(impl.currentClip(), impl.toPixels(rect)));
    impl.applyClip();
}

void Renderer::popClipRect() {
    Impl& impl = *m_impl;
    // Popping an empty stack is harmless: the clip stays the full output.
    if (!impl.clips.empty()) impl.clips.pop_back();
    impl.applyClip();
}

// Runs content once for each band that is not empty, so up to four times, or once when the hole
// misses the clip. The content must therefore draw the same thing on each run and leave the clip
// stack as it found it.
void Renderer::drawOutsideRect(const Rect& rect, const std::function<void()>& content) {
    Impl& impl = *m_impl;
    SDL_Rect outer = impl.currentClip();
    SDL_Rect hole = intersect(outer, impl.toPixels(rect));
    if (isEmpty(hole)) {
        content();
        return;
    }
    // The complement of the hole inside the current clip, as up to four disjoint bands.
    SDL_Rect bands[4] = {
        {outer.x, outer.y, outer.w, hole.y - outer.y},
        {outer.x, hole.y + hole.h, outer.w, outer.y + outer.h - (hole.y + hole.h)},
        {outer.x, hole.y, hole.x - outer.x, hole.h},
        {hole.x + hole.w, hole.y, outer.x + outer.w - (hole.x + hole.w), hole.h},
    };
    for (const SDL_Rect& band : bands) {
        if (isEmpty(band)) continue;
        impl.clips.push_back(band);
        impl.applyClip();
        content();
        impl.clips.pop_back();
    }
    impl.applyClip();
}

// Draws content and stencil in turn into one offscreen layer, reads both back, combines them on
// the CPU and draws the result over the previous target. This costs two full-size readbacks per
// call, however small the clip is.
void Renderer::drawMasked(const std::function<void()>& content, const std::function<void()>& stencil,
                          float alphaThreshold, bool inverted) {
    Impl& impl = *m_impl;
    if (isEmpty(impl.currentClip())) return;
    int w = impl.width, h = impl.height;
    // Kept so that a mask drawn inside another mask returns to the outer layer, not to the screen.
    SDL_Texture* previous = SDL_GetRenderTarget(impl.sdl);
    auto makeTarget = [&] {
        SDL_Texture* t = SDL_CreateTexture(impl.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    SDL_Texture* layer = makeTarget();
    std::vector<Uint8> colour(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::vector<Uint8> mask(colour.size());
    // Clears the layer to transparent black before each use, so the stencil pass does not see the
    // content left by the first one. The clip is applied again after the switch of target.
    auto drawInto = [&](const std::function<void()>& what, std::vector<Uint8>& out) {
        SDL_SetRenderTarget(impl.sdl, layer);
        SDL_RenderSetClipRect(impl.sdl, nullptr);
        SDL_SetRenderDrawColor(impl.sdl, 0, 0, 0, 0);
        SDL_RenderClear(impl.sdl);
        impl.applyClip();
        what();
        SDL_RenderReadPixels(impl.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    };
    if (!layer) {
        log("cannot mask a clipping node (%s): drawing its content unclipped", SDL_GetError());
        content();
        return;
    }
    drawInto(content, colour);
    bool wasStencil = impl.stencilPass;
    impl.stencilPass = true;
    impl.stencilUntextured = alphaThreshold >= 1.0f;
    drawInto(stencil, mask);
    impl.stencilPass = wasStencil;
    impl.stencilUntextured = false;
    // A threshold of 0.5 gives a limit of 127.5, so a mask alpha of 128 counts as inside and 127
    // does not. At 1 or above any covered pixel counts, which is why textures are ignored in that
    // case.
    float limit = std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f;
    for (std::size_t i = 0; i < colour.size(); i += 4) {
        float m = mask[i + 3];
        bool inside = alphaThreshold >= 1.0f ? m > 0 : m > limit;
        Uint8 a = colour[i + 3];
        // Drops pixels outside the stencil, or those inside it when inverted. Skipping zero alpha
        // also avoids a division by zero below.
        if (inside == inverted || a == 0) {
            colour[i] = colour[i + 1] = colour[i + 2] = colour[i + 3] = 0;
            continue;
        }
        // Drawing onto a transparent layer leaves the colours multiplied by their alpha.
        for (int c = 0; c < 3; ++c) colour[i + c] = static_cast<Uint8>(std::min(255, colour[i + c] * 255 / a));
    }
    SDL_Texture* result = SDL_CreateTexture(impl.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    // Target and clip are restored even if the result texture could not be created; in that case
    // nothing is drawn.
    SDL_SetRenderTarget(impl.sdl, previous);
    impl.applyClip();
    if (result) {
        SDL_UpdateTexture(result, nullptr, colour.data(), w * 4);
        SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(impl.sdl, result, nullptr, nullptr);
        // Carries out the queued copy before its texture is destroyed.
        SDL_RenderFlush(impl.sdl);
        SDL_DestroyTexture(result);
    }
    SDL_DestroyTexture(layer);
}

bool Renderer::isDrawingStencil() const { return m_impl->stencilPass; }

// Turning this off disables culling, direct compositing and the opaque copy mode, so everything
// goes through SDL with plain blending.
void Renderer::setFastPathsEnabled(bool enabled) { m_impl->fastPaths = enabled; }

// Totals since the last render call began. Direct work counts triangles for shapes but quads for
// pictures.
Renderer::FastPathCounts Renderer::fastPathCounts() const { return m_impl->counts; }

// Makes one design unit one pixel, with y still pointing up: at a height of 100, y = 30 lands on
// row 70. The offscreen flag keeps render from replacing this mapping and also turns direct
// compositing off.
void Renderer::setOffscreenMapping() {
    Impl& impl = *m_impl;
    impl.offscreen = true;
    impl.designToPixel = AffineTransform{1, 0, 0, -1, 0, static_cast<float>(impl.height)};
    impl.clips.clear();
    impl.applyClip();
}

// Fills the whole target whatever the current clip, then restores the blend mode and clip that
// later drawing relies on.
void Renderer::clear(const Color4B& color) {
    Impl& impl = *m_impl;
    SDL_RenderSetClipRect(impl.sdl, nullptr);
    SDL_SetRenderDrawBlendMode(impl.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl.sdl, color.r, color.g, color.b, color.a);
    SDL_RenderClear(impl.sdl);
    SDL_SetRenderDrawBlendMode(impl.sdl, SDL_BLENDMODE_BLEND);
    impl.applyClip();
}

// Returns the software surface with all queued drawing done, or null for a window renderer. The
// surface still belongs to the renderer and must not be freed by the caller.
void* Renderer::flush() {
    SDL_RenderFlush(m_impl->sdl);
    return m_impl->surface;
}

// The innermost pushed target, or null when none is active.
Renderer* Renderer::activeOffscreenTarget() {
    auto& targets = offscreenTargets();
    return targets.empty() ? nullptr : targets.back();
}

void Renderer::pushOffscreenTarget(Renderer* renderer) { offscreenTargets().push_back(renderer); }

void Renderer::popOffscreenTarget() {
    auto& targets = offscreenTargets();
    if (!targets.empty()) targets.pop_back();
}

}  // namespace engine
