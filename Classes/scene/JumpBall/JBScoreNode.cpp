// The jump ball height score.
#include "scene/JumpBall/JBScoreNode.h"

#include <string>

#include "DeviceLanguage.h"

namespace {

// Writes the height score to its label, with the unit chosen by device language.
constexpr const char* kChineseMeterUnit = " 米";
constexpr const char* kMeterUnit = "meters";

}  // namespace

bool JBScoreNode::init() { return ScoreNode::init(); }

void JBScoreNode::showScoreUI() {
    // Without a label the score itself still stands.
    if (!m_label) return;
    m_label->setString(std::to_string(m_currentScore) + (isChineseLanguage() ? kChineseMeterUnit : kMeterUnit));
}
