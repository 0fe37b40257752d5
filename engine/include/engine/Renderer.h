// Draws the running tree through SDL_Renderer: accelerated into a window, or in software on a surface.
#pragma once

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Math.h"

namespace engine {

class Renderer : public SceneRenderer {
public:
    ~Renderer() override;

    // Software rendering on an RGBA surface of the given pixel size; needs no video driver.
    static std::shared_ptr<Renderer> createSoftware(int width, int height);
    // Accelerated rendering into a window opened by the engine's window (its native SDL_Window*).
    static std::shared_ptr<Renderer> createForWindow(void* nativeWindow);

    // Clears, visits the scene (z order, visibility, opacity and colour) and presents.
    void render(Scene* scene) override;
    // Saves the last rendered frame as PNG or JPEG (by the file's extension).
    bool saveFrame(const std::string& path) const;
    // Pixel size of the target.
    int width() const;
    int height() const;

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    Renderer();
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
