// One flying knife of the knife-dodging game.
#include "scene/TrueMan/TMBmobSprite.h"

#include "Util.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/Global/UncheckedCreate.h"
#include "scene/TrueMan/TrueManGameLayer.h"

namespace {

constexpr const char* kKnifePicture = "knief.png";
constexpr float kKnifeWidth = 80;
constexpr long kSideCount = 4;
constexpr long kSideLeft = 0;
constexpr long kSideRight = 1;
constexpr long kSideBottom = 2;
constexpr float kSpinDegreesPerSecond = 360;

}  // namespace

TMBmobSprite* TMBmobSprite::create(int) { return createUnchecked<TMBmobSprite>(); }

bool TMBmobSprite::init() {
    if (!initWithFile(kKnifePicture)) return false;
    const float width = getContentSize().width;
    if (width > 0) setScale(kKnifeWidth / width);
    return true;
}

void TMBmobSprite::setDead() {
    CatchObject::setDead();
    stopAllActions();
    removeFromParent();
}

void TMBmobSprite::moveToTarget() {
    const long side = engine::random::lrand48() % kSideCount;
    const engine::Size hit = getFactSize(true);
    const float hw = hit.width / 2;
    const float hh = hit.height / 2;
    const engine::Size win = TrueManGameLayer::windowSize();
    const float m = TrueManGameLayer::bandMargin();
    const float bandHeight = win.height - 2 * m;
    engine::log("TM_CONTENT_HEIGHT:%f", bandHeight);

    // Never negative, so the start lies within the edge it was drawn for.
    const int r = Util::getInstance()->getRand();
    const int bandSpan = static_cast<int>(bandHeight);
    const int widthSpan = static_cast<int>(win.width);
    // A window too small for a span of one unit puts every knife at the span's start.
    const float alongBand = bandSpan > 0 ? static_cast<float>(r % bandSpan) : 0;
    const float alongWidth = widthSpan > 0 ? static_cast<float>(r % widthSpan) : 0;
    engine::Vec2 start;
    if (side == kSideLeft) {
        start = engine::Vec2(-hw, m + alongBand);
    } else if (side == kSideRight) {
        start = engine::Vec2(win.width + hw, m + alongBand);
    } else if (side == kSideBottom) {
        start = engine::Vec2(alongWidth, m - hh);
    } else {
        start = engine::Vec2(alongWidth, win.height - m + hh);
    }
    setPosition(start);

    // The mirror of the start through the window's centre, where the figure begins.
    const engine::Vec2 centre(win.width / 2, m + bandHeight / 2);
    const engine::Vec2 end = centre * 2 - start;
    const float seconds = (end - start).length() / TrueManGameLayer::speed();
    runAction(engine::Sequence::create(engine::MoveTo::create(seconds, end),
                                       engine::CallFunc::create([this] { setDead(); })));
    runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kSpinDegreesPerSecond)));
}
