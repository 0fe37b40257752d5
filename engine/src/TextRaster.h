// Lays text out in lines (wrapping at spaces and inside Chinese text, honouring '\n') and renders it with
// SDL2_ttf into white RGBA pictures, falling back per glyph to a font that has it; caches the results.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TextAlignment.h"
#include "engine/Texture2D.h"

namespace engine::detail {

struct TextStyle {
    std::string fontPath;  // a resolved file
    int size = 12;
    Size box;              // 0 width: as wide as the longest line; 0 height: as high as the lines
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

struct RenderedText {
    RefPtr<Texture2D> texture;  // null for an empty text or when no font could be opened
    Size contentSize;
};

class TextRaster {
public:
    static TextRaster& getInstance();

    // The file behind a font file name (along the search paths) or a font name; "" when none exists.
    std::string resolveFont(const std::string& fontFileOrName, bool systemFont);
    // Cached: the same text in the same style shares one texture.
    RenderedText render(const std::string& text, const TextStyle& style);
    // Uncached: a new white RGBA surface the caller owns (null for an empty text); sets the content size.
    SDL_Surface* renderSurface(const std::string& text, const TextStyle& style, Size* contentSize);

private:
    TextRaster() = default;
    TTF_Font* openFont(const std::string& path, int size);

    std::unordered_map<std::string, TTF_Font*> m_fonts;  // owned, kept for the life of the process
    std::unordered_set<std::string> m_reportedFonts;
    struct CacheEntry {
        std::string key;
        RenderedText text;
    };
    std::list<CacheEntry> m_lru;  // most recent first
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> m_cache;
};

// The fonts the engine falls back to.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kChineseFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace engine::detail
