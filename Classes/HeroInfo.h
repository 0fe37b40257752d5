// One hero skin of the stick figure.
#pragma once

class HeroInfo {
public:
    HeroInfo(int id, int value) : m_id(id), m_value(value) {}

    // 0 to 4; the variant of the figure's frame animations.
    int m_id = 0;
    // Always 0; nothing reads it.
    int m_value = 0;
};
