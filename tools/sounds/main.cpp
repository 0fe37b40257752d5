// The sound generator: synthesises every effect and tune the game plays and writes them into the generated
// resource root given as its argument, under the search-path folders the game looks in.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Effects.h"
#include "Encoders.h"
#include "Tunes.h"

namespace fs = std::filesystem;

namespace {

// Effects go where the game's "sound" search path finds them, tunes under "androidmusic".
constexpr const char* kEffectFolder = "sound";
constexpr const char* kTuneFolder = "androidmusic";

bool writeFile(const fs::path& path, const sounds::Bytes& bytes) {
    // Written beside the target and renamed, so a reader never sees half a file.
    fs::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "sounds: cannot write %s\n", partial.string().c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, path, ec);
    if (ec) {
        std::fprintf(stderr, "sounds: cannot move %s into place: %s\n", path.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) std::fprintf(stderr, "sounds: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <generated resource root>\n", argc > 0 ? argv[0] : "sound_generator");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path effects = root / kEffectFolder;
    const fs::path tunes = root / kTuneFolder;
    if (!makeFolder(effects) || !makeFolder(tunes)) return 1;

    std::string why;
    for (const sounds::Effect& effect : sounds::makeEffects()) {
        auto bytes = sounds::encodeMp3(effect.samples, sounds::kEffectRate, why);
        if (!bytes) {
            std::fprintf(stderr, "sounds: %s: %s\n", effect.file.c_str(), why.c_str());
            return 1;
        }
        if (!writeFile(effects / effect.file, *bytes)) return 1;
    }
    for (const sounds::Tune& tune : sounds::makeTunes()) {
        auto bytes = sounds::encodeOgg(tune.samples, sounds::kTuneRate, why);
        if (!bytes) {
            std::fprintf(stderr, "sounds: %s: %s\n", tune.file.c_str(), why.c_str());
            return 1;
        }
        if (!writeFile(tunes / tune.file, *bytes)) return 1;
    }
    return 0;
}
