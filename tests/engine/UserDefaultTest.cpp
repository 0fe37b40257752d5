// The key-value store: typed values, the file's form, atomic replacement, restarts and damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Exercises the key-value store against a real file in each stage's own writable folder. Values
// set through the typed setters stay in memory until flush writes them; restart then makes the
// store read the file again, which shows what really reached the disk. The tests for damage put
// hand-written content in place before the store's first read, then look at the log and at the
// files left in the folder.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode and the string's own length keep line ends and zero bytes as given. The stream
// closes on return, so the store finds the whole text.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Collects the log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink keeps a pointer to this object, so a capture has to stay where it was made and
        // must not be copied.
        setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Sets no sink at all and does not bring back an earlier one, so two captures must not
    // overlap.
    ~LogCapture() { setLogSink(nullptr); }
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

// What a fresh start of the program sees: the store is read again from the stage's folder. The store
// follows the writable folder, so pointing it elsewhere and back drops everything held in memory.
void restart(const testkit::Stage& stage) {
    std::string elsewhere = stage.writableFolder() + "/elsewhere";
    FileUtils::getInstance()->setWritablePath(elsewhere);
    // The value does not matter. The read makes the store turn to the other folder while the path
    // points there, and so let go of what it held; values not flushed are lost.
    UserDefault::getInstance()->getIntegerForKey("any");
    FileUtils::getInstance()->setWritablePath(stage.writableFolder());
}

}  // namespace

TEST(UserDefault, TypedValuesWithDefaults) {
    testkit::Stage stage;
    auto* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("UserDataKey1", 1), 1);
    EXPECT_EQ(store->getStringForKey("UserDataKey5004", "0,0,100,0"), "0,0,100,0");
    EXPECT_EQ(store->getStringForKey("missing"), "");
    EXPECT_FALSE(store->getBoolForKey("missing"));

    store->setIntegerForKey("HERO_ID_1", 1);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // literal of its own.
    store->setIntegerForKey("negative", -2147483647 - 1);
    store->setFloatForKey("f", 0.1f);
    store->setDoubleForKey("d", 0.1);
    store->setBoolForKey("b", true);
    // Starts with digits on purpose: a parser that stops at the first letter would return 12,
    // where the default is wanted.
    store->setStringForKey("s", "12abc");
    EXPECT_EQ(store->getIntegerForKey("HERO_ID_1"), 1);
    EXPECT_EQ(store->getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_EQ(store->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("d"), 0.1);
    EXPECT_TRUE(store->getBoolForKey("b"));
    EXPECT_EQ(store->getIntegerForKey("s", 7), 7);  // not a number: the default
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("HERO_ID_1"), 1.0);

    store->setIntegerForKey("HERO_ID_1", 0);
    // A stored 0 is a value like any other; the default comes back only after the key is deleted.
    EXPECT_EQ(store->getIntegerForKey("HERO_ID_1", 5), 0);
    store->deleteValueForKey("HERO_ID_1");
    EXPECT_EQ(store->getIntegerForKey("HERO_ID_1", 5), 5);
}

TEST(UserDefault, FlushedValuesAreReadBackAfterARestartByteExact) {
    testkit::Stage stage;
    auto* store = UserDefault::getInstance();
    // Values end up in XML attributes, where a parser turns raw tabs and line ends into spaces,
    // and XML 1.0 has no way at all to write characters such as 0x01. These texts therefore
    // survive only if the store escapes them itself. The literal with control characters is split
    // because a hex escape would swallow a following b or c as another digit.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"UserDataKey2", "2015-06-20"},
        {"UserDataKey8001", "  leading and trailing spaces  "},
        {"zibbet_BESTTIME", "00:01:02"},
        {"quotes \"and\" 'apostrophes'", "<tag attr=\"v\">&amp; & < > \" '</tag>"},
        {"lines", "one\ntwo\r\nthree\tfour\r"},
        {"control", std::string("a\x01" "b\x1f" "c\x7f")},
        {"chinese", "\xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c\xe4\xb8\x96\xe7\x95\x8c"},
        {"emoji", "\xf0\x9f\x8e\xae x"},
        {"empty", ""},
        {"", "empty key"},
    };
    for (const auto& [key, value] : texts) store->setStringForKey(key.c_str(), value);
    store->setIntegerForKey("UserDataKey3", 1);
    store->setIntegerForKey("zibbet_STARTNUMBER", 5);
    store->setFloatForKey("float", 3.14159274f);
    store->setDoubleForKey("double", 2.718281828459045);
    store->setBoolForKey("bool", true);
    ASSERT_TRUE(store->flush());
    // Set after the flush, so it must be gone after the restart.
    store->setIntegerForKey("not flushed", 9);

    restart(stage);
    for (const auto& [key, value] : texts) {
        // The fallback differs from every text in the list, so the empty value passes only if its
        // key was really found.
        EXPECT_EQ(store->getStringForKey(key.c_str(), "default"), value) << "key " << key;
    }
    EXPECT_EQ(store->getIntegerForKey("UserDataKey3"), 1);
    EXPECT_EQ(store->getIntegerForKey("zibbet_STARTNUMBER"), 5);
    // Compared exactly, so the file must hold enough digits to give back the same float; the
    // double below needs still more.
    EXPECT_EQ(store->getFloatForKey("float"), 3.14159274f);
    EXPECT_EQ(store->getDoubleForKey("double"), 2.718281828459045);
    EXPECT_TRUE(store->getBoolForKey("bool"));
    EXPECT_EQ(store->getIntegerForKey("not flushed", -1), -1);
}

