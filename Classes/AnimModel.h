// The description of one frame animation: picture prefix, frame range and speed.
#pragma once

#include <string>
#include <utility>

class AnimModel {
public:
    AnimModel() = default;
    AnimModel(std::string prefix, int firstFrame, int lastFrame, float framesPerSecond, std::string keySuffix = {})
        : m_prefix(std::move(prefix)),
          m_firstFrame(firstFrame),
          m_lastFrame(lastFrame),
          m_framesPerSecond(framesPerSecond),
          m_keySuffix(std::move(keySuffix)) {}

    // Frame n is the picture prefix, n, ".png".
    std::string m_prefix;
    int m_firstFrame = 0;
    int m_lastFrame = 0;
    float m_framesPerSecond = 0.0f;
    // Tells apart animations of the same pictures at another speed (the fast walks) in the cache.
    std::string m_keySuffix;
};
