// The base of every mini-game layer.
#include "scene/GameLayerBase.h"

#include <utility>

#include "DeviceLanguage.h"
#include "GameInfoManager.h"
#include "GlobalData.h"
#include "Notifications.h"
#include "SceneManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"
#include "scene/RZPressButton.h"
#include "scene/RZScaleButton.h"
#include "scene/ScoreNode.h"

namespace {

// The game layer most recently initialised: the one the pause button and the back key halt.
GameLayerBase* s_curGameLayer = nullptr;

// The pause screen's create(), unless a test replaces it.
GameLayerBase::PauseLayerFactory& pauseLayerFactory() {
    // The default is put in place on the first call, from either the setter or the first pause, so
    // a replacement may be set before any game layer exists.
    static GameLayerBase::PauseLayerFactory factory = GameLayerBase::defaultPauseLayerFactory();
    return factory;
}

// Free space between the pause button and the window's right and top edges.
constexpr float kPauseButtonInset = 30;
constexpr int kMenuZOrder = 2;
constexpr float kScoreTopOffset = 90;
constexpr float kScoreFontSize = 60;
constexpr engine::Color3B kDarkGrey{65, 59, 71};
// English rule texts are longer than Chinese ones and use a smaller size.
constexpr float kEnglishGuideReduction = 15;
constexpr engine::Color3B kGuideColour{255, 0, 0};
constexpr float kStencilBorder = 2;
constexpr float kStreakFade = 0.5f;
constexpr float kStreakMinSegment = 5;
constexpr float kStreakStroke = 50;
constexpr int kStreakZOrder = 1;
constexpr float kPadButtonGap = 20;
constexpr float kPadSpread = 2;
// Window height at which the direction pad's buttons keep their own size; a window 960 high shows
// them at half scale.
constexpr float kDesignHeight = 1920;
// The line of the failed check when the base has no score node, as the game's logs have always named it.
constexpr int kNoScoreNodeLine = 114;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

GameLayerBase::~GameLayerBase() {
    // The next game layer may be initialised before this one is destroyed; the pointer then names
    // the newer layer and has to stay.
    if (s_curGameLayer == this) s_curGameLayer = nullptr;
    // The observer that addGuide registers captures this object, so it must not stay registered
    // after the layer is gone.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void GameLayerBase::setPauseLayerFactory(PauseLayerFactory factory) { pauseLayerFactory() = std::move(factory); }

GameLayerBase::PauseLayerFactory GameLayerBase::defaultPauseLayerFactory() {
    return []() -> engine::Node* { return PauseLayer::create(); };
}

bool GameLayerBase::init() {
    BaseLayer::init();
    // The last layer to run init wins. A pause halts this layer, whichever button or key asked for
    // it.
    s_curGameLayer = this;
    const engine::Size win = windowSize();

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kMenuZOrder);
    m_pauseButton = RZScaleButton::create("pause_btn.png", [](engine::Ref*) { GameLayerBase::pauseGame(); });
    const engine::Size button = m_pauseButton->getContentSize();
    // Inset plus half the button's size, measured from the top right corner: a 100 by 100 button
    // in a 1080 by 1920 window lands at (1000, 1840).
    m_pauseButton->setPosition(engine::Vec2(win.width - kPauseButtonInset - button.width / 2,
                                            win.height - kPauseButtonInset - button.height / 2));
    menu->addChild(m_pauseButton);

    m_motionStreak = nullptr;
    m_scoreNode = nullptr;
    return true;
}

void GameLayerBase::onEnter() { BaseLayer::onEnter(); }

void GameLayerBase::onExit() { BaseLayer::onExit(); }

// The order matters. Held touches are lifted while the listeners still work, the parts are
// recorded after that because a lift handler may change them, and the exit comes last because it
// halts the very state being recorded.
void GameLayerBase::pauseGame() {
    GameLayerBase* layer = s_curGameLayer;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Also between a game's creation and its first frame, when the old screen still runs.
    if (!layer || !layer->isRunning() || !scene) return;
    // Lift handlers, exit hooks and pause observers run foreign code that may drop the layer from
    // the tree; this reference keeps it alive until the function returns.
    engine::RefPtr<GameLayerBase> alive(layer);
    layer->liftHeldTouches();
    // Records left by an earlier pause that was not settled must not mix with the new ones.
    layer->m_partsAtPause.clear();
    layer->recordParts(layer);
    // The call is virtual, so a derived layer's own exit step runs too. The layer stays in the
    // scene but no longer counts as running, so a second pause request stops at the check above.
    layer->onExit();
    engine::NotificationCenter::getInstance()->postNotification(kEventPause);
    const PauseLayerFactory& factory = pauseLayerFactory();
    engine::Node* pauseLayer = factory ? factory() : nullptr;
    if (pauseLayer) {
        // The screen hangs on the scene and not on the halted layer, as it has to run while the
        // game stands still.
        scene->addChild(pauseLayer);
    } else {
        engine::log("GameLayerBase::pauseGame: no pause screen to show");
    }
}

void GameLayerBase::settleAfterResume() {
    GameLayerBase* layer = s_curGameLayer;
    // A pause records at least the layer itself, so an empty list means there is no pause left to
    // settle. A repeated call ends here.
    if (!layer || layer->m_partsAtPause.empty()) return;
    engine::RefPtr<GameLayerBase> alive(layer);
    layer->restoreParts();
}

void GameLayerBase::liftHeldTouches() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<engine::RefPtr<engine::EventListener>> listeners;
    // The handlers called below may remove listeners, so the loop works on its own list of held
    // references. The cast further down relies on this id, under which the one-by-one touch
    // listeners are filed.
    for (engine::EventListener* listener : dispatcher->listenersInOrder("__touch_one_by_one")) {
        listeners.emplace_back(listener);
    }
    for (const auto& held : listeners) {
        auto* listener = static_cast<engine::EventListenerTouchOneByOne*>(held.get());
        engine::RefPtr<engine::Node> node(listener->getAssociatedNode());
        // Listeners without a node, with a node outside this layer's tree or with no finger down
        // are left alone.
        if (!node || !isInGame(node.get()) || listener->m_claimedTouches.empty()) continue;
        // Copied because the claimed list is emptied before the handlers run.
        std::vector<engine::RefPtr<engine::Touch>> touches(listener->m_claimedTouches.begin(),
                                                           listener->m_claimedTouches.end());
        // The real lift of these fingers, during the pause or after it, reaches no one.
        listener->m_claimedTouches.clear();
        // A button held down is let go without firing.
        const bool menu = dynamic_cast<engine::Menu*>(node.get()) != nullptr;
        for (const auto& touch : touches) {
            // Checked again before each touch, since the lift before it may have ended the game.
            // With two fingers down, if the first lift removes the listener, the second finger is
            // not reported.
            if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) break;
            engine::RefPtr<engine::EventTouch> event(new engine::EventTouch(
                menu ? engine::EventTouch::EventCode::CANCELLED : engine::EventTouch::EventCode::ENDED));
            // The new event starts with one reference and the RefPtr adds its own; giving up the
            // first leaves the RefPtr as the owner, and the event goes at the end of this pass.
            event->release();
            // Handlers that ask the event for its target get the listener's node, as in a real
            // dispatch.
            event->setCurrentTarget(node.get());
            const auto& lift = menu ? listener->onTouchCancelled : listener->onTouchEnded;
            if (lift) lift(touch.get(), event.get());
        }
    }
}

