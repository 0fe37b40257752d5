// The obstacles of one half of the no crash game.
#include "scene/NoCrash/NCEnemyGroup.h"

#include <algorithm>
#include <cmath>

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/NoCrash/NCEnemy.h"
#include "scene/NoCrash/NCGameBase.h"
#include "scene/NoCrash/NCRunner.h"
#include "scene/NoCrash/NoCrashGameLayer.h"

namespace {

// Where the obstacles wait before the first turn.
constexpr float kWaitingPlace = -1000;
constexpr float kBaseSpeed = 800;
// The speed grows with the square root of the level over this, up to twice the base.
constexpr float kLevelsToTopSpeed = 10;
// Caps the speed at 1600. Level 11 gives sqrt(10 / 10) = 1 and is the first to reach it.
constexpr float kMostExtraSpeed = 1;
constexpr int kTurnsPerLevel = 4;
// The column starts this far beyond the top (odd turns) or the bottom (even turns) of the window.
constexpr float kStartBeyondEdge = 100;
// Gaps within the column's layouts.
constexpr float kTightGap = 100;
constexpr float kLooseTail = 300;
constexpr float kSpreadTail = 150;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

bool NCEnemyGroup::init() {
    if (!engine::Node::init()) return false;
    m_turnCount = 0;
    m_column = engine::Node::create();
    m_column->setTag(kColumnTag);
    addChild(m_column);
    for (NCEnemy*& enemy : m_enemies) {
        enemy = NCEnemy::create();
        if (!enemy) return false;
        // Far outside the window, so update(), which is scheduled from here on, finds no hit
        // before the first turn.
        enemy->setPosition(engine::Vec2(kWaitingPlace, kWaitingPlace));
        m_column->addChild(enemy);
    }
    scheduleUpdate();
    return true;
}

// Null while this node has no parent of that type; both callers check for it.
NCGameBase* NCEnemyGroup::half() const { return dynamic_cast<NCGameBase*>(getParent()); }

// Before the first turn the count is 0 and -1 / 4 truncates to 0, which still gives level 1.
// Counts 1 to 4 give 1 as well, and count 5 gives 2.
int NCEnemyGroup::getBigLevel() const { return (m_turnCount - 1) / kTurnsPerLevel + 1; }

// Writes heights and sides only; x stays 0, on the pole, until refreshGroups() moves each obstacle
// to its side. Obstacles one tight gap apart share a side, so the other side is free beside them.
void NCEnemyGroup::adjustCarQueue(int) {
    std::array<bool, kEnemyCount> sides{};
    for (bool& side : sides) side = (engine::random::lrand48() & 1) != 0;
    const float h = windowSize().height;
    struct Slot {
        float y;
        bool up;
    };
    std::array<Slot, kEnemyCount> layout{};
    switch (m_turnCount % kTurnsPerLevel) {
        case 1:  // a tight column on one side
            layout = {{{0, sides[0]}, {kTightGap, sides[0]}, {2 * kTightGap, sides[0]}, {3 * kTightGap, sides[0]}}};
            break;
        case 2:  // one, then a tight three half a window behind it
            // At a window height of 1136 the obstacles stand at 0, 568, 668 and 768.
            layout = {
                {{0, sides[0]}, {h / 2, sides[1]}, {h / 2 + kTightGap, sides[1]}, {h / 2 + 2 * kTightGap, sides[1]}}};
            break;
        case 3:  // two spread, then a pair at the end
            // At 1136: 0, 418, 836 and 936.
            layout = {{{0, sides[0]},
                       {(h - kLooseTail) / 2, sides[1]},
                       {h - kLooseTail, sides[2]},
                       {h - kLooseTail + kTightGap, sides[2]}}};
            break;
        default:  // four spread evenly
            // At 1136: 0, about 329, about 657 and 986.
            layout = {{{0, sides[0]},
                       {(h - kSpreadTail) / 3, sides[1]},
                       {2 * (h - kSpreadTail) / 3, sides[2]},
                       {h - kSpreadTail, sides[3]}}};
            break;
    }
    for (std::size_t i = 0; i < m_enemies.size(); ++i) {
        m_enemies[i]->recover();
        m_enemies[i]->setPosition(engine::Vec2(0, layout[i].y));
        m_enemies[i]->setUp(layout[i].up);
    }
}

void NCEnemyGroup::flipGroups(int) {
    // Mirrors the layout so that the column trails below its origin when it rises from the bottom
    // edge; unmirrored, it would start the turn already inside the window. Flips don't add up,
    // since adjustCarQueue() rewrites the heights each turn.
    for (NCEnemy* enemy : m_enemies) enemy->setPositionY(-enemy->getPositionY());
}

void NCEnemyGroup::refreshGroups(int, bool) {
    for (NCEnemy* enemy : m_enemies) enemy->refreshStatus(false);
}

void NCEnemyGroup::startTurn() {
    // Read before the count goes up, so the level comes from the turns already started: turns 1 to
    // 5 run at 800, and turn 6 at level 2 runs at about 1053.
    const int big = getBigLevel();
    const float extra = std::sqrt(static_cast<float>(big - 1) / kLevelsToTopSpeed);
    engine::log("=== 第%d轮 速率 %f", big, extra + 1);
    const float speed = (std::min(extra, kMostExtraSpeed) + 1) * kBaseSpeed;
    // Must precede adjustCarQueue(), which picks the layout from the new count: turn 1 gets the
    // tight column, turn 4 the even spread.
    ++m_turnCount;
    adjustCarQueue(0);

    const engine::Size win = windowSize();
    // Two window heights carry the whole column through. At 1136 an odd turn moves the origin from
    // 1236 to -1036, so an obstacle at 936 ends at -100, below the window. At base speed this
    // takes 2272 / 800 = 2.84 seconds.
    float distance = 2 * win.height;
    const float t = distance / speed;
    const bool even = m_turnCount % 2 == 0;
    if (even) {
        distance = -distance;
        flipGroups(0);
    }
    refreshGroups(0, false);
    m_column->setPosition(engine::Vec2(win.width / 4, even ? -kStartBeyondEdge : win.height + kStartBeyondEdge));
    // A negative distance makes the move go upwards. The callback starts the next turn, so the
    // turns chain without a timer.
    m_column->runAction(engine::Sequence::create(
        {engine::MoveBy::create(t, engine::Vec2(0, -distance)), engine::CallFunc::create([this] { startTurn(); })}));
    // The runner gets the same duration, so its climb ends together with the sweep.
    if (NCGameBase* base = half()) base->getRunner()->go(t);
}

void NCEnemyGroup::update(float) {
    NCGameBase* base = half();
    NoCrashGameLayer* game = NoCrashGameLayer::shareNoCrashGameLayer();
    if (!base || !game) return;
    NCRunner* runner = base->getRunner();
    const engine::Rect runnerBox = runner->getWorldBoundBox();
    for (NCEnemy* enemy : m_enemies) {
        // Sides are compared as flags before the boxes, so an obstacle across the pole never
        // counts, even if the boxes overlap.
        if (enemy->getUp() != runner->getUp()) continue;
        if (!enemy->getWorldBoundBox().intersectsRect(runnerBox)) continue;
        MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
        game->gameover();
        // One hit is enough: leaving here keeps a second obstacle from repeating the sound and the
        // gameover() call in the same frame.
        return;
    }
}
