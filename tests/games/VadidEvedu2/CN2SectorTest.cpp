// The sectors of the colour ring: their spans in single precision, the boundaries they share, and the
// angles across 0 and across -pi that belong to the sectors on the right and on the left.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "scene/VadidEvedu2/CN2RoleSprite.h"

TEST(CN2Sectors, SpansRunCounterClockwiseFromTheTopAndShareTheirBounds) {
    EXPECT_EQ(CN2RoleSprite::kSectorSpan, static_cast<float>(2 * std::numbers::pi / 5));
    const float starts[] = {0.9424778f, 2.1991148f, 3.4557519f, 4.7123890f, 5.9690261f};
    const float ends[] = {2.1991148f, 3.4557519f, 4.7123890f, 5.9690261f, 7.2256632f};
    for (int id = 1; id <= CN2RoleSprite::kColourCount; ++id) {
        SCOPED_TRACE(id);
        const ColorAngles span = CN2RoleSprite::getColorAngles(id);
        EXPECT_FLOAT_EQ(span.start, starts[id - 1]);
        EXPECT_FLOAT_EQ(span.end, ends[id - 1]);
        EXPECT_EQ(span.end, span.start + CN2RoleSprite::kSectorSpan);
        if (id < CN2RoleSprite::kColourCount) {
            EXPECT_EQ(span.end, CN2RoleSprite::getColorAngles(id + 1).start);
        }
    }
}

TEST(CN2Sectors, ABoundaryAngleCountsAsInsideBothSectors) {
    struct Case {
        float angle;
        int below;
        int above;
    };
    std::vector<Case> cases;
    for (int id = 1; id < CN2RoleSprite::kColourCount; ++id) {
        cases.push_back({CN2RoleSprite::getColorAngles(id).end, id, id + 1});
    }
    // Where the top sector begins, one turn after the upper right one began.
    cases.push_back({CN2RoleSprite::getColorAngles(1).start, 5, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        for (int id = 1; id <= CN2RoleSprite::kColourCount; ++id) {
            const bool inside = CN2RoleSprite::isAngleInColorAngles(c.angle, CN2RoleSprite::getColorAngles(id));
            EXPECT_EQ(inside, id == c.below || id == c.above) << "sector " << id;
        }
    }
}

TEST(CN2Sectors, AnglesFromTheEngineFallIntoTheirSectorAcrossZeroAndAcrossMinusPi) {
    constexpr auto pi = static_cast<float>(std::numbers::pi);
    struct Case {
        float angle;
        int sector;  // the one sector holding it
    };
    const std::vector<Case> cases{
        // The upper right sector spans angle 0: -0.314 to 0 and 0 to 0.942.
        {-0.314f, 5}, {-0.0001f, 5}, {0.0f, 5}, {0.5f, 5}, {0.94f, 5},
        {-0.32f, 4}, {-1.56f, 4},
        {0.95f, 1}, {pi / 2, 1}, {2.19f, 1},
        // The left sectors hold angles near -pi through one more turn.
        {2.2f, 2}, {3.1f, 2}, {pi, 2}, {-pi, 2}, {-3.0f, 2}, {-2.83f, 2},
        {-2.82f, 3}, {-2.0f, 3}, {-1.58f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        for (int id = 1; id <= CN2RoleSprite::kColourCount; ++id) {
            const bool inside = CN2RoleSprite::isAngleInColorAngles(c.angle, CN2RoleSprite::getColorAngles(id));
            EXPECT_EQ(inside, id == c.sector) << "sector " << id;
        }
    }
}
