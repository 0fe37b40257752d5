// The view: design resolution policies and touch input in window pixels.
#include "engine/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {
namespace {

// Maps window pixels, whose y runs down from the top, to design coordinates, whose y runs up, and
// passes touches on in design units. The frame size, design size and policy are the inputs;
// updateDesignResolution derives the scales and viewport from them and has to run after any of
// them changes. The handleTouches methods share deliver, which converts each point and hands the
// batch to the director's event dispatcher. The context attributes are one value shared by all
// views.
GLContextAttrs g_contextAttrs;

}  // namespace

GLView* GLView::create(const std::string& name) { return createWithFrameSize(name, 1080, 1920); }

GLView* GLView::createWithFrameSize(const std::string& name, float width, float height) {
    auto* view = new GLView();
    view->m_name = name;
    view->m_frameSize = Size(width, height);
    // Design and frame start out equal, so the scale is 1 until a design resolution is set.
    view->m_designSize = Size(width, height);
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // An unusable size leaves the old size and the old policy in force.
    if (width <= 0 || height <= 0) return;
    m_designSize = Size(width, height);
    m_policy = policy;
    updateDesignResolution();
}

// Example: a 1080x2160 frame with a 720x1280 design gives raw scales of 1.5 and 1.6875, from which
// the policy picks or keeps both.
void GLView::updateDesignResolution() {
    if (m_designSize.width <= 0 || m_designSize.height <= 0 || m_frameSize.width <= 0 || m_frameSize.height <= 0) {
        return;
    }
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        case ResolutionPolicy::NO_BORDER:
            // The larger scale fills the frame and crops the design: 1.6875 makes the viewport
            // 1215 wide, with its left edge at -67.5.
            m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            // The smaller scale shows the whole design with bars: 1.5 makes the viewport 1920
            // high, with 120 pixels free below and above.
            m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            m_scaleX = m_scaleY;
            // The design width is replaced to fit the frame, here 1080 / 1.6875 = 640. The height
            // is left alone, so running this again after a resize still starts from the fixed
            // side.
            m_designSize.width = std::ceil(m_frameSize.width / m_scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            m_scaleY = m_scaleX;
            // The mirror case: the height becomes 2160 / 1.5 = 1440 while the width stays at 720.
            m_designSize.height = std::ceil(m_frameSize.height / m_scaleY);
            break;
        case ResolutionPolicy::EXACT_FIT:
            break;
    }
    float vw = m_designSize.width * m_scaleX;
    float vh = m_designSize.height * m_scaleY;
    m_viewPort = Rect((m_frameSize.width - vw) / 2, (m_frameSize.height - vh) / 2, vw, vh);
}

// Only NO_BORDER crops. In the example 1080 / 1.6875 = 640 of the 720 design units are visible
// across, and getVisibleOrigin returns (40, 0).
Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

// Flips y first, then removes the viewport offset and the scale. With SHOW_ALL in the example,
// pixel (540, 120) flips to y 2040 and maps to (360, 1280), the top edge of the design.
Vec2 GLView::pixelToDesign(float px, float py) const {
    float flippedY = m_frameSize.height - py;
    return Vec2((px - m_viewPort.origin.x) / m_scaleX, (flippedY - m_viewPort.origin.y) / m_scaleY);
}

// Exact reverse of pixelToDesign, so the flip comes last.
Vec2 GLView::designToPixel(const Vec2& d) const {
    float px = d.x * m_scaleX + m_viewPort.origin.x;
    float flippedY = d.y * m_scaleY + m_viewPort.origin.y;
    return Vec2(px, m_frameSize.height - flippedY);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

namespace {

void deliver(GLView& view, TouchPhase phase, const std::vector<int>& ids, const std::vector<float>& xs,
             const std::vector<float>& ys, int& firstTouchId) {
    std::vector<TouchPoint> points;
    // The shortest list sets the count, so arrays of unequal length are not read past their end.
    std::size_t n = std::min({ids.size(), xs.size(), ys.size()});
    // Only a finger's start is held back: the dispatcher ignores moves and ends of fingers it never saw
    // begin, and a finger that did begin is followed to its end even if the mode changes meanwhile.
    for (std::size_t i = 0; i < n; ++i) {
        if (phase == TouchPhase::Began && !view.isMultipleTouchEnabled()) {
            // -1 means no finger holds the single-touch slot. While one does, further starts are
            // skipped.
            if (firstTouchId != -1) continue;
            firstTouchId = ids[i];
        }
        points.push_back({ids[i], view.pixelToDesign(xs[i], ys[i])});
        // The slot is freed only by the finger that took it; the end of another finger leaves it
        // occupied.
        if ((phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) && ids[i] == firstTouchId) {
            firstTouchId = -1;
        }
    }
    if (!points.empty()) Director::getInstance()->getEventDispatcher()->dispatchTouches(phase, points);
}

}  // namespace

void GLView::handleTouchesBegin(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    deliver(*this, TouchPhase::Began, ids, xs, ys, m_firstTouchId);
}

void GLView::handleTouchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    deliver(*this, TouchPhase::Moved, ids, xs, ys, m_firstTouchId);
}

void GLView::handleTouchesEnd(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    deliver(*this, TouchPhase::Ended, ids, xs, ys, m_firstTouchId);
}

void GLView::handleTouchesCancel(const std::vector<int>& ids, const std::vector<float>& xs,
                                 const std::vector<float>& ys) {
    deliver(*this, TouchPhase::Cancelled, ids, xs, ys, m_firstTouchId);
}

}  // namespace engine
