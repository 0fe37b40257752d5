// Textures (pixel data loaded from a picture, or a generated placeholder) and the texture cache.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    ~Texture2D() override;
    // Size in design units (one unit per pixel).
    Size getContentSize() const;
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // The full path it was loaded from, or the missing name for a placeholder.
    const std::string& getPath() const { return m_path; }
    bool isPlaceholder() const { return m_placeholder; }
    void setAntiAliasTexParameters() { m_antiAlias = true; }
    void setAliasTexParameters() { m_antiAlias = false; }
    bool isAntiAlias() const { return m_antiAlias; }

    // Backend pixel data (an SDL surface); only the engine's renderer uses it.
    void* getNativeSurface() const { return m_surface; }

    // Takes ownership of an RGBA surface created by the engine.
    static Texture2D* createWithNativeSurface(void* surface, const std::string& path, bool placeholder);

protected:
    Texture2D() = default;
    void* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    bool m_placeholder = false;
    bool m_antiAlias = true;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    // Loads along the search paths; a missing picture gives a placeholder sized from placeholders.tsv.
    Texture2D* addImage(const std::string& filename);
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the entry so that a file written again is loaded afresh.
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

}  // namespace engine
