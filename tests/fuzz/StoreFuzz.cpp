// Fuzz target: the key-value store's reader on any file, the records read from it, and a round trip of
// what it kept.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "GameInfoManager.h"
#include "UserData.h"
#include "engine/UserDefault.h"
#include "scene/TimeText.h"

namespace {

std::string g_root;
unsigned g_round = 0;
bool g_damageReported = false;

// A new folder for every read: the store reads its file again only when the writable folder changes.
std::string nextFolder() {
    const std::string folder = g_root + "/" + std::to_string(g_round++ % 2);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void loadFrom(const std::string& folder) {
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::getInstance()->getStringForKey("any");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::setLogSink([](std::string_view line) {
        if (line.find("is damaged") != std::string_view::npos) g_damageReported = true;
    });
    g_root = fuzz::useTemporaryWritableFolder("qv-fuzz-store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = nextFolder();
    std::ofstream(folder + "/UserDefault.xml", std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
    loadFrom(folder);
    auto* store = engine::UserDefault::getInstance();
    // A few typed reads over whatever was kept, and the records the game does arithmetic with.
    (void)store->getDoubleForKey("UserDataKey5002", 0.0);
    (void)store->getBoolForKey("HERO_ID_0", false);
    UserData* records = UserData::getInstance();
    records->addValue(USERDATA_GAMES_FINISHED, 1);
    FUZZ_CHECK(records->getValue(USERDATA_GAMES_FINISHED) >= 1);
    const int stars = records->getTotalStarNumber();
    FUZZ_CHECK(stars >= 0 && stars <= 40);
    for (int position = 0; position < GameInfoManager::kGameCount; ++position) {
        const std::string best = records->getBestTime(position);
        FUZZ_CHECK(isTimeText(best));
        FUZZ_CHECK(timeTextToMillis(best) >= 0);
    }
    store->setStringForKey("fuzz", "written back");
    FUZZ_CHECK(store->flush());

    // What the store wrote, it reads back whole.
    const std::string copy = nextFolder();
    std::filesystem::copy_file(folder + "/UserDefault.xml", copy + "/UserDefault.xml");
    g_damageReported = false;
    loadFrom(copy);
    FUZZ_CHECK(!g_damageReported);
    FUZZ_CHECK(store->getStringForKey("fuzz") == "written back");
    return 0;
}
