// One lane of the one jump game.
#include "scene/OneJump/OJGameBase.h"

#include <new>

#include "Notifications.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/OneJump/OJRunner.h"
#include "scene/OneJump/OJStickNodeLine.h"
#include "scene/OneJump/OneJumpGameLayer.h"

OJGameBase* OJGameBase::createWithTouchRect(const engine::Rect& rect, bool rightToLeft, const engine::Color3B& colour,
                                            int gameIndex) {
    // A failed allocation gives null, which the delete below accepts. On success the lane is
    // autoreleased, so the caller must add it to a parent or retain it to keep it.
    auto* lane = new (std::nothrow) OJGameBase();
    if (lane && lane->initWithTouchRect(rect, rightToLeft, colour, gameIndex)) {
        lane->autorelease();
        return lane;
    }
    delete lane;
    return nullptr;
}

bool OJGameBase::initWithTouchRect(const engine::Rect& rect, bool rightToLeft, const engine::Color3B&, int gameIndex) {
    if (!engine::Layer::init()) return false;
    m_touchRect = rect;
    m_rightToLeft = rightToLeft;
    // Must be set before initSticks() below, because the line asks its lane for this index while
    // it makes each box.
    m_gameIndex = gameIndex;
    m_stopped = false;

    m_line = OJStickNodeLine::createWithDirection(rightToLeft);
    if (!m_line) return false;
    m_line->setPosition(rect.origin);
    // The line has to be placed and in the lane before initSticks(): every new box looks up the
    // lane through the line's parent and records its starting x in world space.
    addChild(m_line);
    m_line->initSticks();

    m_runner = OJRunner::createWithDirection(rightToLeft);
    if (!m_runner) return false;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // In a window 1080 wide the figure stands at x 270 when the boxes come from the right and at x
    // 810 when they come from the left. The lift of 60 is half the figure's height of 120, which
    // puts its feet on the ground line.
    const engine::Vec2 stand(rightToLeft ? kRunnerInset : width - kRunnerInset, rect.origin.y + kRunnerLift);
    m_runner->setPosition(stand);
    // runDrop() falls to this point, so a figure hit in mid-jump still ends at its standing
    // height.
    m_runner->setOriginPoint(stand);
    addChild(m_runner);
    return true;
}

void OJGameBase::onEnter() {
    engine::Layer::onEnter();
    // A resume enters again without having left: one listener at a time.
    m_eventDispatcher->removeEventListenersForTarget(this);
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesMoved(touches, event);
    };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesEnded(touches, event);
    };
    listener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesCancelled(touches, event);
    };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void OJGameBase::onExit() {
    m_eventDispatcher->removeEventListenersForTarget(this);
    engine::Layer::onExit();
}

void OJGameBase::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (m_stopped) return;
    // The first touch starts both lanes wherever it lands, even outside this lane's area. There is
    // no return here, so a touch inside the area also makes the figure jump at once.
    if (GuideNode::s_showing) {
        // The guide's removal clears the flag, so the other lane does not start the lines again.
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        if (OneJumpGameLayer* game = OneJumpGameLayer::shareOneJumpGameLayer()) game->startRun();
    }
    for (engine::Touch* touch : touches) {
        // Several fingers in one batch still give one hop, since runJump() ignores calls while the
        // figure is in the air.
        if (m_touchRect.containsPoint(touch->getLocation())) m_runner->runJump();
    }
}

void OJGameBase::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void OJGameBase::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}

void OJGameBase::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}

void OJGameBase::startRun() { m_line->startRun(); }

void OJGameBase::stopRun() {
    // Both lanes hit in one frame still fall once each.
    if (m_stopped) return;
    // Nothing in the lane clears this again after the set-up. It also keeps runJump() from being
    // called during the fall, and lets each lane report only one finished fall to the layer, which
    // ends the game on the second.
    m_stopped = true;
    m_line->onExit();
    // Also ended, so that a resume, which enters every node again, does not slide the boxes on.
    m_line->stopRun();
    m_runner->runDrop();
}