// Walks the tree from the given node down and adds one record per node, parents before their
// children; restoreParts goes through them in the same order.
void GameLayerBase::recordParts(engine::Node* node) {
    PausedPart part;
    part.node = node;
    if (node != this) part.keep = node;
    // The layer itself is running at this point, so a descendant that is not had been frozen by
    // the game before the pause.
    part.running = node->isRunning();
    auto* director = engine::Director::getInstance();
    part.timersPaused = director->getScheduler()->isTargetPaused(node);
    part.actionsPaused = director->getActionManager()->isTargetPaused(node);
    for (engine::EventListener* listener : director->getEventDispatcher()->listenersForTarget(node)) {
        // Listeners are counted by id and not remembered by address, because an enter hook that
        // runs again registers new objects in place of the old ones.
        ++part.listeners[listener->getListenerID()];
    }
    m_partsAtPause.push_back(std::move(part));
    for (engine::Node* child : node->getChildren()) recordParts(child);
}

void GameLayerBase::restoreParts() {
    auto* director = engine::Director::getInstance();
    engine::Scheduler* scheduler = director->getScheduler();
    engine::ActionManager* actions = director->getActionManager();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    // Taken out of the member first: exit hooks run inside the loop, and code they call must not
    // find or change a half-used list. The held descendants are let go when this local ends.
    const std::vector<PausedPart> parts = std::move(m_partsAtPause);
    m_partsAtPause.clear();
    for (const PausedPart& part : parts) {
        engine::Node* node = part.node;
        if (!part.running) {
            // Exiting a frozen part takes its children with it. Their records come later in the
            // list, and this check keeps them from being exited twice.
            if (node->isRunning()) node->onExit();
        } else {
            // The node keeps running; the enter step had set its timers and actions going again,
            // so those the game had paused are paused once more.
            if (part.timersPaused) scheduler->pauseTarget(node);
            if (part.actionsPaused) actions->pauseTarget(node);
        }
        // Listeners the enter hooks added beyond those the node had at the pause go again, newest first.
        std::map<std::string, int> kept;
        const std::vector<engine::EventListener*> now = dispatcher->listenersForTarget(node);
        std::vector<engine::EventListener*> extra;
        for (engine::EventListener* listener : now) {
            const std::string& id = listener->getListenerID();
            const auto had = part.listeners.find(id);
            // The first listeners of an id are kept up to the recorded count and the rest go. With
            // one recorded and two present, the first gives 1 > 1 and stays, the second gives 2 >
            // 1 and goes. An id not seen at the pause has a count of 0, so its listeners all go.
            if (++kept[id] > (had == part.listeners.end() ? 0 : had->second)) extra.push_back(listener);
        }
        for (engine::EventListener* listener : extra) dispatcher->removeEventListener(listener);
    }
}

