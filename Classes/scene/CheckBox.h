// A two-state switch: an image and a callback per state (the music and sound switches).
#pragma once

#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "scene/MenuItemSpread.h"

class CheckBox : public MenuItemSpread {
public:
    using StatusCallback = std::function<void(engine::Ref*)>;

    // On at first, showing the on picture; null when the image item cannot be made.
    static CheckBox* create(std::string onImageFile, std::string offImageFile, std::string disabledImageFile,
                            const StatusCallback& onCallback, const StatusCallback& offCallback);
    CheckBox(const std::string& onImageFile, const std::string& offImageFile, const StatusCallback& onCallback,
             const StatusCallback& offCallback);

    // A tap flips the state (unless the box is on and may not be turned off); no sound, no scaling.
    void activate() override;
    void changeStatus();
    void updateStatus();
    // Runs the state's callback even when the state does not change.
    void setStatus(bool open);

    virtual bool getOpenStatus() const { return m_openStatus; }
    // Stores the state only: no callback, no new picture.
    virtual void setOpenStatus(bool open) { m_openStatus = open; }
    virtual bool getCanUnSelect() const { return m_canUnSelect; }
    virtual void setCanUnSelect(bool canUnSelect) { m_canUnSelect = canUnSelect; }

private:
    // Held for the box's whole life; each is its normal image in turn.
    engine::RefPtr<engine::Sprite> m_onImage;
    engine::RefPtr<engine::Sprite> m_offImage;
    bool m_openStatus = true;
    StatusCallback m_onCallback;
    StatusCallback m_offCallback;
    bool m_canUnSelect = true;
};
