/*
 * Checks the environment themes as data: which theme an index yields, and whether colours, fog and
 * light keep to limits that leave the track readable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/themes/EnvironmentTheme.h"

using namespace content;

namespace {

// Compares red, green and blue only and drops alpha; black to white measures about 1.73, which
// gives the thresholds below their scale.
float distance(const glm::vec4& a, const glm::vec4& b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
}

}  // namespace

TEST(Themes, AnIndexOutsideTheFiveIsTheStreet) {
    for (int i : {-1, 5, 99}) {
        EXPECT_EQ(&theme(i), &theme(0)) << i;
    }
    EXPECT_EQ(theme(0).name, "Street");
    EXPECT_EQ(theme(4).name, "Airport");
}

TEST(Themes, EachEnvironmentLooksItsOwnAndKeepsTheTrackReadable) {
    std::set<std::string> names;
    // Equal colours collapse into one entry, so the size check after the loop fails if two
    // environments share a ground.
    std::set<std::vector<float>> grounds;
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentTheme& t = theme(e);
        SCOPED_TRACE(std::string(t.name));
        names.insert(std::string(t.name));
        grounds.insert({t.groundColor.r, t.groundColor.g, t.groundColor.b});

        // What the player must see at a glance stands out from the ground under it.
        EXPECT_GT(std::abs(luminance(t.laneLineColor) - luminance(t.groundColor)), 0.25f);
        EXPECT_GT(distance(t.hurdleColor, t.groundColor), 0.3f);
        EXPECT_GT(distance(t.hurdleStripeColor, t.hurdleColor), 0.3f);
        EXPECT_GT(distance(t.coinColor, t.groundColor), 0.25f);
        EXPECT_GT(distance(t.propColor, t.groundColor), 0.2f);

        EXPECT_LT(t.fogStart, t.fogEnd);
        EXPECT_GT(t.fogStart, 20.0f);
        EXPECT_NEAR(glm::length(t.lightDirection), 1.0f, 1e-4f);
        // For a unit vector this means the light falls more than 30 degrees below the horizontal.
        EXPECT_LT(t.lightDirection.y, -0.5f);  // from above
        // Indices wrap at both ends: -1 gives the last colour, and 7 gives entry 2, as 7 mod 5
        // does.
        EXPECT_EQ(&t.scenery(-1), &t.sceneryColors.back());
        EXPECT_EQ(&t.scenery(7), &t.sceneryColors[2]);
    }
    EXPECT_EQ(names.size(), size_t(kEnvironmentCount));
    EXPECT_EQ(grounds.size(), size_t(kEnvironmentCount));
}
