// The hero figure of the selection strip.
#include "scene/HeroLogo.h"

#include "AnimManager.h"
#include "ZibbetManager.h"
#include "engine/ActionInterval.h"

// Shows the current hero's frame 1 as a still figure, or an empty sprite when there is no such
// frame, until changeHeroId starts a dance.
bool HeroLogo::init() {
    if (!engine::Node::init()) return false;
    m_heroId = ZibbetManager::getInstance()->getCurHeroId();
    engine::SpriteFrame* first = AnimManager::getInstance()->getAnimationFrame(ANIM_SHOW, 1, m_heroId);
    m_figure = first ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    if (!m_figure) return false;
    addChild(m_figure);
    return true;
}

void HeroLogo::changeHeroId(int id) {
    m_heroId = id;
    // The old dance repeats forever and would otherwise run alongside the new one.
    m_figure->stopAllActions();
    if (engine::RepeatForever* dance = AnimManager::getInstance()->getRepeatForever(ANIM_SHOW, id)) {
        m_figure->runAction(dance);
    }
}
