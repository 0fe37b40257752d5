// Small shared operations: the millisecond clock and a random integer on it, time texts, today's date,
// splitting a list of integers, and loading a sprite frame by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

class Util {
public:
    static Util* getInstance();

    // The wall clock in milliseconds, wrapped to 32 bits: good only for differences of nearby moments.
    int32_t getMicroSecond() const;
    // |getMicroSecond() x lrand48()| in wrapping 32-bit arithmetic; never negative.
    int32_t getRand() const;
    // "mm:ss:hh" (or "HH:mm:ss:hh" from one hour on); without hundredths "mm:ss" (or "HH:mm:ss").
    std::string turnToTimeFormat(long ms, bool withHundredths) const;
    float turnToTimeFloat(long ms) const;
    // Today's local date as "%04d-%02d-%02d"; such texts compare correctly as plain texts.
    std::string getCurrentDay() const;
    std::string getYesterdayInfo() const;
    // Appends the integer value of every piece between separator characters (runs of separators count as
    // one, empty pieces are skipped, each piece is read the way atoi reads it).
    void cutStringToVector(const std::string& text, std::vector<int>* list, const char* separators) const;
    // The cached sprite frame of that name, or a new frame covering the whole picture of that name
    // (not added to the cache); null when neither exists.
    engine::SpriteFrame* getFrame(const char* name) const;
    // "1234567" gives "1,234,567".
    std::string addSpaceToString(const std::string& text) const;
    // Changes the anchor and moves the node so that it stays where it was on screen (unscaled, unrotated).
    void changeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) const;

private:
    Util() = default;
};
