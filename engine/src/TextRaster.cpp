// Text layout and rendering through SDL2_ttf.
#include "TextRaster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

#include "SdlSupport.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine::detail {
namespace {

// Lays out text glyph by glyph, draws it through SDL2_ttf into a white surface whose alpha carries
// the shapes, and caches the resulting textures. A request is first looked up by a key made of
// style and text; on a miss the text is decoded, split at newlines, wrapped and drawn in runs of
// one font. The cache is a list ordered by last use plus a map of iterators into it, and both must
// change together. Beyond this many entries the least recently used one is dropped. Open fonts are
// kept separately, by path and size.
constexpr std::size_t kCacheCapacity = 256;

// One character with the font that will draw it and its advance in pixels, which stays 0 if the
// metrics cannot be read. The font pointer is borrowed from the font table.
struct Glyph {
    char32_t cp = 0;
    TTF_Font* font = nullptr;
    int advance = 0;
};

// The width is the sum of the glyph advances, without the spaces trimmed at the break.
struct Line {
    std::vector<Glyph> glyphs;
    int width = 0;
};

// Each malformed step yields one U+FFFD and moves on by a single byte. The bytes E4 BD A0 have a
// three-byte lead with the payload 4; adding six bits twice gives 0x13D and then 0x4F60.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Catches stray continuation bytes as well as a sequence cut off by the end of the text,
        // which would be read past its end below.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character right after it survives: C3 41
            // becomes U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Ideographs, kana, hangul and full-width forms: a line may break before or after each of them.
bool isWideScript(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool isClosing(char32_t cp) {
    static const std::u32string closing = U"，。！？、；：）】」』》〉”’…—.,!?;:)]}%";
    return closing.find(cp) != std::u32string::npos;
}

// Punctuation that must not end a line.
bool isOpening(char32_t cp) {
    static const std::u32string opening = U"（【「『《〈“‘([{";
    return opening.find(cp) != std::u32string::npos;
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// May the line break between glyph a and glyph b?
bool canBreakBetween(char32_t a, char32_t b) {
    // The order matters: a break is allowed after a space but not before one, so a run of spaces
    // stays with the line it ends, and a space permits a break even before closing punctuation.
    if (isSpace(a)) return true;
    if (isSpace(b)) return false;
    if (isClosing(b) || isOpening(a)) return false;
    return isWideScript(a) || isWideScript(b);
}

std::vector<Line> wrapParagraph(const std::vector<Glyph>& glyphs, int maxWidth) {
    std::vector<Line> lines;
    std::size_t n = glyphs.size();
    std::size_t start = 0;
    // The body runs at least once, so an empty paragraph still gives one empty line and blank
    // lines keep their height.
    do {
        std::size_t end = n;
        std::size_t lastBreak = start;
        int width = 0;
        for (std::size_t i = start; i < n; ++i) {
            int w = glyphs[i].advance;
            // A width of 0 turns wrapping off. Spaces may stick out, as they are trimmed later,
            // and the i > start test puts at least one glyph on each line, so the loop advances
            // even in a very narrow box.
            if (maxWidth > 0 && width + w > maxWidth && i > start && !isSpace(glyphs[i].cp)) {
                // Without an allowed break the word is cut here. For "ab cd" with advances of 10
                // and a limit of 40, d would reach 50, so the line ends at the break after the
                // space: "ab", then "cd".
                end = lastBreak > start ? lastBreak : i;
                break;
            }
            width += w;
            if (i + 1 < n && canBreakBetween(glyphs[i].cp, glyphs[i + 1].cp)) lastBreak = i + 1;
        }
        Line line;
        // Trailing spaces are left out of the line, or they would push centred and right-aligned
        // text to the left.
        std::size_t last = end;
        while (last > start && isSpace(glyphs[last - 1].cp)) --last;
        line.glyphs.assign(glyphs.begin() + static_cast<std::ptrdiff_t>(start),
                           glyphs.begin() + static_cast<std::ptrdiff_t>(last));
        for (const Glyph& g : line.glyphs) line.width += g.advance;
        lines.push_back(std::move(line));
        start = end;
        while (start < n && isSpace(glyphs[start].cp)) ++start;
    } while (start < n);
    return lines;
}

// The text comes last, after the style fields, so a separator character inside it cannot be taken
// for the start of another field.
std::string cacheKey(const std::string& text, const TextStyle& s) {
    return formatString("%s|%d|%g|%g|%d|%d|", s.fontPath.c_str(), s.size, s.box.width, s.box.height,
                        static_cast<int>(s.hAlign), static_cast<int>(s.vAlign)) +
           text;
}

bool hasFontExtension(const std::string& name) {
    auto ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

bool fileExists(const char* path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

TextRaster& TextRaster::getInstance() {
    static TextRaster* raster = new TextRaster();
    return *raster;
}

std::string TextRaster::resolveFont(const std::string& fontFileOrName, bool systemFont) {
    // A name without a font extension is treated like a system font: it is not looked up, and the
    // Chinese font is preferred over the default one.
    if (!systemFont && hasFontExtension(fontFileOrName)) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(fontFileOrName);
        if (!full.empty()) return full;
        // The insertion succeeds only the first time, so each missing font is logged once and not
        // at every label.
        if (m_reportedFonts.insert(fontFileOrName).second) {
            log("font %s not found: using %s", fontFileOrName.c_str(), kDefaultFontFile);
        }
        if (fileExists(kDefaultFontFile)) return kDefaultFontFile;
    } else if (fileExists(kChineseFontFile)) {
        return kChineseFontFile;
    } else if (fileExists(kDefaultFontFile)) {
        return kDefaultFontFile;
    }
    if (m_reportedFonts.insert("").second) log("no font file found for text");
    // openFont answers this empty path with null.
    return {};
}

TTF_Font* TextRaster::openFont(const std::string& path, int size) {
    if (path.empty() || !ensureFontLibrary()) return nullptr;
    size = std::clamp(size, 1, 1000);
    // Built after clamping, so sizes 1000 and 1500 share one open font.
    std::string key = path + "@" + std::to_string(size);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        log("cannot open the font %s: %s", path.c_str(), TTF_GetError());
    } else {
        // The layout adds up single advances; with kerning the drawn run would no longer match the
        // width computed for it.
        TTF_SetFontKerning(font, 0);
    }
    // A failed open is stored as null too, so it is neither retried nor logged again for this path
    // and size.
    m_fonts[key] = font;
    return font;
}

// The caller owns the returned surface. Null means a failure or nothing to draw, and contentSize
// is filled in either way.
SDL_Surface* TextRaster::renderSurface(const std::string& text, const TextStyle& style, Size* contentSize) {
    *contentSize = Size(std::max(0.0f, style.box.width), std::max(0.0f, style.box.height));
    TTF_Font* primary = openFont(style.fontPath, style.size);
    if (!primary) return nullptr;
    TTF_Font* fallbacks[2] = {nullptr, nullptr};
    if (style.fontPath != kChineseFontFile && fileExists(kChineseFontFile)) {
        fallbacks[0] = openFont(kChineseFontFile, style.size);
    }
    if (style.fontPath != kDefaultFontFile && fileExists(kDefaultFontFile)) {
        fallbacks[1] = openFont(kDefaultFontFile, style.size);
    }

    // Rounded down for wrapping, while the surface size below is rounded up: a box 100.5 wide
    // wraps at 100 on a surface of 101, so lines wrapped to the limit fit.
    int maxWidth = style.box.width > 0 ? static_cast<int>(std::floor(style.box.width)) : 0;
    std::vector<Line> lines;
    std::vector<Glyph> paragraph;
    auto flush = [&] {
        auto wrapped = wrapParagraph(paragraph, maxWidth);
        for (auto& l : wrapped) lines.push_back(std::move(l));
        paragraph.clear();
    };
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            flush();
            continue;
        }
        Glyph g;
        g.cp = cp;
        g.font = primary;
        auto provided = [](TTF_Font* f, char32_t c) { return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)); };
        // The fallbacks are tried in order, the Chinese font first. If none has the character, the
        // primary font stays and draws whatever it uses for a missing glyph.
        if (!provided(primary, cp)) {
            for (TTF_Font* f : fallbacks) {
                if (provided(f, cp)) {
                    g.font = f;
                    break;
                }
            }
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(g.font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
            g.advance = advance;
        }
        paragraph.push_back(g);
    }
    // Emits what follows the last newline; an empty text thus gives one empty line, and a text
    // ending in a newline gives an extra one.
    flush();

