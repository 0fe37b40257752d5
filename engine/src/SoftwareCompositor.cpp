// Pixman compositing of axis-aligned textured quads into the software screen surface.
#include "SoftwareCompositor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Texture2D.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-3f;
// The picture the scaled copies share: room for about two and a half full screens.
constexpr int kSlabWidth = 2048;
constexpr int kSlabHeight = 5120;
constexpr std::size_t kMaxScaled = 512;
constexpr std::size_t kSeenPerFrame = 4096;

bool near(float a, float b) { return std::fabs(a - b) <= kEpsilon; }

// Sets how a picture part is sampled for each screen pixel: the affine map (x' = a00 x + a01 y + b0,
// y' = a10 x + a11 y + b1), edges padded, with the filter given.
void mapScreenToPart(pixman_image_t* image, const std::array<double, 6>& a, pixman_filter_t filter) {
    pixman_transform_t m;
    pixman_transform_init_identity(&m);
    m.matrix[0][0] = pixman_double_to_fixed(a[0]);
    m.matrix[0][1] = pixman_double_to_fixed(a[1]);
    m.matrix[0][2] = pixman_double_to_fixed(a[2]);
    m.matrix[1][0] = pixman_double_to_fixed(a[3]);
    m.matrix[1][1] = pixman_double_to_fixed(a[4]);
    m.matrix[1][2] = pixman_double_to_fixed(a[5]);
    pixman_image_set_transform(image, &m);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    pixman_image_set_filter(image, filter, nullptr, 0);
}

// The pixel edge at or below (above) a coordinate, a rounding error short of one counting as on it.
int wholeBelow(float v) { return static_cast<int>(std::floor(v + 2e-3f)); }
int wholeAbove(float v) { return static_cast<int>(std::ceil(v - 2e-3f)); }

// The pixels SDL's triangle rasteriser covers: corners cut to whole pixels, then every pixel whose
// centre lies inside, a centre on an edge counting for top and left edges only. Rows top..bottom-1.
struct TriangleSpans {
    struct P {
        long long x, y;  // half pixels, so that pixel centres are whole numbers too
    };
    P p[3];
    long long bias[3] = {0, 0, 0};
    int left = 0, right = 0, top = 0, bottom = 0;  // within the clip; empty when left >= right

    TriangleSpans(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const SDL_Rect& clip) {
        auto half = [](float v) { return static_cast<long long>(static_cast<int>(v)) * 2; };
        p[0] = {half(a.x), half(a.y)};
        p[1] = {half(b.x), half(b.y)};
        p[2] = {half(c.x), half(c.y)};
        long long area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
        if (area == 0) return;
        if (area < 0) std::swap(p[1], p[2]);
        // Clockwise on screen now (y down): a top edge runs rightwards, a left edge upwards.
        for (int e = 0; e < 3; ++e) {
            const P &from = p[e], &to = p[(e + 1) % 3];
            bool topLeft = (from.y == to.y && to.x > from.x) || to.y < from.y;
            bias[e] = topLeft ? 0 : -1;
        }
        left = static_cast<int>(std::max<long long>(std::min({p[0].x, p[1].x, p[2].x}) / 2, clip.x));
        right = static_cast<int>(std::min<long long>(std::max({p[0].x, p[1].x, p[2].x}) / 2, clip.x + clip.w));
        top = static_cast<int>(std::max<long long>(std::min({p[0].y, p[1].y, p[2].y}) / 2, clip.y));
        bottom = static_cast<int>(std::min<long long>(std::max({p[0].y, p[1].y, p[2].y}) / 2, clip.y + clip.h));
        if (left >= right) top = bottom = 0;
    }

    // The pixels [from, to) of row y; false when none.
    bool span(int y, int& fromOut, int& toOut) const {
        long long cy = 2LL * y + 1;
        long long from = left, to = right;
        for (int e = 0; e < 3 && from < to; ++e) {
            const P &o = p[e], &t = p[(e + 1) % 3];
            // The edge function at pixel x, f(x) = (t.x - o.x)(cy - o.y) - (t.y - o.y)(2x + 1 - o.x) + bias,
            // is base - 2 dy x; the pixel is inside where it is not negative for all three edges.
            long long dy = t.y - o.y;
            long long base = (t.x - o.x) * (cy - o.y) + dy * (o.x - 1) + bias[e];
            if (dy == 0) {
                if (base < 0) from = to;
            } else if (dy > 0) {
                long long d = 2 * dy;
                long long limit = base >= 0 ? base / d : -((-base + d - 1) / d);  // floor(base / d)
                to = std::min(to, limit + 1);
            } else {
                long long n = -base, d = -2 * dy;
                long long limit = n >= 0 ? (n + d - 1) / d : -((-n) / d);  // ceil(n / d)
                from = std::max(from, limit);
            }
        }
        if (from >= to) return false;
        fromOut = static_cast<int>(from);
        toOut = static_cast<int>(to);
        return true;
    }
};

}  // namespace

