// Files: search-path lookup in order, full paths, plists and their failures, atomic writes.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test lays out its files in the stage's writable folder, some under a resource root and some
// beside it, and asks the shared FileUtils for them. writeFile makes missing parent folders,
// replaces old content and closes the file on return, so a read straight afterwards sees all of
// it. Resources points FileUtils at the root and collects log lines, letting tests check both a
// result and how many lines it cost; those counts add up over a test. FileUtils and the log sink
// are shared by the process, so only one Resources should be alive at a time.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A resource root of its own inside the stage's folder, so the test makes its fixtures.
struct Resources {
    // Declared first because root is built from its folder; it is also destroyed last.
    testkit::Stage stage;
    fs::path root = fs::path(stage.writableFolder()) / "res";
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> logged;

    Resources() {
        fs::create_directories(root);
        files->setResourceRoot(root.string());
        // The sink captures this, so the struct must stay where it was built. Each line is copied
        // into a string, since the view need not outlive the call.
        setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    // Removed before the members go, so nothing logged while the stage shuts down reaches a
    // destroyed vector.
    ~Resources() { setLogSink(nullptr); }
};

// A plain pointer, so users wrap it in std::string before adding the body: two character pointers
// cannot be added.
const char* kPlistHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

}  // namespace

TEST(FileUtils, SearchPathsAreTriedInOrderUnderTheResourceRoot) {
    Resources r;
    // The same name lies in two search folders with different text, so the result tells which
    // folder was tried first.
    writeFile(r.root / "other/en/title.txt", "english");
    writeFile(r.root / "other/title.txt", "plain");
    writeFile(r.root / "ui/button.txt", "ui");
    writeFile(r.root / "top.txt", "root");

    r.files->setSearchPaths({"other/en", "other", "ui"});
    EXPECT_EQ(r.files->fullPathForFilename("title.txt"), (r.root / "other/en/title.txt").string());
    EXPECT_EQ(r.files->fullPathForFilename("button.txt"), (r.root / "ui/button.txt").string());
    EXPECT_EQ(r.files->fullPathForFilename("top.txt"), (r.root / "top.txt").string());  // the root itself last
    EXPECT_EQ(r.files->fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(r.files->isFileExist("missing.txt"));

    r.files->setSearchPaths({"other", "other/en"});
    // Same files, opposite order: the change counts at once, even for a name that was already
    // looked up.
    EXPECT_EQ(*r.files->getStringFromFile("title.txt"), "plain");
    // The second argument puts the folder in front. It is already in the list, behind "other", so
    // this has to change its rank.
    r.files->addSearchPath("other/en", true);
    EXPECT_EQ(*r.files->getStringFromFile("title.txt"), "english");

    // A folder outside the root, given by its full path, as tests add their temporary folders.
    fs::path outside = fs::path(r.stage.writableFolder()) / "fixtures";
    writeFile(outside / "only-here.txt", "fixture");
    r.files->addSearchPath(outside.string());
    EXPECT_EQ(*r.files->getStringFromFile("only-here.txt"), "fixture");
    // A missing file gives an empty optional, which a caller can tell from a file that exists but
    // is empty.
    EXPECT_FALSE(r.files->getStringFromFile("missing.txt").has_value());
}


// The build's generated content is a second root: under each search path the first root wins, but an earlier
// search path of the second root beats a later one of the first.
TEST(FileUtils, AFurtherRootIsSearchedUnderEachSearchPath) {
    Resources r;
    const fs::path generated = fs::path(r.stage.writableFolder()) / "generated";
    writeFile(r.root / "ui/both.txt", "first");
    writeFile(generated / "ui/both.txt", "second");
    writeFile(generated / "other/early.txt", "generated early");
    writeFile(r.root / "ui/early.txt", "first late");
    writeFile(generated / "top.txt", "generated top");

    r.files->addResourceRoot(generated.string());
    r.files->addResourceRoot(generated.string());  // once only
    EXPECT_EQ(r.files->getResourceRoots().size(), 2u);
    r.files->setSearchPaths({"other", "ui"});
    // The file lies in "ui" under both roots, so only the order of the roots decides.
    EXPECT_EQ(*r.files->getStringFromFile("both.txt"), "first");
    // The order is "other" in the first root, "other" in the second, then "ui" in the first and in
    // the second. The file is met at the second stop, before the first root's "ui" is reached.
    EXPECT_EQ(*r.files->getStringFromFile("early.txt"), "generated early");
    EXPECT_EQ(*r.files->getStringFromFile("top.txt"), "generated top");

    r.files->setResourceRoot(r.root.string());  // replaces every root
    // The search paths survive the change of root: the file is still found through "ui", now
    // without the generated copy ahead of it.
    EXPECT_EQ(*r.files->getStringFromFile("early.txt"), "first late");
    EXPECT_FALSE(r.files->isFileExist("top.txt"));
}
TEST(FileUtils, FullPathsAreTakenAsTheyAre) {
    Resources r;
    // Lies beside the resource root and not in it, so it can be found only if the full path is
    // used unchanged.
    fs::path file = fs::path(r.stage.writableFolder()) / "shot.png";
    writeFile(file, "png");
    EXPECT_EQ(r.files->fullPathForFilename(file.string()), file.string());
    EXPECT_EQ(r.files->fullPathForFilename((fs::path(r.stage.writableFolder()) / "none.png").string()), "");
    EXPECT_EQ(r.files->fullPathForFilename(""), "");
}

TEST(FileUtils, WritableFolderEndsInASlashAndWritesReplaceWholeFiles) {
    Resources r;
    std::string folder = r.files->getWritablePath();
    ASSERT_FALSE(folder.empty());
    // Callers append a file name directly, as the next line does, so the slash must be there.
    EXPECT_EQ(folder.back(), '/');
    std::string path = folder + "share.txt";
    ASSERT_TRUE(r.files->writeStringToFile("first, longer text", path));
    // Shorter than the first text on purpose: written over it in place, it would leave "second
    // longer text".
    ASSERT_TRUE(r.files->writeStringToFile("second", path));
    EXPECT_EQ(*r.files->getStringFromFile(path), "second");
    // The temporary file beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Missing parent folders are not created; the write reports failure instead.
    EXPECT_FALSE(r.files->writeStringToFile("x", folder + "no/such/folder/file.txt"));
}

TEST(FileUtils, PlistDictionariesAndArrays) {
    Resources r;
    writeFile(r.root / "config.plist", std::string(kPlistHeader) +
                                           "<plist version=\"1.0\"><dict>\n"
                                           "  <key>name</key><string>MrJump</string>\n"
                                           "  <key>count</key><integer>30</integer>\n"
                                           "  <key>ratio</key><real>0.25</real>\n"
                                           "  <key>on</key><true/>\n"
                                           "  <key>off</key><false/>\n"
                                           "  <key>frame</key><dict><key>x</key><integer>4</integer></dict>\n"
                                           "  <key>list</key><array><string>a</string><integer>2</integer></array>\n"
                                           "</dict></plist>\n");
    ValueMap map = r.files->getValueMapFromFile("config.plist");
    EXPECT_EQ(map.at("name").asString(), "MrJump");
    EXPECT_EQ(map.at("count").asInt(), 30);
    EXPECT_DOUBLE_EQ(map.at("ratio").asDouble(), 0.25);
    EXPECT_TRUE(map.at("on").asBool());
    EXPECT_FALSE(map.at("off").asBool());
    EXPECT_EQ(map.at("frame").asValueMap().at("x").asInt(), 4);
    ASSERT_EQ(map.at("list").asValueVector().size(), 2u);
    EXPECT_EQ(map.at("list").asValueVector()[1].asInt(), 2);

    // The flat reading turns simple values into text, the integer 30 into "30", and leaves out
    // nested dictionaries.
    auto strings = r.files->getStringMapFromFile("config.plist");
    EXPECT_EQ(strings.at("name"), "MrJump");
    EXPECT_EQ(strings.at("count"), "30");
    EXPECT_FALSE(strings.contains("frame"));

    writeFile(r.root / "list.plist", std::string(kPlistHeader) +
                                         "<plist version=\"1.0\"><array><integer>1</integer><string>two</string>"
                                         "<dict><key>k</key><string>v</string></dict></array></plist>\n");
    ValueVector list = r.files->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2].asValueMap().at("k").asString(), "v");
    // Covers all three reads, so leaving a nested value out of the string map is not logged as a
    // fault.
    EXPECT_TRUE(r.logged.empty());
}

