// Fuzz target: the plist reader and the atlas reader on top of it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/Value.h"

namespace {

std::string g_folder;

// Dictionaries and arrays never come back deeper than the reader's limit.
int depthOf(const engine::Value& value) {
    int deepest = 0;
    if (value.getType() == engine::Value::Type::MAP) {
        for (const auto& [key, child] : value.asValueMap()) deepest = std::max(deepest, depthOf(child));
        return deepest + 1;
    }
    if (value.getType() == engine::Value::Type::VECTOR) {
        for (const engine::Value& child : value.asValueVector()) deepest = std::max(deepest, depthOf(child));
        return deepest + 1;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::quietLog();
    g_folder = fuzz::useTemporaryWritableFolder("qv-fuzz-plist");
    engine::FileUtils::getInstance()->setSearchPaths({g_folder});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromData(text);
    FUZZ_CHECK(depthOf(engine::Value(map)) <= 64);
    for (const auto& [key, value] : map) {
        // Every conversion is defined for every value.
        (void)value.asInt();
        (void)value.asFloat();
        (void)value.asBool();
        (void)value.asString();
    }

    // The same bytes as an atlas (its picture missing: every frame gets a placeholder).
    const std::string path = g_folder + "/fuzz.plist";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(path);
    frames->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