SoftwareCompositor::SoftwareCompositor(SDL_Surface* target) : m_surface(target) {
    // ARGB8888, one 32-bit word a pixel: the layout both SDL's and pixman's fastest paths work in.
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    m_target = pixman_image_create_bits(PIXMAN_a8r8g8b8, target->w, target->h,
                                        static_cast<std::uint32_t*>(target->pixels), target->pitch);
    m_alphaMask = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_alphaPixel, 4);
    m_tintMask = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_tintPixel, 4);
    // Scratch pictures are written before they are read: left uninitialised, their pages are only
    // touched (and zeroed by the system) as they are used.
    m_tintedPixels.reset(new std::uint32_t[static_cast<std::size_t>(target->w) * static_cast<std::size_t>(target->h)]);
    m_tinted = pixman_image_create_bits(PIXMAN_a8r8g8b8, target->w, target->h, m_tintedPixels.get(), target->w * 4);
    for (pixman_image_t* mask : {m_alphaMask, m_tintMask}) {
        if (mask) pixman_image_set_repeat(mask, PIXMAN_REPEAT_NORMAL);
    }
    if (m_tintMask) pixman_image_set_component_alpha(m_tintMask, 1);
    m_seenNow.reserve(kSeenPerFrame);
    m_seenBefore.reserve(kSeenPerFrame);
    m_scaled.reserve(kMaxScaled);
}

SoftwareCompositor::~SoftwareCompositor() {
    for (auto& [id, source] : m_sources) release(source);
    if (m_slab) pixman_image_unref(m_slab);
    for (pixman_image_t* image : {m_alphaMask, m_tintMask, m_tinted, m_target}) {
        if (image) pixman_image_unref(image);
    }
}

void SoftwareCompositor::release(Source& source) {
    for (const Source::Part& p : source.parts) pixman_image_unref(p.image);
    source.parts.clear();
    if (source.whole) pixman_image_unref(source.whole);
    source.whole = nullptr;
}

void SoftwareCompositor::beginFrame() {
    std::swap(m_seenNow, m_seenBefore);
    m_seenNow.clear();
}

const SoftwareCompositor::Scaled* SoftwareCompositor::scaled(const ScaledKey& key, pixman_image_t* transformed,
                                                             int left, int top) {
    for (const Scaled& entry : m_scaled) {
        if (entry.key == key) return &entry;
    }
    bool seen = std::find(m_seenBefore.begin(), m_seenBefore.end(), key) != m_seenBefore.end();
    if (!seen || key.shownWidth > kSlabWidth || key.shownHeight > kSlabHeight) {
        if (m_seenNow.size() < m_seenNow.capacity()) m_seenNow.push_back(key);
        return nullptr;
    }
    if (!m_slab) {
        m_slabPixels.reset(new std::uint32_t[static_cast<std::size_t>(kSlabWidth) * kSlabHeight]);
        m_slab = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSlabWidth, kSlabHeight, m_slabPixels.get(),
                                          kSlabWidth * 4);
        if (!m_slab) return nullptr;
    }
    if (m_shelfX + key.shownWidth > kSlabWidth) {
        m_shelfY += m_shelfHeight;
        m_shelfX = m_shelfHeight = 0;
    }
    if (m_shelfY + key.shownHeight > kSlabHeight || m_scaled.size() == kMaxScaled) {
        // Full: start afresh; what is still shown is copied again over the next frames.
        m_scaled.clear();
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    Scaled entry{key, m_shelfX, m_shelfY};
    m_shelfX += key.shownWidth;
    m_shelfHeight = std::max(m_shelfHeight, key.shownHeight);
    pixman_image_composite32(PIXMAN_OP_SRC, transformed, nullptr, m_slab, left + key.shownX, top + key.shownY, 0, 0,
                             entry.x, entry.y, key.shownWidth, key.shownHeight);
    m_scaled.push_back(entry);
    return &m_scaled.back();
}

void SoftwareCompositor::forget(unsigned textureId) {
    std::erase_if(m_scaled, [textureId](const Scaled& entry) { return entry.key.id == textureId; });
    auto it = m_sources.find(textureId);
    if (it == m_sources.end()) return;
    release(it->second);
    m_sources.erase(it);
}

