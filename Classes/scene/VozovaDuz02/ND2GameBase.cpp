// A lane of the two-lane runner.
#include "scene/VozovaDuz02/ND2GameBase.h"

#include "Notifications.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/Global/UncheckedCreate.h"
#include "scene/GuideNode.h"
#include "scene/VozovaDuz02/ND2Runner.h"
#include "scene/VozovaDuz02/ND2StickNodeLine.h"

namespace {

// Builds one lane inside a touch rectangle and turns touches there into jumps and slides. The
// rectangle's bottom edge is the ground for both the obstacle line and the runner. startRun sets
// the obstacles scrolling, and stopRun freezes them, drops the runner and closes the lane to
// touches through m_dropped.
constexpr float kRunnerX = 270;
// The runner's centre above its lane's ground.
constexpr float kRunnerLift = 50 + 10;

}  // namespace

ND2GameBase* ND2GameBase::createWithTouchRect(const engine::Rect& rect, const bool& rightToLeft) {
    return createUncheckedWith<ND2GameBase>(&ND2GameBase::initWithTouchRect, rect, rightToLeft);
}

bool ND2GameBase::initWithTouchRect(const engine::Rect& rect, const bool& rightToLeft) {
    engine::Layer::init();
    m_touchRect = rect;
    m_rightToLeft = rightToLeft;
    m_dropped = false;

    const float ground = rect.getMinY();
    m_stickNodeLine = ND2StickNodeLine::createWithDirection(rightToLeft);
    m_stickNodeLine->setPosition(engine::Vec2(0, ground));
    addChild(m_stickNodeLine);
    // Comes after the line is placed and added, because each stick records a starting world x from
    // the transforms in force at that moment.
    m_stickNodeLine->initSticks();

    m_runner = ND2Runner::createWithDirection(rightToLeft);
    // With the rectangle's bottom at 400 the runner's centre stands at (270, 460). The same point
    // is kept as its origin, since its position changes during a jump.
    const engine::Vec2 stand(kRunnerX, ground + kRunnerLift);
    m_runner->setPosition(stand);
    m_runner->setOriginPoint(stand);
    addChild(m_runner);
    return true;
}

void ND2GameBase::onEnter() {
    engine::Layer::onEnter();
    // Clears what is still registered for this lane, so that entering again cannot leave two
    // listeners answering one touch.
    m_eventDispatcher->removeEventListenersForTarget(this);
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    // The callbacks hold a bare pointer to the lane, so the listener must not outlive it; onExit
    // removes it.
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

void ND2GameBase::onExit() {
    engine::Layer::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void ND2GameBase::startRun() {
    if (m_stickNodeLine) m_stickNodeLine->startRun();
}

void ND2GameBase::stopRun() {
    m_dropped = true;
    // Leaves the line in the tree, so the frozen obstacles stay in view while the runner drops.
    if (m_stickNodeLine) m_stickNodeLine->onExit();
    if (m_runner) m_runner->runDrop();
}

void ND2GameBase::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (m_dropped) return;
    // Comes before the rectangle test, so a touch outside this lane removes the guide too. The
    // same touch then goes on to move the runner if it falls inside.
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    if (!m_runner) return;
    const float divide = m_touchRect.getMinY() + m_touchRect.size.height / 2;
    for (engine::Touch* touch : touches) {
        const engine::Vec2 location = touch->getLocation();
        if (!m_touchRect.containsPoint(location)) continue;
        // For a rectangle from y 400 to 800 the divide is 600: a touch at exactly 600 slides, one
        // at 601 jumps.
        if (location.y <= divide) {
            m_runner->runRotate();
        } else {
            m_runner->runJump();
        }
    }
}

// A jump or slide starts when the finger goes down; moving or lifting it changes nothing.
void ND2GameBase::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void ND2GameBase::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}

void ND2GameBase::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
