// An older two-piece background layer that scrolls itself leftwards for a given time; no screen uses it.
#pragma once

#include <string>

#include "engine/Layer.h"

class ScrollBg : public engine::Layer {
public:
    static ScrollBg* createWithFileName(const std::string& file, const float& speed);
    static ScrollBg* createWithNodes(engine::Node* first, engine::Node* second, float speed, bool resetFlag);

    virtual bool initWithFileName(const std::string& file, const float& speed);
    virtual bool initWithNodes(engine::Node* first, engine::Node* second, float speed, bool resetFlag);

    // Scrolls for `duration` seconds from now, then stands still.
    void startScrollWithDuration(const float& duration);

    void update(float dt) override;

private:
    // Not owned: both pieces are children of this layer.
    engine::Node* m_first = nullptr;
    engine::Node* m_second = nullptr;
    // Points a second.
    float m_speed = 0.0f;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_resetFlag = false;
};
