// A view of a larger container: the content offset is the container's position; touches drag it in the
// allowed directions, and with bounce on it may pass the edges while dragged and returns when released.
#pragma once

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/ScrollViewDelegate.h"

namespace engine {

class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    static ScrollView* create();
    // A null container gets a fresh layer.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // The container's size.
    void setContentSize(const Size& size) override;
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    bool isClippingToBounds() const { return m_clippingToBounds; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_listener != nullptr; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    // Not owned: the delegate must outlive the view or be cleared.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // Animated: the container moves there in a fixed 0.15 s, telling the delegate every frame.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves the container there over the duration (0: at once), telling the delegate every frame.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setZoomScale(float scale);
    float getZoomScale() const;

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    Rect getViewRect() const;
    Vec2 clampedOffset(const Vec2& offset) const;
    void relocateContainer(bool animated);
    void notifyScroll();

    static constexpr float kBounceDuration = 0.15f;

    Node* m_container = nullptr;  // not owned: a child
    Size m_viewSize;
    Direction m_direction = Direction::BOTH;
    bool m_bounceable = true;
    bool m_clippingToBounds = true;
    bool m_dragging = false;
    bool m_touchMoved = false;
    Touch* m_touch = nullptr;  // not owned: the dispatcher keeps it while it is claimed
    ScrollViewDelegate* m_delegate = nullptr;
    EventListenerTouchOneByOne* m_listener = nullptr;  // not owned: the dispatcher holds it
};

}  // namespace engine
