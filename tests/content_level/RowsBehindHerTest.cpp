#include <map>
#include <set>
#include <vector>

#include "CleanRunner.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"
#include "track/HurdlesOnPath.h"

namespace {

using levelscene::CleanRunner;
using testsupport::LevelWorld;

// What of a row stands: its raised hurdles (each with its decision volume) and the coin
// waves they show.
std::vector<const rp::SceneObject*> standing(const game::Hurdles& row) {
    std::vector<const rp::SceneObject*> out;
    for (const auto& lane : row.hurdleLanes)
        for (const auto& h : lane->hurdles) {
            if (h->object().activeInHierarchy()) out.push_back(&h->object());
            for (const auto& wave : h->coinsWaves)
                if (wave->activeInHierarchy()) out.push_back(wave.get());
        }
    return out;
}

bool over(const glm::vec3& runner, const rp::SceneObject& row) {
    const glm::vec3 d = row.transform.position() - runner;
    return d.x * d.x + d.z * d.z < 3.0f * 3.0f;
}

// A minute of clean play on the game's own level. Every row she runs over stands as the
// husband met it ahead of her, and what she has run through is put away behind her: at no
// moment do rows of more than one stretch (the one she is on) stand behind her, where
// they used to pile up over a level. A row laid again further on, its patch moved ahead,
// counts as new.
TEST(RowsBehindHer, WhatHeMetSheMeetsAndWhatSheLeftIsPutAway) {
    for (uint64_t seed : {1, 3}) {
        SCOPED_TRACE(seed);
        LevelWorld lw(seed);
        lw.build();
        CleanRunner player{lw};
        std::map<const game::Hurdles*, const game::HurdlesOnPath*> stretchOf;
        for (auto* s : lw.world.findAll<game::HurdlesOnPath>(true))
            for (const auto& row : s->hurdles) stretchOf[row.get()] = s;
        std::map<const game::Hurdles*, std::vector<const rp::SceneObject*>> heMet;
        std::map<const game::Hurdles*, glm::vec3> sheRanOver;  // where the row stood then
        size_t metAgain = 0;
        for (int f = 0; f < 60 * 90 && !lw.level.wife.catcher->caught() && !lw.level.controller->gameOver;
             ++f) {
            player.step();
            lw.frames(1);
            const glm::vec3 him = lw.level.husband.root->transform.position();
            const glm::vec3 her = lw.level.wife.root->transform.position();
            std::set<const game::HurdlesOnPath*> behindHer;
            for (const auto& [row, stretch] : stretchOf) {
                if (over(him, row->object()) && !heMet.count(row)) heMet[row] = standing(*row);
                if (over(her, row->object()) && heMet.count(row)) {
                    EXPECT_EQ(standing(*row), heMet[row]) << row->object().name << " at frame " << f;
                    heMet.erase(row);
                    sheRanOver[row] = row->object().transform.position();
                    ++metAgain;
                }
                auto ran = sheRanOver.find(row);
                if (ran == sheRanOver.end()) continue;
                if (glm::distance(ran->second, row->object().transform.position()) > 1.0f)
                    sheRanOver.erase(ran);
                else if (!standing(*row).empty())
                    behindHer.insert(stretch);
            }
            ASSERT_LE(behindHer.size(), 1u) << "rows left standing behind her at frame " << f;
        }
        EXPECT_TRUE(lw.level.wife.catcher->caught());
        EXPECT_GE(metAgain, 10u) << "she ran over the rows of a level";
        EXPECT_EQ(lw.errors(), std::vector<std::string>{});
    }
}

}  // namespace
