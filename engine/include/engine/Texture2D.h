// Textures (pixel data loaded from a picture, or a generated placeholder) and the texture cache.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // How a texture keeps its pixels: 8 bits per channel, or 4 (each channel then keeps its top 4 bits).
    enum class PixelFormat { RGBA8888, RGBA4444 };

    // The format of the textures made from now on; RGBA8888 at start.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    // Whether compressed (PVR) pictures carry premultiplied alpha. Their stand-ins are plain PNG pictures,
    // so the flag is kept for whoever asks and changes no pixel.
    static void setPVRImagesHavePremultipliedAlpha(bool premultiplied);
    static bool getPVRImagesHavePremultipliedAlpha();

    ~Texture2D() override;
    // Size in design units (one unit per pixel).
    Size getContentSize() const;
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // The full path it was loaded from, or the missing name for a placeholder.
    const std::string& getPath() const { return m_path; }
    bool isPlaceholder() const { return m_placeholder; }
    // The default format when the texture was made.
    PixelFormat getPixelFormat() const { return m_pixelFormat; }
    void setAntiAliasTexParameters() { m_antiAlias = true; }
    void setAliasTexParameters() { m_antiAlias = false; }
    bool isAntiAlias() const { return m_antiAlias; }

    // One pixel (origin at the picture's top-left); transparent black outside.
    Color4B getPixel(int x, int y) const;

    // Backend pixel data (an SDL surface); only the engine's renderer uses it.
    void* getNativeSurface() const { return m_surface; }

    // Takes ownership of an RGBA surface created by the engine.
    static Texture2D* createWithNativeSurface(void* surface, const std::string& path, bool placeholder);

    // Identity and pixel version, so that renderers know when to upload the pixels again.
    unsigned getId() const { return m_id; }
    unsigned getVersion() const { return m_version; }
    // Called by the engine after it changed the pixels in place.
    void markPixelsChanged() { ++m_version; }
    // Every pixel's alpha is 255, read from the pixels themselves (again after they change), so that
    // renderers may copy the picture instead of blending it.
    bool isOpaque() const;

protected:
    Texture2D() = default;
    unsigned m_id = 0;
    unsigned m_version = 0;
    void* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    bool m_placeholder = false;
    bool m_antiAlias = true;
    PixelFormat m_pixelFormat = PixelFormat::RGBA8888;
    mutable bool m_opaque = false;
    mutable bool m_opaqueKnown = false;
    mutable unsigned m_opaqueVersion = 0;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    // Loads along the search paths (or an absolute path); a missing picture gives a placeholder sized from
    // placeholders.tsv. Keyed by the full path, or by the name for a placeholder.
    Texture2D* addImage(const std::string& filename);
    Texture2D* getTextureForKey(const std::string& key) const;
    // Makes a texture of a picture decoded already and keeps it under key (a full path), in place of any
    // texture kept under that key; null when the image is empty.
    Texture2D* addImage(Image image, const std::string& key);
    // Drops the entry so that a file written again is loaded afresh.
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

}  // namespace engine
