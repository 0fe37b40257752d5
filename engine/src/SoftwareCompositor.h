// Direct drawing into the software renderer's opaque screen surface: textured quads (scaled, mirrored,
// turned, parts of a picture) composited by pixman, and single-colour triangles filled, instead of
// SDL's copy and triangle paths.
#pragma once

#include <SDL.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

class SoftwareCompositor {
public:
    // The target (ARGB8888; any other format draws nothing directly) must stay alive and opaque (every
    // alpha 255) while the compositor draws into it.
    explicit SoftwareCompositor(SDL_Surface* target);
    ~SoftwareCompositor();
    SoftwareCompositor(const SoftwareCompositor&) = delete;
    SoftwareCompositor& operator=(const SoftwareCompositor&) = delete;

    // Draws the quad (vertices 0-1-2 and 2-1-3, pixel space, one colour, a parallelogram on screen and in
    // the picture); answers false, having drawn nothing, when it is not one.
    bool drawQuad(const SDL_Vertex* corners, Texture2D* texture, const SDL_Rect& clip);
    // Fills untextured triangles of one colour each (a shape of a DrawNode, a colour layer) as SDL's
    // triangle filler would: corners cut to whole pixels, pixels whose centres lie inside (edges by the
    // top-left rule), straight-alpha blending. Answers false, having drawn nothing, for a triangle whose
    // corners differ in colour.
    bool fillTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount, const SDL_Rect& clip);
    void forget(unsigned textureId);
    // Called once a frame, before its first quad: ages the cache of scaled pictures.
    void beginFrame();

private:
    struct Source {
        unsigned version = 0;
        int w = 0, h = 0;
        bool opaque = false;
        std::vector<std::uint32_t> pixels;  // premultiplied, the byte order of the target
        pixman_image_t* whole = nullptr;
        struct Part {
            int x, y, w, h;
            pixman_image_t* image;
        };
        std::vector<Part> parts;  // views of the sub-rectangles drawn so far
    };

    // A picture part as one quad showed it scaled (or mirrored) at an on-screen size, as much of it as
    // the clip let show: drawn again alike, it is copied without filtering. Only quads shown alike in two frames running are cached, so a
    // size that changes every frame (a pop, a zoom) costs nothing but the filtering. The copies share one
    // picture, filled shelf by shelf and emptied when full, so that keeping them allocates nothing.
    struct ScaledKey {
        unsigned id, version;
        float u0, u1, w0, w1;
        int width, height;                          // the quad on screen
        int shownX, shownY, shownWidth, shownHeight;  // the part of it inside the clip, which is kept
        bool linear;
        bool operator==(const ScaledKey&) const = default;
    };
    struct Scaled {
        ScaledKey key;
        int x, y;  // in the shared picture
    };

    Source* source(Texture2D* texture);
    const Scaled* scaled(const ScaledKey& key, pixman_image_t* transformed, int left, int top);
    pixman_image_t* part(Source& source, int x, int y, int w, int h);
    static void release(Source& source);

    // A quad turned, skewed or showing a part turned a quarter: affine, filtered, over SDL's coverage.
    bool drawTurned(const SDL_Vertex* corners, Texture2D* texture, const SDL_Rect& clip);
    // Lays a source over the target with the quad's tint and opacity.
    void blit(pixman_image_t* from, int fromX, int fromY, int x, int y, int w, int h, const SDL_Color& colour,
              bool opaque);
    void fillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& clip);

    SDL_Surface* m_surface = nullptr;
    pixman_image_t* m_target = nullptr;
    std::unordered_map<unsigned, Source> m_sources;
    // One-pixel repeating masks whose pixel is rewritten per quad: the opacity, and the tint (per channel,
    // premultiplied by the opacity). A tinted quad is first made into m_tinted, then laid over the target.
    std::uint32_t m_alphaPixel = 0;
    std::uint32_t m_tintPixel = 0;
    pixman_image_t* m_alphaMask = nullptr;
    pixman_image_t* m_tintMask = nullptr;
    std::vector<Scaled> m_scaled;
    std::unique_ptr<std::uint32_t[]> m_slabPixels;  // the shared picture, made on first use
    pixman_image_t* m_slab = nullptr;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    std::vector<ScaledKey> m_seenNow, m_seenBefore;  // uncached quads of this frame and of the last
    std::unique_ptr<std::uint32_t[]> m_tintedPixels;
    pixman_image_t* m_tinted = nullptr;
};

}  // namespace engine
