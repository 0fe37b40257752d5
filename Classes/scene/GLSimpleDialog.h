// A message on the panel dialog with one or two picture buttons; each button runs its own callback and
// closes the dialog.
#pragma once

#include <functional>
#include <string>

#include "scene/GLStoreDialog.h"

class GLSimpleDialog : public GLStoreDialog {
public:
    // An empty second picture gives one button in the middle.
    static GLSimpleDialog* create(const std::string& text, const std::function<void()>& first,
                                  const std::function<void()>& second, const std::string& firstImage,
                                  const std::string& secondImage);
    // Opens it on top of the screen being shown: the one gotoScene is building, else the running scene.
    static GLSimpleDialog* show(const std::string& text, const std::function<void()>& first,
                                const std::function<void()>& second, const std::string& firstImage,
                                const std::string& secondImage);
    bool init(const std::string& text, const std::function<void()>& first, const std::function<void()>& second,
              const std::string& firstImage, const std::string& secondImage);

private:
    std::function<void()> m_first;
    std::function<void()> m_second;
};
