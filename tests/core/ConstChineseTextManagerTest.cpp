// The text table of the device language and the text replacement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ConstChineseTextManager.h"
#include "CoreTestSupport.h"
#include "Stage.h"
#include "engine/FileUtils.h"

// string_replace edits its subject in place, working from left to right, and does not look again
// at what it has just put in: "aa" with "a" to "aa" ends as "aaaa", where a new scan from the
// start would never finish. In "#####" the first three signs match and the last two stay, which
// gives "-##". An empty search text changes nothing.
TEST(ConstChineseTextManager, StringReplace) {
    struct Case {
        const char* subject;
        const char* from;
        const char* to;
        const char* result;
    };
    // The literals are split after \x8c because b and c are hexadecimal digits and would otherwise
    // be read as part of the escape.
    const Case cases[] = {
        {"a###b###c", "###", "\xef\xbc\x8c", "a\xef\xbc\x8c" "b\xef\xbc\x8c" "c"},
        {"no separator", "###", ", ", "no separator"},
        {"aa", "a", "aa", "aaaa"},
        {"#####", "###", "-", "-##"},
        {"abc", "", "x", "abc"},
        {"", "###", "x", ""},
    };
    testkit::Stage stage;
    for (const Case& c : cases) {
        std::string subject = c.subject;
        ConstChineseTextManager::GetInstance()->string_replace(subject, c.from, c.to);
        EXPECT_EQ(subject, c.result) << c.subject << " / " << c.from;
    }
}

TEST(ConstChineseTextManager, LoadsTheTableOfTheDeviceLanguage) {
    for (bool chinese : {false, true}) {
        testkit::Stage stage(coretest::stageOptions(chinese));
        // The table is looked up along the search paths; the stage's folder stands in for them.
        for (const char* name : {"cn.plist", "en.plist"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the table is read. Both files exist in both rounds with different
            // texts, so reading the wrong one fails the test.
            std::ofstream(stage.writableFolder() + "/" + name)
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>greeting</key><string>"
                << (name[0] == 'c' ? "\xe4\xbd\xa0###\xe5\xa5\xbd" : "x###y") << "</string></dict></plist>";
        }
        engine::FileUtils::getInstance()->setSearchPaths({stage.writableFolder()});
        // GetText gives a line break where the file holds "###": "x###y" comes back as "x\ny".
        const std::string expected = chinese ? "\xe4\xbd\xa0\n\xe5\xa5\xbd" : "x\ny";
        // The table is loaded once per process, so each language asks a child process.
        EXPECT_EXIT(
            {
                ConstChineseTextManager* texts = ConstChineseTextManager::GetInstance();
                std::exit(texts->GetText("greeting") == expected && texts->GetText("missing").empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << (chinese ? "cn.plist" : "en.plist");
    }
}

TEST(ConstChineseTextManager, MissingTableLeavesItEmpty) {
    testkit::Stage stage;
    // Nothing has been written to this folder, so the lookup finds no table and the key yields an
    // empty text.
    engine::FileUtils::getInstance()->setSearchPaths({stage.writableFolder()});
    EXPECT_EQ(ConstChineseTextManager::GetInstance()->GetText("greeting"), "");
}
