// Stored settings and per-game records: defaults, the keys as they appear in the store, and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CoreTestSupport.h"
#include "Stage.h"
#include "UserData.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace {

// Exercises UserData from both ends: values go in through its setters or straight into the
// engine's store, and are checked through its getters and under the raw store keys. Both objects
// are reached as singletons, so each test creates its Stage before touching them. Tests about
// persistence call restartStore between writing and checking. Raw reads there mostly pass a
// fallback such as -1 or "none" that differs from the expected value, so a key that was never
// written fails the check.
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Reads the store back from its file, as the next start of the app would.
void restartStore(const testkit::Stage& stage) {
    auto* files = engine::FileUtils::getInstance();
    // The reload relies on the store following the writable path. The read at the other folder
    // matters, not its result: without it the path would be back where it was before the store was
    // used again.
    const std::filesystem::path elsewhere = std::filesystem::path(stage.writableFolder()) / "elsewhere";
    files->setWritablePath(elsewhere.string());
    store()->getIntegerForKey("nothing");
    files->setWritablePath(stage.writableFolder());
}

}  // namespace

TEST(UserData, FreshInstallReadsTheDefaults) {
    testkit::Stage stage;
    struct Case {
        int type;
        int intDefault;
        const char* stringDefault;
    };
    // Each row holds a type number, its integer default and its text default. The float default is
    // 0 throughout, even for 5001 with its integer default of 10, so it needs no column.
    const Case cases[] = {
        {0, 0, ""},    {1, 1, ""},    {2, 0, ""},    {3, 0, ""},     {102, 0, ""},
        {201, 0, ""},  {501, 0, ""},  {1003, 0, ""}, {2001, 0, ""},  {3002, 0, ""},
        {5001, 10, ""}, {5002, 10, ""}, {5003, 50, ""}, {5004, 0, "0,0,100,0"}, {5005, 0, "0,100,0,0"},
        {5007, 0, ""}, {7001, 0, ""}, {8001, 0, ""}, {8002, 0, ""},  {9999, 0, ""},
    };
    UserData* data = UserData::getInstance();
    for (const Case& c : cases) {
        // The cast lets the table use plain numbers, including ones for which no enumerator is
        // named here.
        auto type = static_cast<UserDataType>(c.type);
        EXPECT_EQ(data->getmodelByType(type).m_key, "UserDataKey" + std::to_string(c.type));
        EXPECT_EQ(data->getValue(type), c.intDefault) << c.type;
        EXPECT_EQ(data->getStringValue(type), c.stringDefault) << c.type;
        EXPECT_EQ(data->getValueFloat(type), 0.0f) << c.type;
    }
}

TEST(UserData, SettingsAreStoredUnderTheirNumberAndSurviveARestart) {
    testkit::Stage stage;
    UserData* data = UserData::getInstance();
    data->setValue(USERDATA_LAST_POSITION, 17);
    data->setStringValue(USERDATA_CONFIG_CHECK_DAY, "2015-06-20");
    // Three steps of 1 from the default 0 give the 3 expected below.
    for (int i = 0; i < 3; ++i) data->addValue(USERDATA_GAMES_FINISHED, 1);
    // Starts from 0 as well, so the stored result is -2: this setting is not held at zero.
    data->minusValue(USERDATA_LEVEL_FRONTIER, 2);
    data->addValueFloat(static_cast<UserDataType>(42), 1.5f);

    restartStore(stage);
    EXPECT_EQ(store()->getIntegerForKey("UserDataKey1003", -1), 17);
    EXPECT_EQ(store()->getStringForKey("UserDataKey2", "none"), "2015-06-20");
    EXPECT_EQ(store()->getIntegerForKey("UserDataKey201", -1), 3);
    EXPECT_EQ(store()->getIntegerForKey("UserDataKey7001", -1), -2);
    EXPECT_EQ(store()->getFloatForKey("UserDataKey42", -1.0f), 1.5f);
    // Reading through UserData as well shows that it finds the reloaded value, not just that the
    // key exists.
    EXPECT_EQ(data->getValue(USERDATA_GAMES_FINISHED), 3);
}

