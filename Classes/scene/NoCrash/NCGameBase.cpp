// One half of the no crash game.
#include "scene/NoCrash/NCGameBase.h"

#include "engine/Director.h"
#include "scene/Global/UncheckedCreate.h"
#include "scene/NoCrash/NCEnemyGroup.h"
#include "scene/NoCrash/NCRunner.h"

namespace {

constexpr engine::Color4B kPoleColour{65, 59, 71, 255};
constexpr float kPoleWidth = 10;

}  // namespace

NCGameBase* NCGameBase::create(bool flag) { return createUnchecked<NCGameBase>(flag); }

bool NCGameBase::init(bool flag) {
    if (!engine::Layer::init()) return false;
    m_flag = flag;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The pole's middle is at a quarter of the window, the middle of the half.
    if (engine::LayerColor* pole = engine::LayerColor::create(kPoleColour, kPoleWidth, win.height)) {
        pole->setPosition(engine::Vec2(win.width / 4 - kPoleWidth / 2, 0));
        addChild(pole);
    }
    m_runner = NCRunner::create();
    if (!m_runner) return false;
    addChild(m_runner);
    m_runner->setUp(true);
    m_enemyGroup = NCEnemyGroup::create();
    if (!m_enemyGroup) return false;
    addChild(m_enemyGroup);
    return true;
}

void NCGameBase::touchPoint() { m_runner->setUp(!m_runner->getUp()); }

void NCGameBase::start() { m_enemyGroup->startTurn(); }
