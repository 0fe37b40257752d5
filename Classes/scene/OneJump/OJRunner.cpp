// The one jump figure.
#include "scene/OneJump/OJRunner.h"

#include <new>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "scene/OneJump/OneJumpGameLayer.h"

namespace {

constexpr int kFirstFrame = 1;
constexpr int kJumpHops = 1;
// The duration rule of the drop is stated for a fall over the whole window.
constexpr float kDropTime = 1;

}  // namespace

OJRunner* OJRunner::createWithDirection(bool rightToLeft) {
    auto* runner = new (std::nothrow) OJRunner();
    if (runner && runner->initWithDirection(rightToLeft)) {
        runner->autorelease();
        return runner;
    }
    delete runner;
    return nullptr;
}

bool OJRunner::initWithDirection(bool rightToLeft) {
    GLRoleSprite::init(ANIM_RUN, kHeight, kFirstFrame);
    m_jumping = false;
    m_rightToLeft = rightToLeft;
    // It faces the boxes: to the right when they come from the right.
    glRunRunAnim(!m_rightToLeft);
    return true;
}

void OJRunner::runJump() {
    if (m_jumping) return;
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    m_jumping = true;
    glRunJumpAnimForever();
    stopActionByTag(kMovementTag);
    engine::Action* jump = engine::Sequence::create(
        engine::JumpBy::create(kJumpSeconds, engine::Vec2::ZERO, kJumpHeight, kJumpHops),
        engine::CallFunc::create([this] {
            m_jumping = false;
            setRotation(0);
            glRunRunAnim(!m_rightToLeft);
        }));
    jump->setTag(kMovementTag);
    runAction(jump);
}

void OJRunner::runDrop() {
    glRunDropAction(
        kDropTime, m_originPoint,
        [] {
            if (OneJumpGameLayer* game = OneJumpGameLayer::shareOneJumpGameLayer()) game->dropComplete();
        },
        true);
}
