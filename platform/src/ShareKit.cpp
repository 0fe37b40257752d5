// The sharing kit's stand-in.
#include "platform/ShareKit.h"

#include "engine/Log.h"

namespace platform {

// Records what is asked of the sharing kit, so that opens, platform settings and menus can be read
// back, and lets a caller deliver a share result by hand. The on... methods append to three lists
// under one mutex, and the readers return copies. fireResult() depends on an earlier
// onShowShareMenu(), since it takes its handler from there.
ShareKit& ShareKit::getInstance() {
    static ShareKit* kit = new ShareKit();
    return *kit;
}

// After this, fireResult() returns false until another menu is shown.
void ShareKit::reset() {
    std::lock_guard lock(m_mutex);
    m_opens.clear();
    m_configs.clear();
    m_menus.clear();
}

std::vector<ShareKit::Open> ShareKit::opens() const {
    std::lock_guard lock(m_mutex);
    return m_opens;
}

std::vector<ShareKit::PlatformConfig> ShareKit::platformConfigs() const {
    std::lock_guard lock(m_mutex);
    return m_configs;
}

std::vector<ShareKit::Menu> ShareKit::menus() const {
    std::lock_guard lock(m_mutex);
    return m_menus;
}

// Uses the handler of the newest menu. It is fetched under the lock but called outside it, so a
// handler may show another menu. False means there was no menu or it had no handler.
bool ShareKit::fireResult(int state, int platformType, const cn::sharesdk::C2DXDictionary& userInfo,
                          const cn::sharesdk::C2DXDictionary& error) {
    cn::sharesdk::C2DXShareResultEvent handler = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_menus.empty()) return false;
        handler = m_menus.back().resultHandler;
    }
    if (!handler) return false;
    handler(state, platformType, userInfo, error);
    return true;
}

void ShareKit::onOpen(const std::string& appKey, bool useAppTrusteeship) {
    std::lock_guard lock(m_mutex);
    m_opens.push_back({appKey, useAppTrusteeship});
}

void ShareKit::onSetPlatformConfig(int platformType, const cn::sharesdk::C2DXDictionary& config) {
    std::lock_guard lock(m_mutex);
    m_configs.push_back({platformType, config});
}

void ShareKit::onShowShareMenu(Menu menu) {
    // `text` points into `menu`, so it must be used before the menu is moved into the list.
    auto text = menu.content.find("content");
    engine::log("share kit: would show the share menu for \"%s\"",
                text != menu.content.end() ? text->second.c_str() : "");
    std::lock_guard lock(m_mutex);
    m_menus.push_back(std::move(menu));
}

}  // namespace platform
