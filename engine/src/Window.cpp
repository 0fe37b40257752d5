// The desktop window on SDL: mouse and fingers become touches, keys become the back key, window state
// changes become background and foreground.
#include "engine/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"

namespace engine {

// Owns the SDL window and translates SDL events into calls of the game's handlers. Pumping takes
// events off the SDL queue and passes them one by one to handle, which sorts them by kind. Mouse
// and finger positions are converted to pixels before they leave as touches, with id 0 for the
// mouse and ids from 1 for fingers. The pressed button, the finger table and the background flag
// carry state from one event to the next, so that a handler sees matched beginnings and ends.
struct Window::Impl {
    SDL_Window* window = nullptr;
    Handlers handlers;
    bool mouseDown = false;
    bool background = false;
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids are large; the game sees small ones

    void pixelSize(int& w, int& h) const { SDL_GetWindowSizeInPixels(window, &w, &h); }

    // Mouse positions are in window points, which differ from pixels on high-density screens.
    void pointsToPixels(float& x, float& y) const {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        pixelSize(pw, ph);
        SDL_GetWindowSize(window, &ww, &wh);
        // The size stays 0 if SDL cannot report it, and the position is then left as it is.
        // Otherwise, in a window 800 points and 1600 pixels wide, x = 100 becomes 200.
        if (ww > 0 && wh > 0) {
            x *= static_cast<float>(pw) / static_cast<float>(ww);
            y *= static_cast<float>(ph) / static_cast<float>(wh);
        }
    }

    void touch(TouchPhase phase, int id, float x, float y) {
        if (handlers.touch) handlers.touch(phase, id, x, y);
    }

    int fingerId(SDL_FingerID finger, bool add) {
        auto found = fingers.find(finger);
        if (found != fingers.end()) return found->second;
        // Motion and release pass add = false, so a finger whose press was not seen gets -1 and is
        // ignored by the caller.
        if (!add) return -1;
        // Picks the smallest free id from 1 up. With fingers 1 and 2 down, lifting the first frees
        // its id, and the next finger gets 1 again. 0 is left to the mouse.
        int id = 1;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; })) {
            ++id;
        }
        fingers.emplace(finger, id);
        return id;
    }

    void setBackground(bool toBackground) {
        // Minimizing can bring both a minimized and a focus-lost event; this test turns such pairs
        // into a single handler call.
        if (toBackground == background) return;
        // Stored before the handler runs, so isInBackground already gives the new state inside it.
        background = toBackground;
        const auto& handler = toBackground ? handlers.background : handlers.foreground;
        if (handler) handler();
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                if (handlers.quit) handlers.quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setBackground(false);
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            case SDL_KEYUP:
                // Acting on the release means that a key held down goes back once, however long it
                // is held.
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                     event.key.keysym.sym == SDLK_AC_BACK) &&
                    handlers.back) {
                    handlers.back();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                handleMouse(event);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                handleFinger(event.tfinger, event.type);
                break;
            default:
                break;
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                setBackground(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                setBackground(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int w = 0, h = 0;
                // The size is asked for again in pixels because the event's own numbers are in
                // window points.
                pixelSize(w, h);
                if (handlers.resize) handlers.resize(w, h);
                break;
            }
            default:
                break;
        }
    }

    void handleMouse(const SDL_Event& event) {
        // Touches already arrive as fingers; SDL's mouse copies of them are dropped.
        if (event.type == SDL_MOUSEMOTION) {
            // Motion counts only while the left button is down, as a touch has no hovering.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return;
            auto x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
            pointsToPixels(x, y);
            touch(TouchPhase::Moved, 0, x, y);
            return;
        }
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
        auto x = static_cast<float>(b.x), y = static_cast<float>(b.y);
        pointsToPixels(x, y);
        // The flag makes Began and Ended alternate for id 0: a second press without a release, or
        // a release without a press, is dropped.
        if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown) {
            mouseDown = true;
            touch(TouchPhase::Began, 0, x, y);
        } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown) {
            mouseDown = false;
            touch(TouchPhase::Ended, 0, x, y);
        }
    }

    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int pw = 0, ph = 0;
        pixelSize(pw, ph);
        // SDL gives finger positions as fractions of the window, so 0.5 in a window 1600 pixels
        // wide is x = 800. They need no conversion from points.
        float x = f.x * static_cast<float>(pw), y = f.y * static_cast<float>(ph);
        if (type == SDL_FINGERDOWN) {
            touch(TouchPhase::Began, fingerId(f.fingerId, true), x, y);
        } else if (type == SDL_FINGERMOTION) {
            int id = fingerId(f.fingerId, false);
            if (id >= 0) touch(TouchPhase::Moved, id, x, y);
        } else {
            int id = fingerId(f.fingerId, false);
            if (id < 0) return;
            // The id is copied out and the entry erased before the handler is called, so the table
            // no longer holds the finger while Ended is handled.
            fingers.erase(f.fingerId);
            touch(TouchPhase::Ended, id, x, y);
        }
    }
};

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    // Switches off SDL's copying of touches into mouse events and the reverse; otherwise one press
    // could be reported twice, under two ids.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("cannot start the video system: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log("cannot open a window of %dx%d: %s", width, height, SDL_GetError());
        // SDL counts the starts of each subsystem, so the successful start above has to be paired
        // with a quit on this path too. After success the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::~Window() {
    // The window has to go before the video system that it belongs to is shut down.
    SDL_DestroyWindow(m_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The video system's helpers (the desktop bus among them) are only let go by a full shutdown, which may
    // happen once nothing else of SDL is running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::setHandlers(Handlers handlers) { m_impl->handlers = std::move(handlers); }

// With a positive waitMs this sleeps until the first event or the timeout, and a timeout ends the
// call. After a first event, or with 0 or less, it handles everything queued without waiting.
// Handlers run inside this call, on the caller's thread.
void Window::pumpEvents(int waitMs) {
    SDL_Event event;
    if (waitMs > 0) {
        if (!SDL_WaitEventTimeout(&event, waitMs)) return;
        m_impl->handle(event);
    }
    while (SDL_PollEvent(&event)) m_impl->handle(event);
}

// Asks SDL each time instead of keeping a copy, so the result is current even before a resize
// event has been handled.
int Window::pixelWidth() const {
    int w = 0, h = 0;
    m_impl->pixelSize(w, h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    m_impl->pixelSize(w, h);
    return h;
}

bool Window::isInBackground() const { return m_impl->background; }

// This is the SDL_Window itself, still owned by this object and valid only until it is destroyed.
void* Window::nativeHandle() const { return m_impl->window; }

}  // namespace engine
