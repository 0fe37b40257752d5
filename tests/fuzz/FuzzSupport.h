// Shared by the fuzz targets: a writable folder of their own, a quiet log, and a check that stops the run.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fuzz {

// A fresh folder under the system's temporary folder, set as the engine's writable folder.
inline std::string useTemporaryWritableFolder(const char* name) {
    std::string folder = (std::filesystem::temp_directory_path() / name).string() + "-" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    engine::FileUtils::getInstance()->setWritablePath(folder);
    return folder;
}

// Log lines are dropped (a fuzzer makes millions); a target that wants some installs its own sink.
inline void quietLog() {
    engine::setLogSink([](std::string_view) {});
}

}  // namespace fuzz

// A property every input must keep; a broken one stops the run, so the fuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