TEST(UserDefault, TheFileIsOneXmlListOfEntriesInTheWritableFolder) {
    testkit::Stage stage;
    EXPECT_EQ(UserDefault::getXMLFilePath(), stage.writableFolder() + "/UserDefault.xml");
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("HERO_ID_1", 1);
    store->setStringForKey("UserDataKey5004", "a&b");
    ASSERT_TRUE(store->flush());
    std::string text = readFile(UserDefault::getXMLFilePath());
    EXPECT_NE(text.find("<userDefaultRoot>"), std::string::npos) << text;
    // The entry is matched to the character, including the space before the slash, so any change
    // in the written form shows here.
    EXPECT_NE(text.find("<entry key=\"HERO_ID_1\" value=\"1\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<entry key=\"UserDataKey5004\" value=\"a&amp;b\" />"), std::string::npos) << text;
}

TEST(UserDefault, FlushReplacesTheFileAtomicallyLeavingNoTemporaryFile) {
    testkit::Stage stage;
    auto* store = UserDefault::getInstance();
    const std::string path = UserDefault::getXMLFilePath();
    store->setIntegerForKey("score", 1);
    ASSERT_TRUE(store->flush());
    std::string before = readFile(path);

    // A second name for the old file: rewriting in place would change what it shows, a rename does not.
    const std::string oldView = stage.writableFolder() + "/old-view.xml";
    // A hard link gives the same file a second name, and both start out with one inode.
    ASSERT_EQ(::link(path.c_str(), oldView.c_str()), 0);
    store->setIntegerForKey("score", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(readFile(oldView), before);
    EXPECT_NE(readFile(path), before);
    struct stat a {}, b {};
    ASSERT_EQ(::stat(oldView.c_str(), &a), 0);
    ASSERT_EQ(::stat(path.c_str(), &b), 0);
    // The old file is still held by its second name, so its inode number cannot have been reused;
    // different numbers prove that a new file took the place.
    EXPECT_NE(a.st_ino, b.st_ino);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(UserDefault, ALeftoverTemporaryFileIsNotTakenForTheStore) {
    testkit::Stage stage;
    const std::string path = UserDefault::getXMLFilePath();
    writeFile(path, "<?xml version=\"1.0\"?>\n<userDefaultRoot><entry key=\"score\" value=\"3\"/></userDefaultRoot>\n");
    // The score of 99 would give away a store that had read this file.
    writeFile(path + ".tmp", "<userDefaultRoot><entry key=\"score\" value=\"99\"/><entry key=\"half");  // cut short
    LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("score"), 3);
    EXPECT_EQ(log.count("damaged"), 0);
    UserDefault::getInstance()->setIntegerForKey("score", 4);
    // The flush has to succeed although a temporary file is already lying there.
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    restart(stage);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("score"), 4);
}

TEST(UserDefault, ADamagedFileIsMovedAsideLoggedOnceAndTheStoreStartsEmpty) {
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut in its only entry", "<?xml version=\"1.0\"?>\n<userDefaultRoot><entry key=\"score\" value=\"1"},
        {"not xml", std::string("\x00\xff garbage", 10)},
        {"empty", ""},
        {"another root", "<plist><dict/></plist>"},
    };
    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name);
        testkit::Stage stage;
        const std::string path = UserDefault::getXMLFilePath();
        writeFile(path, content);
        LogCapture log;
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("score", -1), -1);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.count("damaged"), 1);
        EXPECT_EQ(log.count("UserDefault.xml.damaged-1"), 1);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readFile(path + ".damaged-1"), content);

        // A fresh store is written, and a second damage does not overwrite the first one set aside.
        UserDefault::getInstance()->setIntegerForKey("score", 8);
        ASSERT_TRUE(UserDefault::getInstance()->flush());
        writeFile(path, "<broken");
        restart(stage);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("score", -1), -1);
        EXPECT_EQ(readFile(path + ".damaged-1"), content);
        EXPECT_EQ(readFile(path + ".damaged-2"), "<broken");
        EXPECT_EQ(log.count("damaged"), 2);
    }
}