    int lineSkip = TTF_FontLineSkip(primary);
    int textWidth = 0;
    for (const Line& l : lines) textWidth = std::max(textWidth, l.width);
    int textHeight = static_cast<int>(lines.size()) * lineSkip;
    // Also true for text made only of spaces, since these are trimmed. No surface is made then,
    // but the reported size keeps the dimensions of the box.
    bool empty = textWidth == 0;
    int width = style.box.width > 0 ? static_cast<int>(std::ceil(style.box.width)) : textWidth;
    int height = style.box.height > 0 ? static_cast<int>(std::ceil(style.box.height)) : (empty ? 0 : textHeight);
    *contentSize = Size(static_cast<float>(width), static_cast<float>(height));
    if (empty || width <= 0 || height <= 0) return nullptr;

    SDL_Surface* target = createRgbaSurface(width, height);
    if (!target) return nullptr;
    // Text taller than the box gives a negative start and the blit clips it: 50 pixels of text
    // centred in 30 start at -10 and lose 10 at both ends.
    int y0 = style.vAlign == TextVAlignment::TOP      ? 0
             : style.vAlign == TextVAlignment::CENTER ? (height - textHeight) / 2
                                                      : height - textHeight;
    int ascent = TTF_FontAscent(primary);
    SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int x = style.hAlign == TextHAlignment::LEFT     ? 0
                : style.hAlign == TextHAlignment::CENTER ? (width - line.width) / 2
                                                         : width - line.width;
        int y = y0 + static_cast<int>(li) * lineSkip;
        std::size_t i = 0;
        while (i < line.glyphs.size()) {
            TTF_Font* font = line.glyphs[i].font;
            std::string run;
            int runWidth = 0;
            // Neighbouring glyphs of the same font are drawn in one call; a change of font starts
            // a new run.
            for (; i < line.glyphs.size() && line.glyphs[i].font == font; ++i) {
                appendUtf8(run, line.glyphs[i].cp);
                runWidth += line.glyphs[i].advance;
            }
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.c_str(), white)) {
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                // Puts both fonts on one baseline: with a primary ascent of 20 and a fallback
                // ascent of 16, the fallback run is drawn 4 pixels lower.
                SDL_Rect at{x, y + ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, target, &at);
                SDL_FreeSurface(glyphs);
            }
            // Moves on by the planned advances and not the surface's width, so the runs stay where
            // the layout measured them, even after a failed render.
            x += runWidth;
        }
    }
    // Blending onto transparent pixels darkens the glyph edges; the coverage is all that matters.
    SDL_LockSurface(target);
    for (int row = 0; row < target->h; ++row) {
        // Rows are reached through the pitch, which may be larger than four bytes times the width.
        auto* p = static_cast<Uint8*>(target->pixels) + row * target->pitch;
        for (int col = 0; col < target->w; ++col, p += 4) p[0] = p[1] = p[2] = 255;
    }
    SDL_UnlockSurface(target);
    return target;
}

RenderedText TextRaster::render(const std::string& text, const TextStyle& style) {
    std::string key = cacheKey(text, style);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) {
        // splice moves the entry to the front without copying it, so the iterators held in the map
        // stay valid.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return it->second->text;
    }
    RenderedText result;
    SDL_Surface* surface = renderSurface(text, style, &result.contentSize);
    if (surface) result.texture = Texture2D::createWithNativeSurface(surface, "text:" + text, false);
    // Results without a texture are cached as well, so empty text or a failed render is not worked
    // out again while its entry lasts.
    m_lru.push_front({key, result});
    m_cache[key] = m_lru.begin();
    if (m_lru.size() > kCacheCapacity) {
        // The map entry goes first, because its key is read from the list node that the next line
        // destroys. The new entry is at the front, so it is not the one dropped.
        m_cache.erase(m_lru.back().key);
        m_lru.pop_back();
    }
    return result;
}

}  // namespace engine::detail
