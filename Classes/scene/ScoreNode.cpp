// The running score of a game.
#include "scene/ScoreNode.h"

#include <string>

#include "MusicManager.h"
#include "engine/ActionInterval.h"
#include "scene/GameFont.h"

namespace {

// Keeps an integer score and mirrors it on a child label: a change goes into m_currentScore first,
// then showScoreUI rewrites the text. Points come through addScore or addScoreWithAction, which
// both end in the virtual playSound, while setScore and the timer's updateScore stay silent.
constexpr float kFontSize = 80;
constexpr int kLabelZOrder = 1;

}  // namespace

bool ScoreNode::init() {
    m_soundId = kNoSound;
    m_label = engine::Label::createWithTTF("0", gameFontName(), kFontSize, engine::Size::ZERO,
                                           engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!m_label) return false;
    m_label->setColor(engine::Color3B::BLACK);
    addChild(m_label, kLabelZOrder);
    refreshScore();
    return true;
}

void ScoreNode::setColor(const engine::Color3B& color) {
    if (m_label) m_label->setColor(color);
}

void ScoreNode::refreshScore() {
    m_currentScore = 0;
    showScoreUI();
}

void ScoreNode::showScoreUI() {
    if (m_label) m_label->setString(std::to_string(m_currentScore));
}

void ScoreNode::addScore(int n) {
    m_currentScore += n;
    showScoreUI();
    playSound();
}

void ScoreNode::setScore(int n) {
    m_currentScore = n;
    showScoreUI();
}

void ScoreNode::addScoreWithAction(int n, bool pop) {
    m_currentScore += n;
    showScoreUI();
    if (pop && m_label) {
        // A pop cut short by the next point leaves the label at an in-between scale. The new pop
        // starts from there and still ends at 1.0 after 0.25 s, so quick points don't pile up
        // scalings.
        m_label->stopAllActions();
        m_label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.4f),
                                                    engine::ScaleTo::create(0.1f, 0.8f),
                                                    engine::ScaleTo::create(0.05f, 1.0f)));
    }
    playSound();
}

void ScoreNode::playSound() {
    // Until setSoundId gives another id, points make no sound.
    if (m_soundId != kNoSound) MusicManager::getInstance()->playEffect(static_cast<EffectType>(m_soundId), false);
}

void ScoreNode::setFontSize(const float& size) {
    if (m_label) m_label->setSystemFontSize(size);
}

void ScoreNode::startUpdate(int step, float seconds) {
    m_countStep = step;
    stopUpdate();
    schedule(&ScoreNode::updateScore, seconds);
}

void ScoreNode::stopUpdate() { unschedule(&ScoreNode::updateScore); }

void ScoreNode::updateScore(float) {
    m_currentScore += m_countStep;
    showScoreUI();
}