// Climbs the parents until it meets this layer. The layer itself counts as inside; a null or
// detached node does not.
bool GameLayerBase::isInGame(const engine::Node* node) const {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (n == this) return true;
    }
    return false;
}

void GameLayerBase::addScoreNode() {
    m_scoreNode = ScoreNode::create();
    if (!m_scoreNode) return;
    const engine::Size win = windowSize();
    addChild(m_scoreNode, 0);
    m_scoreNode->setColor(kDarkGrey);
    m_scoreNode->setFontSize(kScoreFontSize);
    m_scoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
}

void GameLayerBase::addGuide(const engine::Vec2& position, float size) {
    // A size of 60 becomes 45 for languages other than Chinese, so callers must pass more than 15.
    const float fontSize = isChineseLanguage() ? size : size - kEnglishGuideReduction;
    m_guideNode = GuideNode::create();
    if (!m_guideNode) return;
    m_guideNode->setPosition(engine::Vec2::ZERO);
    addChild(m_guideNode, 0);
    // The guide takes itself off the screen on this notification; the pointer must not outlive it.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { m_guideNode = nullptr; }, kEventRemoveGuide);
    m_guideNode->addText(GameInfoManager::getInstance()->getCurGameInfo().m_rule, position, fontSize, kGuideColour);
}