TEST(UserDefault, AStoreThatCannotBeReadIsSetAsideToo) {
    testkit::Stage stage;
    const std::string path = UserDefault::getXMLFilePath();
    // The path exists but cannot be read as a file, a different failure from bad content.
    fs::create_directories(path);  // a folder where the file should be
    LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("score", -1), -1);
    EXPECT_EQ(log.count("damaged"), 1);
    EXPECT_TRUE(fs::is_directory(path + ".damaged-1"));
    UserDefault::getInstance()->setIntegerForKey("score", 2);
    // Works only because the folder was moved away, which freed the name for a real file.
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    restart(stage);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("score", -1), 2);
}

// A store cut at its end keeps the entries complete before the damage; an entry the cut went through is
// left out (its value may be cut too), the whole original is set aside, and the log says how many were kept.
TEST(UserDefault, ADamagedFileKeepsTheEntriesReadBeforeTheDamage) {
    struct Case {
        const char* label;
        std::size_t cut;  // bytes cut from the end of the file
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"last two bytes", 2, {"alpha", "beta", "gamma"}},
        {"into the last entry", 40, {"alpha", "beta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testkit::Stage stage;
        auto* store = UserDefault::getInstance();
        store->setStringForKey("alpha", "1");
        store->setStringForKey("beta", "two words");
        store->setStringForKey("gamma", "33333333333333333333333333333333333333");
        ASSERT_TRUE(store->flush());
        const std::string path = UserDefault::getXMLFilePath();
        const std::string whole = readFile(path);
        writeFile(path, whole.substr(0, whole.size() - c.cut));

        LogCapture log;
        restart(stage);
        store->getStringForKey("any");  // the first use reads the file
        EXPECT_EQ(log.count(formatString("kept the %zu entries read before the damage", c.kept.size())), 1);
        EXPECT_EQ(readFile(path + ".damaged-1"), whole.substr(0, whole.size() - c.cut));
        for (const char* key : {"alpha", "beta", "gamma"}) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
            EXPECT_EQ(store->getStringForKey(key, "lost") != "lost", kept) << key;
        }
        EXPECT_EQ(store->getStringForKey("beta"), "two words");
        // Saved again at once: the next start has them without any write in between.
        restart(stage);
        EXPECT_EQ(store->getStringForKey("alpha"), "1");
        EXPECT_FALSE(fs::exists(path + ".damaged-2"));
    }
}

// A save that fails is logged and tried again at the next write; nothing written in between is lost.
TEST(UserDefault, AFailedFlushIsLoggedAndRetriedAtTheNextWrite) {
    testkit::Stage stage;
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("first", 1);
    ASSERT_TRUE(store->flush());
    const std::string path = UserDefault::getXMLFilePath();
    // A folder in the file's place cannot be replaced by the new file.
    fs::remove(path);
    fs::create_directories(path + "/blocker");
    LogCapture log;
    store->setIntegerForKey("second", 2);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.count("could not be saved"), 1);

    fs::remove_all(path);
    store->setIntegerForKey("third", 3);
    EXPECT_EQ(log.count("saving again after the failed save"), 1);
    restart(stage);
    EXPECT_EQ(store->getIntegerForKey("second"), 2);
    EXPECT_EQ(store->getIntegerForKey("third"), 3);
    // Every flush wrote a file of its own name, and none is left behind.
    for (const auto& entry : fs::directory_iterator(stage.writableFolder())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// A flush killed half-way leaves its temporary file; the next load (under the lock) clears it away.
TEST(UserDefault, TemporaryFilesOfUnfinishedFlushesAreRemovedAtLoad) {
    testkit::Stage stage;
    const std::string path = UserDefault::getXMLFilePath();
    writeFile(path + ".tmp-abc123", "<userDefaultRoot><entry key=\"half");
    writeFile(path + ".tmpfile-of-someone-else", "kept");
    restart(stage);
    UserDefault::getInstance()->getIntegerForKey("any");
    EXPECT_FALSE(fs::exists(path + ".tmp-abc123"));
    EXPECT_TRUE(fs::exists(path + ".tmpfile-of-someone-else"));
}