TEST(FileUtils, MalformedOrMissingPlistsAreLoggedAndGiveEmptyResults) {
    Resources r;
    // The string element is closed by the wrong tag, so this is broken XML, while the next file is
    // well formed but has an array where a dictionary is asked for.
    writeFile(r.root / "broken.plist", std::string(kPlistHeader) + "<plist><dict><key>a</key><string>b</dict>");
    writeFile(r.root / "noDict.plist", std::string(kPlistHeader) + "<plist><array/></plist>");
    EXPECT_TRUE(r.files->getValueMapFromFile("broken.plist").empty());
    ASSERT_EQ(r.logged.size(), 1u);
    EXPECT_NE(r.logged[0].find("broken.plist"), std::string::npos) << r.logged[0];
    EXPECT_NE(r.logged[0].find("malformed"), std::string::npos) << r.logged[0];

    EXPECT_TRUE(r.files->getValueMapFromFile("absent.plist").empty());
    EXPECT_TRUE(r.files->getValueVectorFromFile("broken.plist").empty());
    EXPECT_TRUE(r.files->getValueMapFromFile("noDict.plist").empty());
    EXPECT_TRUE(r.files->getStringMapFromFile("absent.plist").empty());
    // One line for each failed read, in call order: index 0 is from above, 1 the absent map, 2 the
    // broken file read as a vector, 3 noDict and 4 the absent string map.
    ASSERT_EQ(r.logged.size(), 5u);
    EXPECT_NE(r.logged[1].find("absent.plist"), std::string::npos);
    EXPECT_NE(r.logged[3].find("noDict.plist"), std::string::npos);
}

