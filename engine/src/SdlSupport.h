// Small SDL helpers shared by the engine's media sources (pictures, text, rendering); never seen outside engine/.
#pragma once

#include <SDL.h>

#include <string>

namespace engine::detail {

// Initialises SDL2_image (PNG, JPEG) once.
void ensureImageLibrary();
// Initialises SDL2_ttf once; false when it cannot start.
bool ensureFontLibrary();

// A new RGBA surface (bytes in R, G, B, A order), cleared to transparent; null on failure (logged).
SDL_Surface* createRgbaSurface(int width, int height);
// Converts to RGBA and frees the original; null in, null out.
SDL_Surface* toRgba(SDL_Surface* surface);
// Loads a picture file as an RGBA surface; null (logged) when it cannot be decoded.
SDL_Surface* loadRgbaSurface(const std::string& fullPath);
// What a saved picture keeps of the alpha channel: as it is; every pixel made opaque (a screen's pixels, whose
// alpha nobody sees); or the straight colours laid over black first (a translucent picture as it would show on
// a black screen).
enum class SavedAlpha { Kept, Opaque, OverBlack };
// Saves as PNG or JPEG (JPEG drops the alpha channel); false (logged) on failure.
bool saveSurface(SDL_Surface* surface, const std::string& fullPath, bool jpeg, SavedAlpha alpha = SavedAlpha::Kept);
// True when the path ends with ".jpg" or ".jpeg", in any case.
bool hasJpegExtension(const std::string& path);

// Drops every renderer's uploaded copy of a texture that is going away (implemented by the renderer).
void forgetUploadedTexture(unsigned textureId);

}  // namespace engine::detail