void GameLayerBase::addBottomLine(float y) {
    engine::Sprite* line = engine::Sprite::create("gl_ground_line.png");
    if (!line) return;
    const engine::Size win = windowSize();
    const float width = line->getContentSize().width;
    // One factor for both directions: a 540 wide picture in a 1080 wide window is doubled in
    // thickness too. The check keeps an empty picture from dividing by zero.
    if (width > 0) line->setScale(win.width / width);
    addChild(line, 0);
    line->setPosition(engine::Vec2(win.width / 2, y));
}

// Here y counts down from the top: 100 in a 1920 high window puts the line at 1820.
void GameLayerBase::addTopLine(float y) { addBottomLine(windowSize().height - y); }

void GameLayerBase::gotoGameoverLayer(float delay) {
    if (m_gameEnded) return;
    // Set at once and not when the delay is over, so a second call during the wait starts no
    // second switch.
    m_gameEnded = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                           // The old scene still ticks until the next frame: a speed-up tick
                                           // then would undo the scene flow's reset of the time scale.
                                           unschedule(&GameLayerBase::speedUp);
                                           SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
                                       })));
}

void GameLayerBase::gotoGameOverLayerNew(float delay) {
    // Tested before the score is stored, so a late call cannot overwrite the result of a game that
    // has already ended.
    if (m_gameEnded) return;
    if (m_scoreNode) {
        // The score is read now, before the delay; points scored during the wait do not reach the
        // result.
        GlobalData::getInstance()->m_lastScore = m_scoreNode->getCurrentScore();
    } else {
        engine::log("%s function:%s line:%d", "Classes/scene/GameLayerBase", "gotoGameOverLayerNew",
                    kNoScoreNodeLine);
        // Without this the previous game's result would be left standing as this one's.
        GlobalData::getInstance()->m_lastScore = 0;
    }
    gotoGameoverLayer(delay);
}

void GameLayerBase::startSpeedUp(float targetScale, float seconds) {
    m_targetTimeScale = targetScale;
    const auto interval = static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    // The step is worked out for a climb from a scale of 1: with 1/60 second frames, 10 seconds
    // and a target of 1.6 it is 0.001, reached in 600 ticks. `seconds` must not be zero and the
    // target should be above 1; at 1 or less, a climb from 1 ends on its first tick or so.
    m_timeScaleStep = (interval / seconds) * (targetScale - 1);
    schedule(&GameLayerBase::speedUp, interval);
}

void GameLayerBase::speedUp(float) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Builds on the scheduler's present scale and not on a copy, so a scale set elsewhere
    // meanwhile becomes the new starting point.
    const float scale = scheduler->getTimeScale() + m_timeScaleStep;
    engine::log("cur timescale:%f", scale);
    scheduler->setTimeScale(scale);
    // Stops at the target or less than one step beyond it.
    if (m_targetTimeScale <= scale) unschedule(&GameLayerBase::speedUp);
}

void GameLayerBase::addClipArea(float margin, engine::Node*) {
    const engine::Size win = windowSize();
    // A margin of 200 in a 1920 high window leaves the band from 200 to 1720.
    addClipAreaWithRect(engine::Rect(0, margin, win.width, win.height - 2 * margin), false, nullptr);
}

void GameLayerBase::addClipAreaWithBottomHeight(float height, engine::Node*) {
    // Inverted, the rectangle is the part that hides: content shows above `height` and vanishes
    // below it.
    addClipAreaWithRect(engine::Rect(0, 0, windowSize().width, height), true, nullptr);
}

void GameLayerBase::addClipAreaWithRect(const engine::Rect& rect, bool inverted, engine::Node* parent) {
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The corners run round the rectangle in order, so the polygon's sides do not cross.
    const engine::Vec2 corners[4] = {
        {rect.getMinX(), rect.getMinY()},
        {rect.getMaxX(), rect.getMinY()},
        {rect.getMaxX(), rect.getMaxY()},
        {rect.getMinX(), rect.getMaxY()},
    };
    // The stencil marks shape only.
    const engine::Color4F invisible(0, 0, 0, 0);
    stencil->drawPolygon(corners, 4, invisible, kStencilBorder, invisible);
    // m_clipNode names the newest area; a further call leaves the earlier clipping node in the
    // tree but no longer reachable through this member.
    m_clipNode = engine::ClippingNode::create(stencil);
    m_clipNode->setPosition(engine::Vec2::ZERO);
    (parent ? parent : this)->addChild(m_clipNode);
    m_clipNode->setInverted(inverted);
}

