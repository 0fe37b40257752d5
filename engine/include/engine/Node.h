// The scene tree: transform, z order, tags and names, visibility, opacity and colour, enter and exit,
// and the per-node shortcuts to the scheduler and the action manager.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class PhysicsBody;
class Renderer;
class Scene;

class Node : public Ref {
public:
    // The default tag; 0 is a tag like any other.
    static constexpr int INVALID_TAG = -1;

    ENGINE_CREATE_FUNC(Node)
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Children ordered by z, then by the order they arrived in.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const { return static_cast<T>(getChildByTag(tag)); }
    Node* getParent() const { return m_parent; }
    // The scene this node belongs to, or null.
    Scene* getScene() const;

    // --- identity ---
    int getTag() const { return m_tag; }
    virtual void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    int getLocalZOrder() const { return m_localZOrder; }
    virtual void setLocalZOrder(int z);
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }

    // --- transform ---
    // Every setter of the position, and every action or mover, goes through this one virtual setter.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The X scale; for uniform scale both are the same.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    // When set, the position names the bottom-left corner whatever the anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- appearance ---
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColorEnabled; }

    // --- lifecycle ---
    // Enter resumes the node's timers, update, actions and listeners, then enters the children.
    // Exit pauses them and exits the children. Both are safe to call twice.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer of the node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    void pause();
    void resume();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ---
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every timer and the per-frame update of the node; its actions keep running.
    void unscheduleAllCallbacks();

    // Member-function forms: the member itself is the key, so the same member can be unscheduled.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.0f, unsigned repeat = kRepeatForever,
                  float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule([self, selector](float dt) { (self->*selector)(dt); }, interval, repeat, delay,
                 selectorKey(selector));
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }
    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        std::string key = "@sel:";
        key.append(reinterpret_cast<const char*>(&selector), sizeof selector);
        return key;
    }

    // --- physics ---
    // Attaches a body (retained; a body belongs to one node). It is in the physics world while this node runs
    // in a scene created with physics, and follows the node's world position and rotation. Null detaches.
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return m_physicsBody.get(); }

    // --- drawing ---
    // Draws this node's own content with its world transform; the renderer visits the tree.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    // Draws the subtree: children with z below 0, this node, then the other children; nothing when
    // invisible. Nodes that clip or stencil their children override it.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws the subtree, with this node's own transform, into the render texture that has begun; does
    // nothing when none has.
    void visit();
    void sortAllChildren() const;

protected:
    void setParent(Node* parent) { m_parent = parent; }
    void insertChild(Node* child, int z);
    void markTransformDirty() { m_transformDirty = true; }
    virtual void onContentSizeChanged() {}

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_cascadeOpacityEnabled = false;
    Color3B m_realColor;
    Color3B m_displayedColor;
    bool m_cascadeColorEnabled = false;
    int m_tag = INVALID_TAG;
    std::string m_name;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    bool m_running = false;

    // Owned: each child is retained while it is in this list.
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderChildDirty = false;
    // Not owned: the parent owns this node.
    Node* m_parent = nullptr;

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    RefPtr<PhysicsBody> m_physicsBody;

private:
    void joinPhysicsWorld();
    void leavePhysicsWorld();
};

}  // namespace engine
