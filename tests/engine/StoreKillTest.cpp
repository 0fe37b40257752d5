// The store against SIGKILL and against a second process: a child writing records in a loop is killed at
// random moments, and after each kill the store loads undamaged with every write it confirmed; two children
// writing one folder at once never damage it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Stage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The writer child with its standard output read through a pipe: one confirmed record number a line.
class Writer {
public:
    Writer(const std::string& folder, const std::string& prefix, long first, long last) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string firstText = std::to_string(first), lastText = std::to_string(last);
        std::vector<char*> args{const_cast<char*>(QV_STORE_WRITER), const_cast<char*>(folder.c_str()),
                                const_cast<char*>(prefix.c_str()), const_cast<char*>(firstText.c_str()),
                                const_cast<char*>(lastText.c_str()), nullptr};
        EXPECT_EQ(::posix_spawn(&m_pid, QV_STORE_WRITER, &actions, nullptr, args.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~Writer() {
        if (m_pid > 0) kill();
        if (m_out >= 0) ::close(m_out);
    }

    // Reads what the child has confirmed, for up to `ms` milliseconds or until its output ends.
    void readFor(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (m_out >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() < 0) return;
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
            if (!readSome()) return;
        }
    }
    void kill() {
        ::kill(m_pid, SIGKILL);
        finish();
    }
    int wait() { return finish(); }
    long lastConfirmed() const { return m_lastConfirmed; }

private:
    bool readSome() {
        char buffer[4096];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(m_out);
            m_out = -1;
            return false;
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, end + 1)) {
            m_lastConfirmed = std::stol(m_pending.substr(0, end));
        }
        return true;
    }
    // Reads every line the child wrote before it ended, then reaps it.
    int finish() {
        while (m_out >= 0 && readSome()) {
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
    long m_lastConfirmed = 0;
};

// Reads the store of `folder` afresh, as the next start of the app would; false when it was found damaged.
bool loadStore(const testkit::Stage& stage, const std::string& folder) {
    bool damaged = false;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) {
        if (line.find("damaged") != std::string_view::npos) damaged = true;
    });
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(stage.writableFolder());
    engine::UserDefault::getInstance()->getIntegerForKey("any");
    files->setWritablePath(folder);
    engine::UserDefault::getInstance()->getIntegerForKey("any");
    engine::setLogSink(previous);
    return !damaged;
}

int stored(const std::string& key) { return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1); }

}  // namespace

TEST(StoreKill, EveryConfirmedWriteSurvivesSigkill) {
    testkit::Stage stage;
    const std::string folder = stage.writableFolder() + "/killed";
    std::mt19937 random(21);
    long next = 1;
    constexpr int kKills = 15;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        Writer writer(folder, "k", next, next + 1000000);
        // Once it is writing, a random moment some records in (the child starts slowly under the sanitizers).
        for (int wait = 0; wait < 1000 && writer.lastConfirmed() < next; ++wait) writer.readFor(10);
        writer.readFor(std::uniform_int_distribution<int>(0, 40)(random));
        writer.kill();
        ASSERT_TRUE(loadStore(stage, folder));
        const long confirmed = writer.lastConfirmed();
        const int last = stored("klast");
        ASSERT_GE(confirmed, next);
        EXPECT_GE(last, confirmed);
        for (long i = next; i <= confirmed; ++i) ASSERT_EQ(stored("k" + std::to_string(i)), i);
        if (last >= next) next = last + 1;
    }
    EXPECT_GT(next, 1) << "no record was ever written";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST(StoreKill, TwoWritersOnOneFolderNeverDamageIt) {
    testkit::Stage stage;
    const std::string folder = stage.writableFolder() + "/shared";
    constexpr long kRecords = 120;
    Writer a(folder, "a", 1, kRecords);
    Writer b(folder, "b", 1, kRecords);
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    EXPECT_EQ(a.lastConfirmed(), kRecords);
    EXPECT_EQ(b.lastConfirmed(), kRecords);
    ASSERT_TRUE(loadStore(stage, folder));
    // Each flush writes a writer's whole store: the one that flushed last is there complete.
    auto complete = [&](const std::string& prefix) {
        for (long i = 1; i <= kRecords; ++i) {
            if (stored(prefix + std::to_string(i)) != i) return false;
        }
        return true;
    };
    EXPECT_TRUE(complete("a") || complete("b"));
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
}