SoftwareCompositor::Source* SoftwareCompositor::source(Texture2D* texture) {
    auto* surface = static_cast<SDL_Surface*>(texture->getNativeSurface());
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    Source& s = m_sources[texture->getId()];
    if (s.whole && s.version == texture->getVersion()) return &s;
    release(s);
    s.version = texture->getVersion();
    s.w = surface->w;
    s.h = surface->h;
    s.opaque = texture->isOpaque();
    s.pixels.resize(static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h));
    // Pixman composites premultiplied colours; the pictures keep straight alpha.
    // c * a / 255 rounded, as (x + (x >> 8)) >> 8 with x = c * a + 128: exact, and without a division.
    auto times = [](std::uint32_t c, std::uint32_t a) {
        std::uint32_t x = c * a + 128;
        return (x + (x >> 8)) >> 8;
    };
    std::uint32_t* out = s.pixels.data();
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < s.w; ++x) {
            const std::uint8_t* p = row + x * 4;
            std::uint32_t a = p[3];
            *out++ = a << 24 | times(p[0], a) << 16 | times(p[1], a) << 8 | times(p[2], a);
        }
    }
    s.whole = pixman_image_create_bits(s.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, s.w, s.h, s.pixels.data(),
                                       s.w * 4);
    if (!s.whole) {
        m_sources.erase(texture->getId());
        return nullptr;
    }
    return &s;
}

pixman_image_t* SoftwareCompositor::part(Source& s, int x, int y, int w, int h) {
    if (x == 0 && y == 0 && w == s.w && h == s.h) return s.whole;
    for (const Source::Part& p : s.parts) {
        if (p.x == x && p.y == y && p.w == w && p.h == h) return p.image;
    }
    // A view of the part, so that filtering at its edges never reads the neighbours in an atlas.
    pixman_image_t* image = pixman_image_create_bits(s.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                                     s.pixels.data() + y * s.w + x, s.w * 4);
    if (image) s.parts.push_back(Source::Part{x, y, w, h, image});
    return image;
}

bool SoftwareCompositor::drawQuad(const SDL_Vertex* v, Texture2D* texture, const SDL_Rect& clip) {
    if (!m_target || !m_alphaMask || !m_tintMask || !m_tinted || !texture) return false;
    const SDL_Color& colour = v[0].color;
    for (int i = 1; i < 4; ++i) {
        const SDL_Color& c = v[i].color;
        if (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a) return false;
    }
    // Corners 0, 1, 2 span the quad and 3 is opposite 0, on screen and in the picture.
    const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
    const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t2 = v[2].tex_coord, &t3 = v[3].tex_coord;
    if (!near(p1.x + p2.x, p0.x + p3.x) || !near(p1.y + p2.y, p0.y + p3.y)) return false;
    if (!near(t1.x + t2.x, t0.x + t3.x) || !near(t1.y + t2.y, t0.y + t3.y)) return false;
    // Axis-aligned on screen and in the picture, with x going to x (no quarter turn).
    bool edge1Horizontal = near(p1.y, p0.y), edge2Vertical = near(p2.x, p0.x);
    bool edge1Vertical = near(p1.x, p0.x), edge2Horizontal = near(p2.y, p0.y);
    const SDL_FPoint *px = nullptr, *tx = nullptr, *py = nullptr, *ty = nullptr;
    if (edge1Horizontal && edge2Vertical) {
        px = &p1, tx = &t1, py = &p2, ty = &t2;
    } else if (edge1Vertical && edge2Horizontal) {
        px = &p2, tx = &t2, py = &p1, ty = &t1;
    } else {
        return drawTurned(v, texture, clip);
    }
    if (!near(tx->y, t0.y) || !near(ty->x, t0.x)) return drawTurned(v, texture, clip);
    Source* s = source(texture);
    if (!s) return false;
    float u0 = t0.x * static_cast<float>(s->w), u1 = tx->x * static_cast<float>(s->w);
    float w0 = t0.y * static_cast<float>(s->h), w1 = ty->y * static_cast<float>(s->h);
    float dx = px->x - p0.x, dy = py->y - p0.y;
    if (std::fabs(dx) < kEpsilon || std::fabs(dy) < kEpsilon || near(u0, u1) || near(w0, w1)) return false;
    // The part of the picture shown, widened to whole pixels where a cut falls inside one (thirds of a
    // nine-slice): the mapping keeps the exact cut, the widening only bounds the filtering.
    int sx0 = wholeBelow(std::min(u0, u1)), sx1 = wholeAbove(std::max(u0, u1));
    int sy0 = wholeBelow(std::min(w0, w1)), sy1 = wholeAbove(std::max(w0, w1));
    if (sx0 < 0 || sy0 < 0 || sx1 > s->w || sy1 > s->h) return false;
    // The pixels covered: each edge cut to a whole pixel on its own, so that quads sharing an edge (the
    // parts of a nine-slice) meet without a gap or an overlap at any scale.
    const int left = static_cast<int>(std::min(p0.x, px->x));
    const int width = static_cast<int>(std::max(p0.x, px->x)) - left;
    const int top = static_cast<int>(std::min(p0.y, py->y));
    const int height = static_cast<int>(std::max(p0.y, py->y)) - top;
    if (width <= 0 || height <= 0) return true;
    int x0 = std::max(clip.x, left), x1 = std::min(clip.x + clip.w, left + width);
    int y0 = std::max(clip.y, top), y1 = std::min(clip.y + clip.h, top + height);
    if (x0 >= x1 || y0 >= y1) return true;
    pixman_image_t* image = part(*s, sx0, sy0, sx1 - sx0, sy1 - sy0);
    if (!image) return false;
    // Screen to part: the picture's u0 sits on the side of corner 0, u1 on the other, less the part's origin.
    double ax = (u1 - u0) / (dx > 0 ? width : -width);
    double bx = u0 - sx0 - (dx > 0 ? left : left + width) * ax;
    double ay = (w1 - w0) / (dy > 0 ? height : -height);
    double by = w0 - sy0 - (dy > 0 ? top : top + height) * ay;
    mapScreenToPart(image, {ax, 0, bx, 0, ay, by},
                    texture->isAntiAlias() ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST);
    if (colour.a == 0) return true;
    int w = x1 - x0, h = y1 - y0;
    // Shown at the picture's own size, unmirrored and on whole pixels, the part is copied as it is;
    // otherwise a scaled copy made for an earlier frame saves the filtering.
    pixman_image_t* from = image;
    int fromX = x0, fromY = y0;
    bool unscaled = ax == 1 && ay == 1 && bx == std::floor(bx) && by == std::floor(by);
    if (!unscaled) {
        ScaledKey key{texture->getId(), s->version, u0, u1, w0, w1, width, height, x0 - left, y0 - top, w, h,
                      texture->isAntiAlias()};
        if (const Scaled* copy = scaled(key, image, left, top)) {
            from = m_slab;
            fromX = copy->x;
            fromY = copy->y;
        }
    }
    blit(from, fromX, fromY, x0, y0, w, h, colour, s->opaque);
    return true;
}

