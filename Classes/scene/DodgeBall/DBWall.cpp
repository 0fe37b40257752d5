// The inert wall node of the dodge ball arena.
#include "scene/DodgeBall/DBWall.h"

#include "engine/Director.h"

bool DBWall::init() {
    if (!engine::Node::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setPosition(engine::Vec2(win.width / 2, win.height / 2));
    m_open = false;
    return true;
}
