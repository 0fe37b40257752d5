// The touch receiver of the gap-jump game.
#include "scene/JumpingFool/JFPowerNode.h"

#include "Notifications.h"
#include "engine/EventDispatcher.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/JumpingFool/JFJumper.h"
#include "scene/JumpingFool/JumpingFoolGameLayer.h"
#include "scene/OwnTouchListener.h"

// Turns a touch into one lift of the figure, which it finds through the shared layer at that
// moment. It keeps no game state; the limit on lifts is the figure's own.
void JFPowerNode::onEnter() {
    engine::Node::onEnter();
    addOwnTouchListener(this);
}

void JFPowerNode::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

bool JFPowerNode::onTouchBegan(engine::Touch*, engine::Event*) {
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    JumpingFoolGameLayer* layer = JumpingFoolGameLayer::shareJumpingFoolGameLayer();
    // With no layer or figure the touch is still claimed but lifts nothing.
    if (JFJumper* jumper = layer ? layer->getJumper() : nullptr) jumper->jump();
    return true;
}
