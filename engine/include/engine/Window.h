// The desktop window: opens a resizable window, reads its events and reports them as engine-level callbacks.
// What is drawn into it is presented by the renderer made for it (Renderer::createForWindow).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/EventDispatcher.h"

namespace engine {

class Window {
public:
    struct Handlers {
        // Window pixels, origin at the top left. The mouse (left button) is touch 0, fingers are 1 and up.
        std::function<void(TouchPhase phase, int id, float x, float y)> touch;
        // Escape or Backspace released.
        std::function<void()> back;
        // Minimised or lost the focus; restored or got it back. Each is reported once per change.
        std::function<void()> background;
        std::function<void()> foreground;
        // The new size in pixels.
        std::function<void(int width, int height)> resize;
        // The window was closed.
        std::function<void()> quit;
    };

    // Null (logged) when no window can be opened, for example without a display.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setHandlers(Handlers handlers);
    // Reads every pending event; with waitMs above 0, first waits up to that long for one to arrive.
    void pumpEvents(int waitMs = 0);

    int pixelWidth() const;
    int pixelHeight() const;
    bool isInBackground() const;
    // The SDL_Window*, for the renderer.
    void* nativeHandle() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
