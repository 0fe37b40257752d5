// A button that reports its press and its release; a tap does nothing else.
#pragma once

#include <functional>
#include <string>

#include "scene/MenuItemSpread.h"

class RZPressButton : public MenuItemSpread {
public:
    // Null when the image item cannot be made.
    static RZPressButton* create(const std::string& imageFile, const std::function<void()>& onPressDown,
                                 const std::function<void()>& onPressUp);
    bool init(const std::function<void()>& onPressDown, const std::function<void()>& onPressUp);

    void activate() override {}
    void selected() override;
    void unselected() override;

private:
    std::function<void()> m_onPressDown;
    std::function<void()> m_onPressUp;
};
