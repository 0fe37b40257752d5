// Draws nodes into a picture of its own instead of the screen: begin (with a clear colour), visit nodes
// (node->visit()) or whole scenes, end; the result shows through its sprite and saves as PNG or JPEG.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class RenderTexture : public Node {
public:
    enum class Format { PNG, JPEG };

    // Width and height in design units, one pixel each.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(const Color4F& color) { beginWithClear(color.r, color.g, color.b, color.a); }
    void clear(float r, float g, float b, float a);
    void end();
    // Writes into the writable folder, at once; JPEG has no alpha. False (logged) on failure.
    bool saveToFile(const std::string& fileName, Format format = Format::PNG);
    // The full path the last save wrote.
    const std::string& getLastSavedPath() const { return m_lastSavedPath; }

    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture.get(); }

private:
    std::shared_ptr<Renderer> m_renderer;
    RefPtr<Texture2D> m_texture;
    Sprite* m_sprite = nullptr;  // not owned: a child
    bool m_begun = false;
    std::string m_lastSavedPath;
};

}  // namespace engine