void GameLayerBase::addMotionStreak() {
    m_motionStreak = engine::MotionStreak::create(kStreakFade, kStreakMinSegment, kStreakStroke,
                                                  engine::Color3B::WHITE, "streak.png");
    if (!m_motionStreak) return;
    addChild(m_motionStreak, kStreakZOrder);
    // Hidden until touchBegan shows it at the finger.
    m_motionStreak->setVisible(false);
}

bool GameLayerBase::touchBegan(engine::Touch* touch, engine::Event*) {
    if (m_motionStreak) {
        // Drops the points of the last touch; otherwise the trail would be drawn from where that
        // finger left to where this one lands.
        m_motionStreak->reset();
        m_motionStreak->setVisible(true);
        m_motionStreak->setPosition(touch->getLocation());
    }
    // Claims the touch even with no trail, so that the moves and the lift are delivered as well.
    return true;
}

void GameLayerBase::touchMoved(engine::Touch* touch, engine::Event*) {
    if (m_motionStreak) m_motionStreak->setPosition(touch->getLocation());
}

void GameLayerBase::touchEnded(engine::Touch*, engine::Event*) {
    if (m_motionStreak) m_motionStreak->setVisible(false);
}

void GameLayerBase::addDirectionButtons() {
    const engine::Size win = windowSize();
    // The pad takes what is left under a square as wide as the window: 840 in a 1080 by 1920
    // window.
    const float bandHeight = win.height - win.width;
    engine::LayerColor* band = engine::LayerColor::create(engine::Color4B(kDarkGrey, 255), win.width, bandHeight);
    if (band) {
        band->setPosition(engine::Vec2::ZERO);
        addChild(band);
    }
    engine::Menu* menu = engine::Menu::create();
    // The menu's origin is the middle of the band, and the button positions below are offsets from
    // it.
    menu->setPosition(engine::Vec2(win.width / 2, bandHeight / 2));
    addChild(menu);

    auto pad = [this](GameDirection direction) {
        return RZPressButton::create(
            "right_btn.png", [this, direction] { pressdownWithDirection(direction); },
            [this, direction] { pressupWithDirection(direction); });
    };
    RZPressButton* right = pad(DIRECTION_RIGHT);
    // The other buttons take their spacing and scale from this one, so without it there is no pad.
    if (!right) return;
    // Keeps a button at +gap or -gap 20 clear of the band's edge at its own size. A band of 840
    // and a picture 400 high give 420 - 220 = 200: the up button is centred 200 above the middle
    // and its top edge is at 400 of 420.
    const float gap = bandHeight / 2 - (right->getContentSize().height / 2 + kPadButtonGap);
    right->setScale(win.height / kDesignHeight);
    // Together with the right button this forms a T upside down: up on top, and left, down and
    // right in a row below it.
    const std::pair<GameDirection, engine::Vec2> others[] = {
        {DIRECTION_LEFT, {-2 * gap, -gap}},
        {DIRECTION_UP, {0, gap}},
        {DIRECTION_DOWN, {0, -gap}},
    };
    right->setPosition(engine::Vec2(2 * gap, -gap));
    right->setSpread(kPadSpread, kPadSpread);
    menu->addChild(right);
    for (const auto& [direction, position] : others) {
        RZPressButton* button = pad(direction);
        // One button that cannot be built is left out and the others still work.
        if (!button) continue;
        button->setScale(right->getScale());
        button->setPosition(position);
        button->setSpread(kPadSpread, kPadSpread);
        menu->addChild(button);
    }
}