void SoftwareCompositor::blit(pixman_image_t* from, int fromX, int fromY, int x, int y, int w, int h,
                              const SDL_Color& colour, bool opaque) {
    bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
    if (white) {
        bool solid = colour.a == 255;
        m_alphaPixel = static_cast<std::uint32_t>(colour.a) << 24;
        pixman_image_composite32(solid && opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, from,
                                 solid ? nullptr : m_alphaMask, m_target, fromX, fromY, 0, 0, x, y, w, h);
        return;
    }
    // A tint multiplies each channel (and the opacity the alpha), as SDL's colour modulation does; the
    // products are premultiplied, so they are laid over the target as they are.
    auto premultiplied = [&colour](std::uint8_t c) { return static_cast<std::uint32_t>((c * colour.a + 127) / 255); };
    m_tintPixel = premultiplied(colour.b) | premultiplied(colour.g) << 8 | premultiplied(colour.r) << 16 |
                  static_cast<std::uint32_t>(colour.a) << 24;
    pixman_image_composite32(PIXMAN_OP_SRC, from, m_tintMask, m_tinted, fromX, fromY, 0, 0, 0, 0, w, h);
    pixman_image_composite32(PIXMAN_OP_OVER, m_tinted, nullptr, m_target, 0, 0, 0, 0, x, y, w, h);
}

