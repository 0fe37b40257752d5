// What a scroll view tells its owner: it scrolled (every frame of an animated scroll too) or zoomed.
#pragma once

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

}  // namespace engine
