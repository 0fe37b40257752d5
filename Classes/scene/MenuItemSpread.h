// The common base of the kit's image buttons: an image menu item with two spread factors.
#pragma once

#include "engine/MenuItemImage.h"

class MenuItemSpread : public engine::MenuItemImage {
public:
    void setSpread(float x, float y) {
        m_spreadX = x;
        m_spreadY = y;
    }
    float getSpreadX() const { return m_spreadX; }
    float getSpreadY() const { return m_spreadY; }

protected:
    float m_spreadX = 1.0f;
    float m_spreadY = 1.0f;
};