TEST(UserData, RecordsUseTheGameKeyWithTheirSuffixes) {
    testkit::Stage stage;
    UserData* data = UserData::getInstance();
    // Read before anything is written, to pin the values of a game without a record.
    EXPECT_EQ(data->getBestTime(9), "00:00:00");
    EXPECT_FALSE(data->getGameSigned(29));

    data->setMaxScore(0, 812);
    data->setStartNumber(0, 4);
    data->setBestTime(9, "01:05:43");
    data->setGameSigned(29, true);

    restartStore(stage);
    // The best score sits under the bare game key; the other records add a suffix to it. Positions
    // 0, 9 and 29 map to MrJump, DodgeBall and NoCrash.
    EXPECT_EQ(store()->getIntegerForKey("MrJump", -1), 812);
    EXPECT_EQ(store()->getIntegerForKey("MrJump_STARTNUMBER", -1), 4);
    EXPECT_EQ(store()->getStringForKey("DodgeBall_BESTTIME", "none"), "01:05:43");
    EXPECT_EQ(store()->getIntegerForKey("NoCrash_SIGN", -1), 1);
    EXPECT_EQ(data->getMaxScore(0), 812);
    EXPECT_EQ(data->getStartNumber(0), 4);
    EXPECT_EQ(data->getBestTime(9), "01:05:43");
    EXPECT_TRUE(data->getGameSigned(29));

    data->setGameSigned(29, false);
    // Clearing the sign stores a 0 rather than removing the key, which would read as -1 here.
    EXPECT_EQ(store()->getIntegerForKey("NoCrash_SIGN", -1), 0);
}

TEST(UserData, TotalStarsCountTheEightMenuGamesOnly) {
    testkit::Stage stage;
    UserData* data = UserData::getInstance();
    for (int position = 0; position < 8; ++position) data->setStartNumber(position, position % 3);
    // Position 8 is the first one past the counted eight and 29 lies far beyond them. Either would
    // lift the expected total of 7 to 12.
    data->setStartNumber(8, 5);
    data->setStartNumber(29, 5);
    EXPECT_EQ(data->getTotalStarNumber(), 0 + 1 + 2 + 0 + 1 + 2 + 0 + 1);
}

TEST(UserData, PositionOutsideTheTableKeepsNoRecord) {
    testkit::Stage stage;
    UserData* data = UserData::getInstance();
    // Position 29 is valid in the tests above, so 30 and -1 probe just outside both ends of the
    // table.
    data->setMaxScore(30, 99);
    data->setStartNumber(-1, 5);
    data->setGameSigned(30, true);
    // Position 0 is checked in case a bad position were clamped or wrapped onto a real game.
    EXPECT_EQ(data->getMaxScore(0), 0);
    EXPECT_EQ(data->getStartNumber(0), 0);
    EXPECT_FALSE(data->getGameSigned(0));
    EXPECT_EQ(data->getMaxScore(30), 0);
    EXPECT_EQ(data->getBestTime(30), "00:00:00");
}

// Stored numbers arithmetic relies on are outside input like any file: out of range, they read as the
// default with a log line, and the counters never overflow.
TEST(UserData, OutOfRangeRecordsReadAsTheirDefaults) {
    testkit::Stage stage;
    UserData* data = UserData::getInstance();
    // One text has too many fields, the other a 75 where at most 59 fits; both must read as
    // "00:00:00".
    store()->setStringForKey("DodgeBall_BESTTIME", "1000:0:0:0");
    store()->setStringForKey("TrueMan_BESTTIME", "01:75:00");
    store()->setIntegerForKey("MrJump_STARTNUMBER", 2147483647);
    store()->setIntegerForKey("NoCrash_STARTNUMBER", -3);
    store()->setIntegerForKey("UserDataKey201", -5);
    // These values bypass UserData, so they are flushed by hand to be in the file when the store
    // is read back.
    store()->flush();
    restartStore(stage);

    // Capturing starts after the reload, so the lines found below come from the reads that follow.
    coretest::LogCapture log;
    EXPECT_EQ(data->getBestTime(9), "00:00:00");
    EXPECT_EQ(data->getBestTime(11), "00:00:00");
    EXPECT_EQ(data->getStartNumber(0), 0);
    EXPECT_EQ(data->getValue(USERDATA_GAMES_FINISHED), 0);
    // Position 0 holds 2147483647 in the store; a total of 0 shows that the sum uses the checked
    // reading.
    EXPECT_EQ(data->getTotalStarNumber(), 0);
    EXPECT_TRUE(log.contains("UserData: the stored best time DodgeBall_BESTTIME = \"1000:0:0:0\" is not a time"));
    EXPECT_TRUE(log.contains("UserData: the stored stars of position 0 (2147483647) are out of range"));
    EXPECT_TRUE(log.contains("UserData: the stored UserDataKey201 = -5 is out of range"));
    // The stored text itself is kept: only the reading falls back.
    EXPECT_EQ(store()->getStringForKey("DodgeBall_BESTTIME"), "1000:0:0:0");

    // Adding 1 at the largest int leaves the value there instead of wrapping to a negative number.
    data->setValue(USERDATA_GAMES_FINISHED, 2147483647);
    data->addValue(USERDATA_GAMES_FINISHED, 1);
    EXPECT_EQ(data->getValue(USERDATA_GAMES_FINISHED), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int. Unlike the finished-games
    // count, where -5 was refused, this setting accepts negative values, down to the smallest int.
    data->setValue(USERDATA_AD_TURN, -2147483647 - 1);
    data->minusValue(USERDATA_AD_TURN, 1);
    EXPECT_EQ(data->getValue(USERDATA_AD_TURN), -2147483647 - 1);
}
