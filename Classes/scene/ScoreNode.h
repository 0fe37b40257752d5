// The running score of a game: a number on a label, raised by points (with or without a pop of the label
// and a sound) or counting up on a timer.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"

class ScoreNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ScoreNode)

    bool init() override;
    // The colour goes to the label; the node's own colour stays.
    void setColor(const engine::Color3B& color) override;

    virtual void refreshScore();
    virtual void showScoreUI();
    virtual void addScore(int n);
    virtual void setScore(int n);
    virtual void addScoreWithAction(int n, bool pop);
    virtual void playSound();
    virtual int getCurrentScore() const { return m_currentScore; }
    virtual int getSoundId() const { return m_soundId; }
    virtual void setSoundId(int id) { m_soundId = id; }

    // Draws the label from now on in the platform's font at that size.
    void setFontSize(const float& size);
    // Adds `step` every `seconds` of scheduler time until stopped; replaces any counting in progress.
    void startUpdate(int step, float seconds);
    void stopUpdate();
    void updateScore(float dt);

    engine::Label* getLabel() const { return m_label; }

protected:
    static constexpr int kNoSound = -1;

    engine::Label* m_label = nullptr;  // a child of this node
    int m_currentScore = 0;
    int m_soundId = kNoSound;
    int m_countStep = 0;
};
