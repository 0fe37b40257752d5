// The touch receiver of the parkour game.
#include "scene/MrJump/MJPowerNode.h"

#include "Notifications.h"
#include "scene/GuideNode.h"
#include "scene/OwnTouchListener.h"
#include "scene/MrJump/MJRoleSprite.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"

void MJPowerNode::onEnter() {
    engine::Node::onEnter();
    addOwnTouchListener(this);
}

void MJPowerNode::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool MJPowerNode::onTouchBegan(engine::Touch*, engine::Event*) {
    MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer();
    // The layer may be gone, so it is checked before use. Leaving here also keeps the guide in
    // place.
    if (!layer || layer->getGameOver()) return false;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    // The touch that removes the guide also jumps. The runner itself limits the jumps: a fourth
    // tap before landing is taken here but has no effect on its movement.
    if (MJRoleSprite* role = layer->getRoleSprite()) role->jump();
    return true;
}
