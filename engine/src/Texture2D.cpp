// Textures and the texture cache.
#include "engine/Texture2D.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>

#include "Placeholder.h"
#include "SdlSupport.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Turns pictures into textures that hold their pixels as RGBA surfaces in memory, and shares them
// by file. TextureCache::addImage() resolves a name to a path, looks that path up, and on a miss
// loads the surface and passes it to createWithNativeSurface(), which converts it, gives it a
// fresh id and works out its opacity. When no picture can be had, a placeholder texture takes its
// place and is cached likewise. The default pixel format is shared state read at creation, so
// changing it affects only textures made afterwards.
unsigned nextTextureId() {
    static std::atomic<unsigned> id{1};
    return id++;
}

// Atlases named for a compressed texture format ship as PNG pictures with the same stem.
std::string pngStandIn(const std::string& filename) {
    static const std::string suffix = ".pvr.ccz";
    std::size_t n = filename.size();
    if (n > suffix.size() && filename.compare(n - suffix.size(), suffix.size(), suffix) == 0) {
        return filename.substr(0, n - suffix.size()) + ".png";
    }
    return {};
}

// Main thread only, like the texture cache.
Texture2D::PixelFormat g_defaultPixelFormat = Texture2D::PixelFormat::RGBA8888;
bool g_pvrPremultiplied = false;

// Keeps the top 4 bits of every channel, spread back over 0..255 (0xF becomes 0xFF).
void reduceToRgba4444(SDL_Surface* rgba) {
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        // Runs over bytes, four to a pixel, so alpha is reduced as well: 0xAB becomes 0xAA and
        // 0x0F becomes 0.
        for (int i = 0; i < rgba->w * 4; ++i) row[i] = static_cast<Uint8>((row[i] >> 4) * 0x11);
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
}

}  // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultPixelFormat = format; }

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_defaultPixelFormat; }

void Texture2D::setPVRImagesHavePremultipliedAlpha(bool premultiplied) { g_pvrPremultiplied = premultiplied; }

bool Texture2D::getPVRImagesHavePremultipliedAlpha() { return g_pvrPremultiplied; }

Texture2D::~Texture2D() {
    // Anything uploaded is known by the id, so it has to be dropped here, while the id still
    // belongs to a living texture.
    detail::forgetUploadedTexture(m_id);
    if (m_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(m_surface));
}

Size Texture2D::getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

Color4B Texture2D::getPixel(int x, int y) const {
    auto* s = static_cast<SDL_Surface*>(m_surface);
    // Outside the picture, or without a surface, the answer is transparent black, so callers need
    // not check the bounds.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color4B(0, 0, 0, 0);
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool Texture2D::isOpaque() const {
    // The full scan is repeated only when m_version has moved on since the last one; code that
    // changes pixels must therefore change the version too.
    if (m_opaqueKnown && m_opaqueVersion == m_version) return m_opaque;
    auto* s = static_cast<SDL_Surface*>(m_surface);
    // A texture without a surface counts as not opaque, which also keeps the loop from touching
    // the null pointer.
    bool opaque = s != nullptr;
    for (int y = 0; opaque && y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    m_opaque = opaque;
    m_opaqueKnown = true;
    m_opaqueVersion = m_version;
    return opaque;
}

Texture2D* Texture2D::createWithNativeSurface(void* surface, const std::string& path, bool placeholder) {
    auto* sdl = static_cast<SDL_Surface*>(surface);
    if (!sdl) return nullptr;
    auto* texture = new Texture2D();
    texture->m_id = nextTextureId();
    texture->m_surface = detail::toRgba(sdl);
    // The destructor copes with the null surface, so the half-made texture can simply be deleted.
    if (!texture->m_surface) {
        delete texture;
        return nullptr;
    }
    auto* rgba = static_cast<SDL_Surface*>(texture->m_surface);
    texture->m_width = rgba->w;
    texture->m_height = rgba->h;
    texture->m_path = path;
    texture->m_placeholder = placeholder;
    texture->m_pixelFormat = g_defaultPixelFormat;
    if (texture->m_pixelFormat == PixelFormat::RGBA4444) reduceToRgba4444(rgba);
    // Must follow the reduction to 4 bits, which can change the answer: alpha 0xF5 becomes 0xFF,
    // so a nearly opaque picture may turn fully opaque.
    texture->isOpaque();
    texture->autorelease();
    return texture;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    auto* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(filename);
    if (full.empty()) {
        std::string standIn = pngStandIn(filename);
        if (!standIn.empty()) full = files->fullPathForFilename(standIn);
    }
    // Keying by resolved path lets two names for one file share a texture. An unresolved name is
    // its own key, so if the file turns up later, the path differs and the real picture is loaded
    // instead of the cached placeholder.
    std::string key = full.empty() ? filename : full;
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second.get();

    Texture2D* texture = nullptr;
    if (!full.empty()) {
        if (SDL_Surface* surface = detail::loadRgbaSurface(full)) {
            texture = Texture2D::createWithNativeSurface(surface, full, false);
        }
    }
    // Also reached when the file exists but could not be loaded; the placeholder is then cached
    // under the full path, and the load is not tried again while it stays there.
    if (!texture) {
        SDL_Surface* surface = detail::Placeholder::getInstance().create(filename.empty() ? "(no name)" : filename);
        texture = Texture2D::createWithNativeSurface(surface, filename, true);
    }
    if (!texture) return nullptr;
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    if (image.empty()) return nullptr;
    Texture2D* texture = Texture2D::createWithNativeSurface(image.releaseNativeSurface(), key, false);
    // Unlike the overload for files, this one does not look for an existing entry but replaces it.
    if (texture) m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    // The key is tried as given first, which finds pictures added under a made-up key; only then
    // is it taken for a file name.
    if (it == m_textures.end()) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(key);
        if (!full.empty()) it = m_textures.find(full);
    }
    return it != m_textures.end() ? it->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    m_textures.erase(key);
    // Both forms are erased because an entry may sit under the plain key or under the resolved
    // path.
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (!full.empty()) m_textures.erase(full);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // The loop goes on after a hit, since one texture may be stored under several keys. The
    // pointer is only compared, so it does no harm if erasing dropped the last reference.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

}  // namespace engine
