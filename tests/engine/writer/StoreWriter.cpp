// A child process for the store's kill test: writes numbered records into the store of a folder, one flush
// each, and prints the number of every record whose flush came back. Usage: store_writer FOLDER PREFIX FIRST LAST
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: store_writer FOLDER PREFIX FIRST LAST\n");
        return 2;
    }
    engine::setLogSink([](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    const std::string prefix = argv[2];
    const long first = std::strtol(argv[3], nullptr, 10);
    const long last = std::strtol(argv[4], nullptr, 10);
    auto* store = engine::UserDefault::getInstance();
    // A padding value makes every file a few kilobytes, so a kill often lands inside a write.
    const std::string padding(2048, 'p');
    for (long i = first; i <= last; ++i) {
        const std::string key = prefix + std::to_string(i);
        store->setIntegerForKey(key.c_str(), static_cast<int>(i));
        store->setIntegerForKey((prefix + "last").c_str(), static_cast<int>(i));
        store->setStringForKey((prefix + "padding").c_str(), padding + std::to_string(i));
        if (!store->flush()) return 1;
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
    return 0;
}
