// The scene tree.
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsWorld.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Keeps the tree of nodes that a scene is made of: parents retain their children, pass opacity,
// colour and transforms down, and forward enter, exit and cleanup. Transforms and child order are
// computed lazily behind dirty flags. Actions, schedules and listeners live in the Director's
// shared services, registered under the node's address, and follow its running state. User
// callbacks may change the tree at any of these steps, so several methods work on retained copies.
// The counter here stamps each insertion or reorder, which settles the order of siblings with
// equal z.
unsigned g_orderOfArrival = 1;

}  // namespace

Node::Node() {
    Director* director = Director::getInstance();
    m_scheduler = director->getScheduler();
    m_actionManager = director->getActionManager();
    m_eventDispatcher = director->getEventDispatcher();
}

// A child may be retained elsewhere and outlive this node, so its parent pointer is cleared before
// it is released. The shared services hold this node's address, so its entries must be gone before
// the memory is.
Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_physicsBody) {
        leavePhysicsWorld();
        m_physicsBody->m_node = nullptr;
    }
    m_actionManager->removeAllActionsFromTarget(this);
    m_scheduler->unscheduleAll(this);
    m_eventDispatcher->removeEventListenersForTarget(this);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

// Refuses a null child and one that already has a parent; moving a node means removing it first.
// The child enters right away if this node is running, otherwise when this node does.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        ENGINE_CHECK(child, "addChild of a null node");
        return;
    }
    if (child->m_parent) {
        ENGINE_CHECK(!child->m_parent, "the child already has a parent");
        return;
    }
    insertChild(child, localZOrder);
    if (m_running) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, because adding to a running node calls the child's onEnter(), which may
    // look at the tag.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // This reference belongs to m_children and is given back by removeChild(),
    // removeAllChildrenWithCleanup() or the destructor.
    child->retain();
    child->m_localZOrder = z;
    child->m_orderOfArrival = g_orderOfArrival++;
    child->m_parent = this;
    child->markTransformDirty();
    if (!m_children.empty() && !m_reorderChildDirty) {
        const Node* last = m_children.back();
        // Appending breaks the order only if the last child has a higher z. After z values 0 and
        // 5, adding 3 requests a sort, while adding 5 does not, since the newer arrival number
        // already belongs last.
        if (last->m_localZOrder > z) m_reorderChildDirty = true;
    }
    m_children.push_back(child);
    // The child takes on the inherited opacity and colour at once instead of waiting for the next
    // change in the parent.
    if (m_cascadeOpacityEnabled) child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_cascadeColorEnabled) child->updateDisplayedColor(m_displayedColor);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Keep it alive through its own exit and cleanup; it may be inside one of its callbacks.
    RefPtr<Node> alive(child);
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    // Searched again because onExit() and cleanup() can run code that alters m_children, which
    // would invalidate the first iterator or already have removed the child.
    it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("removeChildByTag(tag = %d): child not found", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Emptying the member first lets callbacks add new children without disturbing this loop. The
    // releases wait for a second loop, so each sibling stays alive until the last one has exited.
    children.swap(m_children);
    for (Node* child : children) {
        if (m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
    }
    for (Node* child : children) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so this node can be gone when the call returns.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child) return;
    child->m_localZOrder = localZOrder;
    // A fresh arrival number puts the child after siblings of the same z, even if its z is
    // unchanged. The sorting itself is put off until the order is needed.
    child->m_orderOfArrival = g_orderOfArrival++;
    m_reorderChildDirty = true;
}

void Node::setLocalZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

// Orders by z, then by arrival. It can run from const methods because it changes nothing but the
// cached order.
void Node::sortAllChildren() const {
    if (!m_reorderChildDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

// The result refers to the live list, so adding or removing children while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return m_children;
}

// Searches direct children in drawing order and returns the first match when several share the
// tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    // Null when the topmost node is not a Scene, as for a subtree that has not been attached yet.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- transform ---

void Node::setPosition(const Vec2& position) {
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    // An unchanged size returns early, so onContentSizeChanged() is not called without a real
    // change.
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_transformDirty = true;
    onContentSizeChanged();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
void Node::setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    m_transformDirty = true;
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    m_transformDirty = true;
}

// Rebuilt when m_transformDirty is set and cached otherwise, so code that changes position, scale,
// rotation, skew, anchor or size has to set that flag.
AffineTransform Node::getNodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Adding the anchor here cancels the shift by -anchor at the end. For an unscaled, unrotated
    // node at (10, 10) with its anchor at (50, 50), the origin lands on (10, 10) instead of (-40,
    // -40).
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees: a positive rotation turns +x towards -y.
    float radians = -degreesToRadians(m_rotation);
    float cs = 1, sn = 0;
    if (m_rotation != 0) {
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform rotate{cs, sn, -sn, cs, 0, 0};
    AffineTransform t = AffineTransform::translation(x, y) * rotate;
    if (m_skewX != 0 || m_skewY != 0) {
        AffineTransform skew{1, std::tan(degreesToRadians(m_skewY)), std::tan(degreesToRadians(m_skewX)), 1, 0, 0};
        t = t * skew;
    }
    // The rightmost factor acts first: a point is moved so that the anchor is the origin, then
    // scaled, skewed, rotated and finally placed at the position. Changing the order would make
    // scaling and rotation pivot elsewhere.
    t = t * AffineTransform::scale(m_scaleX, m_scaleY) * AffineTransform::translation(-anchor.x, -anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Each ancestor is multiplied on the left, so its transform acts after those of the nodes
        // below it.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

// Takes the point relative to the anchor instead of the node's origin; convertToNodeSpaceAR() is
// the inverse.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// The box is in the parent's space and covers this node's content size; children reaching beyond
// it are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- appearance ---

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade its
    // opacity.
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->m_cascadeOpacityEnabled) parentOpacity = m_parent->m_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it does not overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    if (m_cascadeOpacityEnabled) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacityEnabled = enabled;
    // When cascading is switched off, the factor 255 returns the children to their own opacity
    // instead of leaving them dimmed.
    uint8_t childParent = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(childParent);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->m_cascadeColorEnabled) parentColor = m_parent->m_displayedColor;
    updateDisplayedColor(parentColor);
}

