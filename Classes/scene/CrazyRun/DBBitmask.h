// The three physics masks of one body of the zig-zag road game.
#pragma once

struct DBBitmask {
    int m_categoryBitmask = 0;
    int m_contactTestBitmask = 0;
    int m_collisionBitmask = 0;

    constexpr DBBitmask() = default;
    constexpr DBBitmask(int category, int contactTest, int collision)
        : m_categoryBitmask(category), m_contactTestBitmask(contactTest), m_collisionBitmask(collision) {}
};

// Every body of the game, the figure's included: all of them see each other.
inline constexpr DBBitmask kCrazyRunBitmask{1, 1, 1};
