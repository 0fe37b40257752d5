// The picture generator as the build runs it: rows of a table drawn into their folders, the same bytes every
// run, and a bad table refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, which holds the table it feeds to the generator and
// the pictures drawn from it.
class PictureGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("qv_pictures_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // What an aborted run left behind would let the existence checks pass without anything
        // being drawn.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Runs the generator on the table text (none: a table that does not exist) into out/; its exit status.
    int run(const std::string* table, const std::string& out) {
        const fs::path tablePath = m_folder / "table.tsv";
        // run() may be called twice in one test, so the previous table goes first; with a null
        // table the path then names no file.
        fs::remove(tablePath);
        // The temporary stream closes at the end of this statement, so the table is on disk before
        // the command starts.
        if (table) std::ofstream(tablePath) << *table;
        const std::string command = std::string("\"") + QV_PICTURES_EXECUTABLE + "\" \"" + (m_folder / out).string() +
                                    "\" \"" + tablePath.string() + "\" > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code; -1 stands for anything but a normal
        // exit and so also counts as a failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path m_folder;
};

TEST_F(PictureGenerator, DrawsStyledRowsIntoTheirFoldersTheSameEveryRun) {
    // Tabs separate file, width, height, style, text and folder. "Hello|你好" yields one picture
    // under en and one under cn, and "main" replaces the default folder "other". The rows without
    // a style or with an unknown one are skipped, and the exit status stays 0.
    const std::string table =
        "# a comment\n"
        "size_only.png\t10\t10\n"
        "button.png\t40\t40\tbutton\tplay\n"
        "title.png\t120\t30\ttitle\tHello|你好\n"
        "dot.png\t8\t8\tdisc\tff0000\tmain\n"
        "foreign.png\t8\t8\tsomeone_elses_column\n";
    ASSERT_EQ(run(&table, "a"), 0);
    EXPECT_TRUE(fs::exists(m_folder / "a/other/button.png"));
    EXPECT_TRUE(fs::exists(m_folder / "a/other/en/title.png"));
    EXPECT_TRUE(fs::exists(m_folder / "a/other/cn/title.png"));
    EXPECT_NE(bytes(m_folder / "a/other/en/title.png"), bytes(m_folder / "a/other/cn/title.png"));
    EXPECT_TRUE(fs::exists(m_folder / "a/main/dot.png"));
    EXPECT_FALSE(fs::exists(m_folder / "a/other/size_only.png"));
    EXPECT_FALSE(fs::exists(m_folder / "a/other/foreign.png"));

    ASSERT_EQ(run(&table, "b"), 0);
    for (const char* file : {"other/button.png", "other/en/title.png", "other/cn/title.png", "main/dot.png"}) {
        // bytes() gives an empty string for a missing file, so this relies on the existence checks
        // made on the first run.
        EXPECT_EQ(bytes(m_folder / "a" / file), bytes(m_folder / "b" / file)) << file;
    }
}

TEST_F(PictureGenerator, RefusesABadRowOrAMissingTableButDrawsTheRest) {
    // The bad width comes first, so ok.png appears only if the generator carries on after a
    // refused row.
    const std::string table = "wide.png\tx\t3\tdisc\nok.png\t8\t8\tdisc\n";
    EXPECT_NE(run(&table, "out"), 0);
    EXPECT_TRUE(fs::exists(m_folder / "out/other/ok.png"));
    EXPECT_NE(run(nullptr, "none"), 0) << "a missing table";
}

}  // namespace
