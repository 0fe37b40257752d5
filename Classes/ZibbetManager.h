// The hero roster: five skins, the current one (a stored setting) and their stored unlock flags.
#pragma once

#include <vector>

#include "HeroInfo.h"

class ZibbetManager {
public:
    static ZibbetManager* getInstance();
    virtual ~ZibbetManager() = default;

    virtual int getCurHeroId() const { return m_curHeroId; }

    int getHeroNumber() const { return static_cast<int>(m_heroes.size()); }
    // Stores the id and posts "EVENT_STEOIDX_CHANGED".
    void changeHeroID(int id);
    bool getUnLock(int id) const;
    void unLock(int id);

private:
    ZibbetManager();

    std::vector<HeroInfo> m_heroes;
    int m_curHeroId = 0;
};
