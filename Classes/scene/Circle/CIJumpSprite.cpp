// The figure of the hoops game.
#include "scene/Circle/CIJumpSprite.h"

#include "MusicManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "scene/Circle/CIPowerNode.h"
#include "scene/Circle/CircleGameLayer.h"
#include "scene/Global/ActionUtil.h"

namespace {

constexpr float kFigureHeight = 120;
constexpr int kStopFrame = 1;
constexpr float kStandingX = 150;
// A full-power jump is twice the distance from the standing point to the window's right edge wide.
constexpr float kTrackWidthInset = 150;
// The peak of a full-power jump: the window above the ground line, less the figure, a ring's half height
// and a margin.
constexpr double kGroundPerHeight = 0.35;
constexpr double kFigureAllowance = 120;
constexpr double kRingAllowance = 115;
constexpr double kTopMargin = 100;
constexpr float kSecondsPerPower = 2;
constexpr float kSplineTension = 0;
constexpr float kDropTime = 1.0f;
constexpr float kDropSideways = 50;
// The figure's centre stands this far above the ground line.
constexpr float kStandingAboveGround = 60;
// The figure is kept this far inside the right edge beyond half its width.
constexpr float kCameraMargin = 50;

}  // namespace

bool CIJumpSprite::init() {
    GLRoleSprite::init(ANIM_STOP, kFigureHeight, kStopFrame);
    m_jumpTimes = 0;
    m_prePosX = kStandingX;
    return true;
}

void CIJumpSprite::setPosition(const engine::Vec2& position) {
    GLRoleSprite::setPosition(position);
    CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer();
    if (!layer || !getParent()) return;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const float limit = width - getFactSize(false).width / 2 - kCameraMargin;
    const float worldX = getWorldPosition().x;
    if (worldX > limit) layer->moveGameBase(limit - worldX);
}

void CIJumpSprite::changeStatus(Status status) {
    stopActionByTag(kAnimationTag);
    setRotation(0);
    switch (status) {
        case STATUS_JUMPING: glRunJumpAnimForever(); break;
        case STATUS_STANDING: glDisplayFrame(ANIM_STOP, kStopFrame); break;
        case STATUS_NONE: break;
    }
}

engine::PointArray* CIJumpSprite::getParaTrack(float p) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const double height = win.height - kGroundPerHeight * win.height - kFigureAllowance - kRingAllowance - kTopMargin;
    return ActionUtil::getInstance()->getParaTrack(p, 2 * (win.width - kTrackWidthInset), static_cast<float>(height));
}

void CIJumpSprite::jump(float p) {
    ++m_jumpTimes;
    changeStatus(STATUS_JUMPING);
    MusicManager::getInstance()->playEffect(EFFECT_JUMP, false);
    if (CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer()) layer->changeRightCirlceParent(true);

    // The start itself leads the path, so that the figure leaves from where it stands and each point of the
    // track comes at its share of the time.
    const engine::PointArray* track = getParaTrack(p);
    engine::PointArray* path = engine::PointArray::create(track->count() + 1);
    path->addControlPoint(engine::Vec2(0, 0));
    for (std::size_t i = 0; i < track->count(); ++i) {
        path->addControlPoint(track->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i)));
    }
    stopActionByTag(kMovementTag);
    engine::Action* move = engine::Sequence::create({
        engine::CardinalSplineBy::create(kSecondsPerPower * p, path, kSplineTension),
        engine::CallFunc::create([this] { jumpend(); }),
    });
    move->setTag(kMovementTag);
    runAction(move);
}

void CIJumpSprite::jumpend() {
    changeStatus(STATUS_STANDING);
    CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer();
    if (!layer) return;
    const auto& hoops = layer->getRopeCicleParent01()->getChildren();
    const float hoopX = hoops.empty() ? 0 : hoops.back()->convertToWorldSpace(engine::Vec2(0, 0)).x;
    if (getWorldPosition().x < hoopX) {
        if (CIPowerNode* power = CIPowerNode::shareCIPowerNode()) power->setCanTouch(true);
        return;
    }
    runAction(engine::Sequence::create({
        engine::DelayTime::create(0),
        engine::CallFunc::create([] {
            if (CircleGameLayer* live = CircleGameLayer::shareCircleGameLayer()) live->gotoNextLevel();
        }),
    }));
}

void CIJumpSprite::drop() {
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    const float ground = static_cast<float>(kGroundPerHeight * engine::Director::getInstance()->getVisibleSize().height);
    glRunDropAction(kDropTime, engine::Vec2(getPositionX() - kDropSideways, ground + kStandingAboveGround),
                    [] {
                        if (CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer()) layer->gameover();
                    },
                    true);
}