// Multiplies each channel by the parent's, with 255 as neutral, so a white parent leaves the
// colour unchanged. A node that does not cascade ends the walk down this branch.
void Node::updateDisplayedColor(const Color3B& parent) {
    m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parent.r / 255),
                               static_cast<uint8_t>(m_realColor.g * parent.g / 255),
                               static_cast<uint8_t>(m_realColor.b * parent.b / 255));
    if (m_cascadeColorEnabled) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColorEnabled = enabled;
    Color3B childParent = enabled ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children) child->updateDisplayedColor(childParent);
}

// --- lifecycle ---

void Node::onEnter() {
    RefPtr<Node> alive(this);
    m_running = true;
    resume();
    joinPhysicsWorld();
    // Entering can run code that adds or removes children, so the loop uses a retained copy and
    // skips those no longer attached here. A child added during the loop is not in the copy;
    // addChild() enters it, because m_running is already true.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        if (child->m_parent == this) child->onEnter();
    }
}

// Actions, schedules and listeners are paused, not removed, so a node taken out without cleanup
// carries on at its next onEnter().
void Node::onExit() {
    RefPtr<Node> alive(this);
    pause();
    m_running = false;
    leavePhysicsWorld();
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        if (child->m_parent == this) child->onExit();
    }
}

// Drops the actions and schedules of the whole subtree. Event listeners are left in place; the
// destructor removes those.
void Node::cleanup() {
    stopAllActions();
    m_scheduler->unscheduleAll(this);
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->cleanup();
}

void Node::pause() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
    m_eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
    m_eventDispatcher->resumeEventListenersForTarget(this);
}

// --- physics ---

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == m_physicsBody.get()) return;
    // A body serves one node at a time, so it has to be taken off its present node before it can
    // be set here.
    if (body && body->m_node) {
        ENGINE_CHECK(!body->m_node, "the physics body belongs to another node");
        return;
    }
    if (m_physicsBody) {
        leavePhysicsWorld();
        m_physicsBody->m_node = nullptr;
    }
    m_physicsBody = body;
    if (body) {
        body->m_node = this;
        // For a node that is not running, onEnter() does the joining later.
        if (m_running) joinPhysicsWorld();
    }
}

// Does nothing unless the root above this node is a Scene with a physics world.
void Node::joinPhysicsWorld() {
    if (!m_physicsBody) return;
    Scene* scene = getScene();
    if (PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr) world->addBody(m_physicsBody.get());
}

void Node::leavePhysicsWorld() {
    if (!m_physicsBody) return;
    // The world is asked of the body and not of the scene, so leaving also works in the
    // destructor, where the path up to the scene may be gone.
    if (PhysicsWorld* world = m_physicsBody->getWorld()) world->removeBody(m_physicsBody.get());
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_CHECK(action, "runAction of a null action");
        return nullptr;
    }
    // An action started on a node that is not running is added paused; the resume() in onEnter()
    // sets it going.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { m_actionManager->removeAction(action); }
void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { m_actionManager->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda captures a plain pointer, which is valid because the destructor unschedules
    // everything registered for this node. Like actions, the update starts paused if the node is
    // not running.
    m_scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !m_running, this);
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    m_scheduler->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key, this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made after the delay.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return m_scheduler->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { m_scheduler->unscheduleAll(this); }

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // An invisible node hides its whole subtree, since its children are not visited either.
    if (!m_visible) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    std::size_t i = 0;
    // Children with negative z are drawn behind this node and the rest in front: with z values -1,
    // 0 and 2 the order is -1, the node itself, 0, 2. The split relies on the sort just above.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world);
}

void Node::visit() {
    // Draws the subtree into the active offscreen target, with this node's parent space as the
    // target's space; without such a target nothing is drawn.
    if (Renderer* target = Renderer::activeOffscreenTarget()) visit(*target, AffineTransform::IDENTITY);
}

}  // namespace engine
