// Render textures.
#include "engine/RenderTexture.h"

#include <algorithm>

#include "SdlSupport.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (rt->initWithSize(width, height)) {
        rt->autorelease();
        return rt;
    }
    // Not in the autorelease pool yet, so a failed object is deleted directly.
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render texture of %dx%d refused", width, height);
        return false;
    }
    m_renderer = Renderer::createSoftware(width, height);
    if (!m_renderer) return false;
    m_renderer->setOffscreenMapping();
    m_renderer->clear(Color4B(0, 0, 0, 0));
    SDL_Surface* pixels = detail::createRgbaSurface(width, height);
    m_texture = Texture2D::createWithNativeSurface(pixels, "render texture", false);
    if (!m_texture) return false;
    m_sprite = Sprite::createWithTexture(m_texture.get());
    m_sprite->setAnchorPoint(Vec2::ZERO);
    addChild(m_sprite);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() {
    // A repeated begin is ignored, so one push always matches the one pop in end.
    if (m_begun) return;
    m_begun = true;
    Renderer::pushOffscreenTarget(m_renderer.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) { m_renderer->clear(Color4B(Color4F(r, g, b, a))); }

void RenderTexture::end() {
    if (!m_begun) return;
    m_begun = false;
    // The flag and the target stack are restored before the early return below, so a failed flush
    // still leaves begin and end balanced.
    Renderer::popOffscreenTarget();
    auto* drawn = static_cast<SDL_Surface*>(m_renderer->flush());
    auto* target = static_cast<SDL_Surface*>(m_texture->getNativeSurface());
    if (!drawn || !target) return;
    // Blending onto the cleared picture leaves translucent colours multiplied by their alpha; the texture
    // keeps straight alpha like every picture file.
    SDL_ConvertPixels(drawn->w, drawn->h, drawn->format->format, drawn->pixels, drawn->pitch, target->format->format,
                      target->pixels, target->pitch);
    // Rows are stepped by pitch, which may exceed width * 4, and the loop relies on four-byte
    // pixels with alpha in the last byte.
    for (int row = 0; row < drawn->h; ++row) {
        auto* out = static_cast<Uint8*>(target->pixels) + row * target->pitch;
        for (int x = 0; x < drawn->w; ++x, out += 4) {
            Uint8 a = out[3];
            // Alpha 0 would divide by zero, and at 255 the colour is already straight.
            if (a == 0 || a == 255) continue;
            // A channel of 200 drawn at alpha 128 is stored as about 100, and 100 * 255 / 128
            // brings back 199. Rounding can leave a channel just above its alpha: 129 at alpha 128
            // gives 256, which the cap keeps from wrapping to 0.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<Uint8>(std::min(255, out[c] * 255 / a));
        }
    }
    // Comes after the last pixel write, so that the texture is marked with the finished picture in
    // place.
    m_texture->markPixelsChanged();
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format) {
    // The empty test comes first because front() needs a character. Any ".." is refused, even
    // inside a name such as "a..b.png"; plain subfolders pass.
    if (fileName.empty() || fileName.find("..") != std::string::npos || fileName.front() == '/') {
        log("render texture: refused to save under the name \"%s\"", fileName.c_str());
        return false;
    }
    std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
    // A JPEG has no alpha: it gets the colours as they show over the black of the screen, not the straight
    // colours the texture keeps, which are paler wherever the drawing is translucent.
    const bool jpeg = format == Format::JPEG;
    // Saves what the last completed end copied into the texture; drawing still open since begin is
    // not included.
    bool ok = detail::saveSurface(static_cast<SDL_Surface*>(m_texture->getNativeSurface()), path, jpeg,
                                  jpeg ? detail::SavedAlpha::OverBlack : detail::SavedAlpha::Kept);
    // A failed save keeps the path of the previous successful one.
    if (ok) m_lastSavedPath = path;
    return ok;
}

}  // namespace engine
