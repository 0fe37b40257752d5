// The hero roster: unlock flags, the current hero and its notification.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Stage.h"
#include "ZibbetManager.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"

namespace {

// Checks the hero roster through ZibbetManager and through the raw integers behind it, which
// stored() reads with -1 for an absent key. Getting the manager can itself write to the store, and
// it takes the chosen hero from there just once, so the order of raw reads, raw writes and
// getInstance() matters in these tests.
int stored(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, -1); }

}  // namespace

TEST(ZibbetManager, FreshInstallHasOnlyHeroZeroUnlockedAndCurrent) {
    testkit::Stage stage;
    // Has to come before getInstance(), which writes hero zero's unlock flag.
    EXPECT_EQ(stored("HERO_ID_0"), -1);
    ZibbetManager* heroes = ZibbetManager::getInstance();
    EXPECT_EQ(stored("HERO_ID_0"), 1);
    EXPECT_EQ(heroes->getHeroNumber(), 5);
    EXPECT_EQ(heroes->getCurHeroId(), 0);
    EXPECT_TRUE(heroes->getUnLock(0));
    for (int id = 1; id <= 4; ++id) EXPECT_FALSE(heroes->getUnLock(id)) << id;
}

TEST(ZibbetManager, ChangingTheHeroStoresItAndPostsOnce) {
    testkit::Stage stage;
    int posts = 0;
    // The counter's address doubles as the observer's identity, which the removal at the end uses
    // again.
    engine::NotificationCenter::getInstance()->addObserver(&posts, [&posts](engine::Ref*) { ++posts; },
                                                           "EVENT_STEOIDX_CHANGED");
    ZibbetManager* heroes = ZibbetManager::getInstance();
    heroes->changeHeroID(3);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(heroes->getCurHeroId(), 3);
    EXPECT_EQ(stored("UserDataKey2001"), 3);
    // The callback refers to a local variable, so it must be gone before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(&posts);
}

TEST(ZibbetManager, UnlockIsStoredAsOne) {
    testkit::Stage stage;
    ZibbetManager* heroes = ZibbetManager::getInstance();
    heroes->unLock(2);
    heroes->unLock(2);
    EXPECT_TRUE(heroes->getUnLock(2));
    EXPECT_EQ(stored("HERO_ID_2"), 1);
    // Written past the manager after it was created: getUnLock() has to see the new value, and a 7
    // counts as unlocked just like a 1.
    engine::UserDefault::getInstance()->setIntegerForKey("HERO_ID_4", 7);
    EXPECT_TRUE(heroes->getUnLock(4));
}

TEST(ZibbetManager, StoredHeroIsReadAtFirstUse) {
    struct Case {
        int storedHero;
        int current;
    };
    testkit::Stage stage;
    // The roster has ids 0 to 4. 5 is one past the end and -1 lies below the start, and both fall
    // back to hero 0.
    for (Case c : {Case{3, 3}, Case{4, 4}, Case{5, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.storedHero);
        // The roster reads the store once per process, so each case asks a child process.
        EXPECT_EXIT(
            {
                engine::UserDefault::getInstance()->setIntegerForKey("UserDataKey2001", c.storedHero);
                std::exit(ZibbetManager::getInstance()->getCurHeroId() == c.current ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
