// The view: frame size in pixels, the design resolution and its policy, the visible area, and the
// conversion of window pixels (origin top-left) into design coordinates (origin bottom-left).
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

enum class ResolutionPolicy {
    EXACT_FIT,     // the whole design fills the frame, stretched
    NO_BORDER,     // fills the frame, cropping one side
    SHOW_ALL,      // the whole design is visible, with borders
    FIXED_HEIGHT,  // the design height is kept, the width follows the frame
    FIXED_WIDTH,   // the design width is kept, the height follows the frame
};

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithFrameSize(const std::string& name, float width, float height);

    const std::string& getViewName() const { return m_name; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The part of the frame the design is drawn into, in pixels (origin bottom-left).
    const Rect& getViewPortRect() const { return m_viewPort; }

    Vec2 pixelToDesign(float px, float py) const;
    Vec2 designToPixel(const Vec2& design) const;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Touches from the host, in window pixels with the origin at the top left.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);

    // With multi-touch off, only the first finger down is delivered until it lifts.
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouch = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouch; }

    bool isOpenGLReady() const { return true; }
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

private:
    GLView() = default;
    void updateDesignResolution();

    std::string m_name;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::EXACT_FIT;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewPort;
    bool m_multipleTouch = true;
    bool m_ended = false;
    int m_firstTouchId = -1;
};

}  // namespace engine
