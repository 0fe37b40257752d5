// The desktop host: runs the engine headless for a number of frames.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (int i = 0; i < frames && !director->isEnded(); ++i) director->mainLoop(1.0f / 60.0f);
    return 0;
}