// 50,000 levels used to overflow the stack: the reader keeps 64 levels, leaves out the rest and names the
// file once; the values beside the deep part still load.
TEST(FileUtils, DeepPlistLoadsWithTheDeepPartLeftOut) {
    Resources r;
    constexpr int kLevels = 50000;
    std::string deep;
    deep.reserve(kLevels * 24);
    for (int i = 0; i < kLevels; ++i) deep += "<dict><key>k</key>";
    deep += "<string>bottom</string>";
    for (int i = 0; i < kLevels; ++i) deep += "</dict>";
    writeFile(r.root / "deep.plist", std::string(kPlistHeader) + "<plist><dict><key>name</key><string>kept</string>" +
                                         "<key>deep</key>" + deep + "</dict></plist>");
    ValueMap map = r.files->getValueMapFromFile("deep.plist");
    EXPECT_EQ(map.at("name").asString(), "kept");
    // Starts at 1 for the root dictionary, and each map met on the way down adds one, so the chain
    // under "deep" supplies 63. The walk ends at the first value that is not a map, so the deepest
    // kept dictionary must still have its key "k".
    int depth = 1;
    for (const Value* v = &map.at("deep"); v->getType() == Value::Type::MAP; v = &v->asValueMap().at("k")) ++depth;
    EXPECT_EQ(depth, 64);
    // One line in all, although tens of thousands of levels were dropped.
    ASSERT_EQ(r.logged.size(), 1u);
    EXPECT_NE(r.logged[0].find("plist deep.plist nests deeper than 64 levels"), std::string::npos) << r.logged[0];

    std::string deepArray;
    for (int i = 0; i < kLevels; ++i) deepArray += "<array>";
    for (int i = 0; i < kLevels; ++i) deepArray += "</array>";
    writeFile(r.root / "deepList.plist", std::string(kPlistHeader) + "<plist>" + deepArray + "</plist>");
    // The outermost array is the result itself, and it holds the single array nested in it.
    EXPECT_EQ(r.files->getValueVectorFromFile("deepList.plist").size(), 1u);
    EXPECT_EQ(r.logged.size(), 2u);
}

// Numbers that do not fit are left out with a line naming the file; no cast of them is ever made.
TEST(FileUtils, PlistNumbersOutOfRangeOrNotFiniteAreLeftOut) {
    Resources r;
    writeFile(r.root / "numbers.plist", std::string(kPlistHeader) +
                                            "<plist><dict>"
                                            "<key>big</key><integer>99999999999</integer>"
                                            "<key>word</key><integer>12abc</integer>"
                                            "<key>low</key><integer> -2147483648 </integer>"
                                            "<key>nan</key><real>nan</real>"
                                            "<key>inf</key><real>1e999</real>"
                                            "<key>huge</key><real>3e9</real>"
                                            "<key>hugeText</key><string>99999999999</string>"
                                            "</dict></plist>");
    ValueMap map = r.files->getValueMapFromFile("numbers.plist");
    // Left out means a null value: the key stays in the map, or at would not find it. The number
    // is beyond the int limit of 2147483647.
    EXPECT_TRUE(map.at("big").isNull());
    // Trailing letters reject the whole number; it is not read as 12.
    EXPECT_TRUE(map.at("word").isNull());
    // Spaces around the digits are accepted, and the lowest int is still in range.
    EXPECT_EQ(map.at("low").asInt(), INT_MIN);
    EXPECT_TRUE(map.at("nan").isNull());
    // 1e999 is beyond the largest double, about 1.8e308, so it counts as not finite.
    EXPECT_TRUE(map.at("inf").isNull());
    // A finite real keeps its value; as an int it does not fit and reads as 0, like a text that does not.
    EXPECT_DOUBLE_EQ(map.at("huge").asDouble(), 3e9);
    EXPECT_EQ(map.at("huge").asInt(), 0);
    EXPECT_EQ(map.at("hugeText").asInt(), 0);
    // The same rule for float, whose limit is about 3.4e38: the result is 0 and not infinity.
    EXPECT_EQ(Value(1e300).asFloat(), 0.0f);
    // The four are big, word, nan and inf. Reading huge and hugeText as ints gave 0 above without
    // adding a line.
    EXPECT_EQ(r.logged.size(), 4u);
    for (const std::string& line : r.logged) EXPECT_NE(line.find("numbers.plist"), std::string::npos) << line;
}
