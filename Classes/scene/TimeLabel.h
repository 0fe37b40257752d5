// The elapsed-time clock of the timed games: milliseconds of the engine clock, the paused spans left out.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

class TimeLabel : public engine::Node {
public:
    ENGINE_CREATE_FUNC(TimeLabel)
    TimeLabel();
    ~TimeLabel() override;

    bool init() override;
    void update(float dt) override;
    void setColor(const engine::Color3B& color) override;

    void startCount();
    void stopCount();
    // "mm:ss:hh" (hours in front from one hour on): the form a timed game stores as its result.
    std::string getTimeString() const;
    // The elapsed milliseconds at the last update.
    virtual int getDuration() const { return m_elapsed; }

    // Pauses may overlap (the pause screen, then a trip to the background): the time from the first pause to
    // the last resume is left out once.
    void eventPause(engine::Ref* object);
    void eventResume(engine::Ref* object);

private:
    int64_t now() const;
    void refreshElapsed();

    engine::Label* m_label = nullptr;  // a child of this node
    int64_t m_startTime = 0;
    int m_elapsed = 0;
    int64_t m_pausedTotal = 0;
    int64_t m_pauseMoment = 0;
    int m_pauseDepth = 0;
};
