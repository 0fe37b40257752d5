// Scroll views.
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Shows a container node through a view rectangle and scrolls by moving that container, whose
// position is the content offset. Drags set the offset directly; animated moves run a
// ContainerMove on the container, with a callback scheduled under this key to keep the delegate
// informed. A new touch stops both. When the touch ends, relocateContainer brings a container that
// was pulled too far back into range, and visit clips the drawing to the view size if clipping is
// on.
constexpr const char* kAnimatedScrollKey = "scrollView.animatedScroll";

// Moves the container to a point over a duration (through its position setter).
class ContainerMove : public ActionInterval {
public:
    static ContainerMove* create(float duration, const Vec2& to) {
        auto* move = new ContainerMove();
        move->initWithDuration(duration);
        move->m_to = to;
        move->autorelease();
        return move;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Read at the start rather than at creation, so the move begins wherever the container is
        // by then.
        m_from = target->getPosition();
    }
    void update(float t) override {
        // Each step is computed from the two fixed ends, so rounding does not add up: from (0, 0)
        // to (0, -100), t = 0.25 gives (0, -25).
        if (m_target) m_target->setPosition(m_from + (m_to - m_from) * t);
    }

private:
    Vec2 m_from, m_to;
};

}  // namespace

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    // setContainer ignores null, so a missing container has to be replaced by a new Layer here.
    setContainer(container ? container : Layer::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) return;
    if (m_container) removeChild(m_container, true);
    m_container = container;
    // With the anchor respected and set to zero, the container's position is its lower left corner
    // at any scale. The offset limits in minContainerOffset depend on that.
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Vec2::ZERO);
    addChild(m_container);
    m_container->setPosition(Vec2::ZERO);
}

void ScrollView::setViewSize(const Size& size) { m_viewSize = size; }

// This is the size of the scrolled content, not of the visible window, which is m_viewSize. The
// container gets it too because the offset limits are computed from the container's size.
void ScrollView::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    if (m_container) m_container->setContentSize(size);
}

void ScrollView::setTouchEnabled(bool enabled) {
    // The listener pointer doubles as the enabled flag, so repeating a call neither registers a
    // second listener nor removes a missing one.
    if (enabled == (m_listener != nullptr)) return;
    if (!enabled) {
        m_eventDispatcher->removeEventListener(m_listener);
        m_listener = nullptr;
        // A drag in progress is dropped as well; otherwise m_touch would stay set and onTouchBegan
        // would refuse new touches after enabling again.
        m_dragging = false;
        m_touch = nullptr;
        return;
    }
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
}

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2::ZERO; }

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

// The lowest offset is where the content's far edge meets that of the view: a view 200 wide over
// content 300 wide at scale 2 gives 200 - 600 = -400. Content smaller than the view gives 0, which
// pins it to the origin and keeps the lower limit from exceeding the upper one, as std::clamp
// requires.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return Vec2::ZERO;
    Size content = m_container->getContentSize();
    float scaleX = m_container->getScaleX(), scaleY = m_container->getScaleY();
    return Vec2(std::min(0.0f, m_viewSize.width - content.width * scaleX),
                std::min(0.0f, m_viewSize.height - content.height * scaleY));
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::notifyScroll() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // A bounceable view accepts an offset out of range, which lets a drag pull the content past
    // its edge until the touch ends. Otherwise the offset is clamped at once.
    Vec2 target = m_bounceable ? offset : clampedOffset(offset);
    if (m_container) m_container->setPosition(target);
    notifyScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!m_container) return;
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    // An earlier move left running would set the position against the new one. This also ends
    // unrelated actions on the container.
    m_container->stopAllActions();
    m_container->runAction(ContainerMove::create(duration, offset));
    // The delegate hears of every frame of the move; the last call comes once the container is there.
    float left = duration;
    schedule(
        [this, left](float dt) mutable {
            left -= dt;
            notifyScroll();
            if (left <= 0 || !m_container || m_container->getNumberOfRunningActions() == 0) {
                unschedule(kAnimatedScrollKey);
            }
        },
        kAnimatedScrollKey);
}

void ScrollView::setZoomScale(float scale) {
    if (!m_container) return;
    m_container->setScale(scale);
    if (m_delegate) m_delegate->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return m_container ? m_container->getScale() : 1.0f; }

// Converts two opposite corners to world space. Taking minima and absolute differences keeps the
// size positive even when a negative scale swaps the corners.
Rect ScrollView::getViewRect() const {
    Vec2 a = convertToWorldSpace(Vec2::ZERO);
    Vec2 b = convertToWorldSpace(Vec2(m_viewSize.width, m_viewSize.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A set m_touch means that another finger is already dragging, so a second one is turned down.
    if (!m_visible || m_touch || !m_container) return false;
    // A hidden ancestor hides this view while its own m_visible stays true, so the whole parent
    // chain is checked.
    for (Node* p = m_parent; p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    m_touch = touch;
    m_dragging = true;
    m_touchMoved = false;
    // Both halves of an animated move, the notifying callback and the action, have to stop, or the
    // container would go on sliding under the finger.
    unschedule(kAnimatedScrollKey);
    m_container->stopAllActions();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch != m_touch || !m_dragging) return;
    Vec2 delta = touch->getDelta();
    switch (m_direction) {
        case Direction::HORIZONTAL: delta.y = 0; break;
        case Direction::VERTICAL: delta.x = 0; break;
        case Direction::NONE: delta = Vec2::ZERO; break;
        case Direction::BOTH: break;
    }
    // Movement along a locked axis does not count: a purely sideways drag in a vertical view
    // leaves m_touchMoved false and the delegate uncalled.
    if (delta == Vec2::ZERO) return;
    m_touchMoved = true;
    setContentOffset(getContentOffset() + delta, false);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != m_touch) return;
    // Cleared before relocating, so the view can take a new touch while the container is still
    // moving back.
    m_touch = nullptr;
    m_dragging = false;
    relocateContainer(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

// Moves the container to the nearest allowed offset: with limits -400 and 0, an offset of -450
// goes to -400 and one of 30 goes to 0. One already in range returns early, with no action started
// and no call to the delegate.
void ScrollView::relocateContainer(bool animated) {
    Vec2 current = getContentOffset();
    Vec2 target = clampedOffset(current);
    if (target == current) return;
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
    } else {
        setContentOffset(target, false);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    if (!m_clippingToBounds) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // The clip covers the view size, not the larger content. The push and pop must stay paired
    // around the visit, or the clip would also affect nodes drawn later.
    renderer.pushClipRect(world.applyRect(Rect(Vec2::ZERO, m_viewSize)));
    Node::visit(renderer, parentTransform);
    renderer.popClipRect();
}

}  // namespace engine
