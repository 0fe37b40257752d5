// The standard button of every screen: it swells while pressed and plays the button sound when tapped.
#pragma once

#include <string>

#include "scene/MenuItemSpread.h"

class RZScaleButton : public MenuItemSpread {
public:
    static RZScaleButton* create(const std::string& imageFile, const engine::ccMenuCallback& callback);
    bool init(const std::string& imageFile, const engine::ccMenuCallback& callback);
    // The resting scale, applied at once.
    void initScale(float scale);

    // Runs the callback, then the button sound.
    void activate() override;
    void selected() override;
    void unselected() override;

    virtual float getInitScale() const { return m_initScale; }
    // Used by the next press and release; the node's scale stays.
    virtual void setInitScale(float scale) { m_initScale = scale; }
    virtual int getNumber() const { return m_number; }
    // A number in the middle of the button.
    void addNumber(int number, const int& fontSize);

private:
    float m_initScale = 0;
    int m_number = 0;
};
