// SDL helpers for pictures and surfaces.
#include "SdlSupport.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/Log.h"

namespace engine::detail {

// Loads, converts and saves pictures as SDL surfaces, with RGBA32 as the common pixel layout, and
// starts the image and font libraries on first use. Loading decodes a file and hands the result to
// toRgba, which takes over its argument; saving leaves the caller's surface unchanged and alters
// only temporary copies. A surface returned by the loading and creating functions is the caller's
// to free. If a decoder cannot start, that is only logged: the load or save still runs and reports
// its own error.
void ensureImageLibrary() {
    // Pictures from outside are decoded on worker threads too: the decoders start once, whoever asks first.
    static std::once_flag started;
    std::call_once(started, [] {
        int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init returns the decoders that are running, so a partial start (PNG but not JPEG) is
        // logged too. The lambda still returns normally, so a failed start is not tried again.
        if ((IMG_Init(wanted) & wanted) != wanted) log("SDL_image could not start every decoder: %s", IMG_GetError());
    });
}

bool ensureFontLibrary() {
    static int state = 0;  // 0 not tried, 1 running, -1 failed
    if (state == 0) {
        // A failure is remembered as well: later calls return false without a new attempt or a
        // second log line.
        state = TTF_Init() == 0 ? 1 : -1;
        if (state < 0) log("SDL_ttf could not start: %s", TTF_GetError());
    }
    return state > 0;
}

SDL_Surface* createRgbaSurface(int width, int height) {
    // Sizes below 1 are raised to 1, so a request for 0x20 gives a 1x20 surface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Already in the right layout: the same pointer comes back, so the caller must go on with the
    // result alone and free it once.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so the original is gone even when null is returned.
    SDL_FreeSurface(surface);
    if (!converted) log("cannot convert a surface to RGBA: %s", SDL_GetError());
    return converted;
}

SDL_Surface* loadRgbaSurface(const std::string& fullPath) {
    ensureImageLibrary();
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("cannot decode the picture %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    return toRgba(loaded);
}

bool hasJpegExtension(const std::string& path) {
    std::string lower = path;
    // Taking unsigned char keeps std::tolower defined for bytes above 127, as in UTF-8 names.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto endsWith = [&](const char* ext) {
        std::string e(ext);
        // The length test comes first because the unsigned subtraction would wrap for a path
        // shorter than the extension.
        return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

namespace {

// An RGBA copy with every pixel opaque, over black when asked; null (logged) on failure.
SDL_Surface* opaqueCopy(SDL_Surface* surface, bool overBlack) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) {
        log("cannot copy a %dx%d picture to save: %s", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    for (int row = 0; row < copy->h; ++row) {
        // Rows are stepped by pitch, which may be larger than width * 4.
        auto* pixel = static_cast<Uint8*>(copy->pixels) + row * copy->pitch;
        for (int x = 0; x < copy->w; ++x, pixel += 4) {
            if (overBlack && pixel[3] != 255) {
                // Needs the old alpha, so it runs before alpha becomes 255. Adding 127 rounds to
                // nearest: 200 at alpha 128 gives 25727 / 255 = 100.
                for (int c = 0; c < 3; ++c) pixel[c] = static_cast<Uint8>((pixel[c] * pixel[3] + 127) / 255);
            }
            pixel[3] = 255;
        }
    }
    return copy;
}

}  // namespace

bool saveSurface(SDL_Surface* surface, const std::string& fullPath, bool jpeg, SavedAlpha alpha) {
    if (!surface) return false;
    if (alpha != SavedAlpha::Kept) {
        SDL_Surface* copy = opaqueCopy(surface, alpha == SavedAlpha::OverBlack);
        if (!copy) return false;
        // The copy is opaque already; passing Kept skips this branch, so the recursion ends after
        // one step.
        const bool ok = saveSurface(copy, fullPath, jpeg, SavedAlpha::Kept);
        SDL_FreeSurface(copy);
        return ok;
    }
    ensureImageLibrary();
    int result = 0;
    if (jpeg) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        if (!rgb) {
            log("cannot convert for JPEG %s: %s", fullPath.c_str(), SDL_GetError());
            return false;
        }
        result = IMG_SaveJPG(rgb, fullPath.c_str(), 90);
        SDL_FreeSurface(rgb);
    } else {
        result = IMG_SavePNG(surface, fullPath.c_str());
    }
    if (result != 0) {
        log("cannot save %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::detail