bool SoftwareCompositor::drawTurned(const SDL_Vertex* v, Texture2D* texture, const SDL_Rect& clip) {
    Source* s = source(texture);
    if (!s) return false;
    double u[4], w[4];
    for (int i = 0; i < 4; ++i) {
        u[i] = static_cast<double>(v[i].tex_coord.x) * s->w;
        w[i] = static_cast<double>(v[i].tex_coord.y) * s->h;
    }
    int sx0 = wholeBelow(static_cast<float>(std::min({u[0], u[1], u[2], u[3]})));
    int sx1 = wholeAbove(static_cast<float>(std::max({u[0], u[1], u[2], u[3]})));
    int sy0 = wholeBelow(static_cast<float>(std::min({w[0], w[1], w[2], w[3]})));
    int sy1 = wholeAbove(static_cast<float>(std::max({w[0], w[1], w[2], w[3]})));
    if (sx0 < 0 || sy0 < 0 || sx1 > s->w || sy1 > s->h || sx1 <= sx0 || sy1 <= sy0) return false;
    // SDL maps the picture onto the corners cut to whole pixels: screen to part, from corners 0, 1, 2.
    double X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = static_cast<int>(v[i].position.x);
        Y[i] = static_cast<int>(v[i].position.y);
    }
    double e1x = X[1] - X[0], e1y = Y[1] - Y[0], e2x = X[2] - X[0], e2y = Y[2] - Y[0];
    double det = e1x * e2y - e1y * e2x;
    if (det == 0) return true;  // no area: SDL draws nothing either
    double f1u = u[1] - u[0], f2u = u[2] - u[0], f1w = w[1] - w[0], f2w = w[2] - w[0];
    double a00 = (f1u * e2y - f2u * e1y) / det, a01 = (f2u * e1x - f1u * e2x) / det;
    double a10 = (f1w * e2y - f2w * e1y) / det, a11 = (f2w * e1x - f1w * e2x) / det;
    double b0 = u[0] - sx0 - (a00 * X[0] + a01 * Y[0]);
    double b1 = w[0] - sy0 - (a10 * X[0] + a11 * Y[0]);
    pixman_image_t* image = part(*s, sx0, sy0, sx1 - sx0, sy1 - sy0);
    if (!image) return false;
    // SDL's triangles sample the nearest texel, and so do these: the same look, at a third of the cost of
    // filtering a turned picture.
    mapScreenToPart(image, {a00, a01, b0, a10, a11, b1}, PIXMAN_FILTER_NEAREST);
    const SDL_Color colour = v[0].color;
    if (colour.a == 0) return true;
    // The rows of the two triangles SDL would fill, each pixel once.
    TriangleSpans first(v[0].position, v[1].position, v[2].position, clip);
    TriangleSpans second(v[2].position, v[1].position, v[3].position, clip);
    int top = first.top < first.bottom ? first.top : second.top;
    int bottom = std::max(first.bottom, second.bottom);
    if (second.top < second.bottom) top = std::min(top, second.top);
    for (int y = top; y < bottom; ++y) {
        int a0 = 0, a1 = 0, c0 = 0, c1 = 0;
        bool inFirst = y >= first.top && y < first.bottom && first.span(y, a0, a1);
        bool inSecond = y >= second.top && y < second.bottom && second.span(y, c0, c1);
        if (inFirst && inSecond) {
            a0 = std::min(a0, c0);
            a1 = std::max(a1, c1);
        } else if (inSecond) {
            a0 = c0;
            a1 = c1;
        } else if (!inFirst) {
            continue;
        }
        blit(image, a0, y, a0, y, a1 - a0, 1, colour, s->opaque);
    }
    return true;
}

bool SoftwareCompositor::fillTriangles(const SDL_Vertex* v, const int* indices, int indexCount, const SDL_Rect& clip) {
    if (!m_surface || indexCount % 3 != 0) return false;
    auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int i = 0; i < indexCount; i += 3) {
        const SDL_Color& c = v[indices[i]].color;
        if (!same(c, v[indices[i + 1]].color) || !same(c, v[indices[i + 2]].color)) return false;
    }
    for (int i = 0; i < indexCount; i += 3) fillTriangle(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], clip);
    return true;
}

void SoftwareCompositor::fillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                      const SDL_Rect& clip) {
    const SDL_Color colour = a.color;
    if (colour.a == 0) return;
    TriangleSpans tri(a.position, b.position, c.position, clip);
    const unsigned alpha = colour.a, keep = 255 - alpha;
    const unsigned r = colour.r * alpha, g = colour.g * alpha, bl = colour.b * alpha;
    const std::uint32_t solid = colour.b | colour.g << 8 | colour.r << 16 | 0xffu << 24;
    for (int y = tri.top; y < tri.bottom; ++y) {
        int from, to;
        if (!tri.span(y, from, to)) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch);
        std::uint32_t* out = row + from;
        std::uint32_t* end = row + to;
        if (alpha == 255) {
            std::fill(out, end, solid);
            continue;
        }
        for (; out != end; ++out) {
            auto* px = reinterpret_cast<std::uint8_t*>(out);
            px[0] = static_cast<std::uint8_t>((bl + px[0] * keep + 127) / 255);
            px[1] = static_cast<std::uint8_t>((g + px[1] * keep + 127) / 255);
            px[2] = static_cast<std::uint8_t>((r + px[2] * keep + 127) / 255);
        }
    }
}

}  // namespace engine
