// Placeholders for missing pictures.
#include "Placeholder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SdlSupport.h"
#include "TextRaster.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MissingPictures.h"

namespace engine::detail {
namespace {

constexpr float kDefaultSide = 64;
constexpr const char* kTableName = "placeholders.tsv";
// Table entries above this limit are refused, while sizes handed to create are clamped to it.
constexpr int kMaxSide = 4096;

// A stable tint per name, so that the same missing picture always looks the same.
SDL_Color tintFor(const std::string& name) {
    // FNV-1a over the bytes, with the 32-bit product wrapping. Each channel takes seven bits of
    // the hash and lands in 96..223, so the halved edge colour in create (48..111) is darker than
    // the fill for every name.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    auto channel = [&](int shift) { return static_cast<Uint8>(96 + ((h >> shift) & 0x7F)); };
    return SDL_Color{channel(0), channel(8), channel(16), 255};
}

}  // namespace

Placeholder& Placeholder::getInstance() {
    // Never deleted, so it can still be used while other statics are being destroyed.
    static Placeholder* instance = new Placeholder();
    return *instance;
}

void Placeholder::loadTable() {
    std::string path = FileUtils::getInstance()->fullPathForFilename(kTableName);
    // The path is looked up on every call, but the table is parsed again only when that path
    // changes; edits to the same file go unnoticed. An empty path is remembered too, which keeps
    // the "not found" message from repeating for each picture.
    if (m_tableRead && path == m_tablePath) return;
    m_tableRead = true;
    m_tablePath = path;
    m_sizes.clear();
    if (path.empty()) {
        log("%s not found: missing pictures are %gx%g", kTableName, kDefaultSide, kDefaultSide);
        return;
    }
    auto text = FileUtils::getInstance()->getStringFromFile(path);
    // The path is already marked as read, so an unreadable file leaves the table empty and is not
    // tried again until the path changes.
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files with CRLF line ends would otherwise carry the '\r' into the height and fail the
        // number check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, width, height;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t')) {
            log("%s line %d: expected name, width and height separated by tabs", kTableName, number);
            continue;
        }
        char* endW = nullptr;
        char* endH = nullptr;
        long w = std::strtol(width.c_str(), &endW, 10);
        long h = std::strtol(height.c_str(), &endH, 10);
        // The end pointers must reach the terminator, so "64px" is refused. An empty field parses
        // as 0 and falls to the w <= 0 test; an overflowing number becomes LONG_MAX and falls to
        // the upper limit.
        if (name.empty() || *endW != '\0' || *endH != '\0' || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            log("%s line %d: bad entry \"%s\"", kTableName, number, line.c_str());
            continue;
        }
        // When a name is listed twice, the later line wins.
        m_sizes[name] = Size(static_cast<float>(w), static_cast<float>(h));
    }
}

Size Placeholder::sizeFor(const std::string& name) {
    loadTable();
    auto it = m_sizes.find(name);
    // An entry for the full name has priority: "ui/a.png" is tried first, then "a.png".
    if (it == m_sizes.end()) it = m_sizes.find(std::filesystem::path(name).filename().string());
    return it != m_sizes.end() ? it->second : Size(kDefaultSide, kDefaultSide);
}

SDL_Surface* Placeholder::create(const std::string& name) { return create(name, sizeFor(name)); }

SDL_Surface* Placeholder::create(const std::string& name, const Size& size) {
    // Rounds to the nearest pixel (63.5 gives 64) and raises a zero size to 1.
    int w = std::clamp(static_cast<int>(size.width + 0.5f), 1, kMaxSide);
    int h = std::clamp(static_cast<int>(size.height + 0.5f), 1, kMaxSide);
    // The name counts as missing before the surface exists, so it is reported even if the
    // allocation below fails. Later calls with another size log nothing.
    if (m_reported.insert(name).second) log("missing picture %s: showing a %dx%d placeholder", name.c_str(), w, h);
    SDL_Surface* surface = createRgbaSurface(w, h);
    if (!surface) return nullptr;
    SDL_Color tint = tintFor(name);
    const SDL_PixelFormat* f = surface->format;
    // SDL_FillRect writes the alpha without blending, so the inside stays translucent at 160 and
    // the edge opaque.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(f, tint.r, tint.g, tint.b, 160));
    // The border is 2 pixels once both sides reach 24, otherwise 1: 64x64 gives 24 / 12 = 2.
    int border = std::max(1, std::min({w, h, 24}) / 12);
    Uint32 edge = SDL_MapRGBA(f, static_cast<Uint8>(tint.r / 2), static_cast<Uint8>(tint.g / 2),
                              static_cast<Uint8>(tint.b / 2), 255);
    SDL_Rect sides[4] = {{0, 0, w, border}, {0, h - border, w, border}, {0, 0, border, h}, {w - border, 0, border, h}};
    for (const SDL_Rect& r : sides) SDL_FillRect(surface, &r, edge);

    TextStyle style;
    style.fontPath = kDefaultFontFile;
    // A height of 64 gives 16, limited to 14; a height of 20 gives 5, raised to 6.
    style.size = std::clamp(h / 4, 6, 14);
    style.box = Size(static_cast<float>(std::max(1, w - 2 * border - 2)), 0);
    style.hAlign = TextHAlignment::CENTER;
    Size textSize;
    if (SDL_Surface* text = TextRaster::getInstance().renderSurface(name, style, &textSize)) {
        SDL_SetSurfaceColorMod(text, 32, 32, 32);
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        // Text taller than the picture starts at the top border instead of above it, so its
        // beginning stays visible.
        SDL_Rect at{border + 1, std::max(border, (h - text->h) / 2), text->w, text->h};
        // Clipping keeps a long name off the border. On a 1x1 picture the inner size would be -1;
        // it becomes 0 and no text is drawn.
        SDL_Rect clip{border, border, std::max(0, w - 2 * border), std::max(0, h - 2 * border)};
        SDL_SetClipRect(surface, &clip);
        SDL_BlitSurface(text, nullptr, surface, &at);
        SDL_SetClipRect(surface, nullptr);
        SDL_FreeSurface(text);
    }
    return surface;
}

}  // namespace engine::detail

namespace engine {

void logMissingPicturesOnce() {
    auto& placeholders = detail::Placeholder::getInstance();
    // The first call uses up the summary even when the count is still 0; pictures missed
    // afterwards are not summed up until forgetMissingPictures.
    if (placeholders.takeSummary()) log("%zu pictures missing", getMissingPictureCount());
}

void forgetMissingPictures() { detail::Placeholder::getInstance().forget(); }

std::size_t getMissingPictureCount() { return detail::Placeholder::getInstance().reported().size(); }

std::vector<std::string> getMissingPictureNames() {
    const auto& names = detail::Placeholder::getInstance().reported();
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace engine
