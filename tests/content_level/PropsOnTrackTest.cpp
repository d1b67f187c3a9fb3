/*
 * Sets up the saved record of owned props, builds a level and compares the pickups its stretches
 * offer with what the record allows. The record has to be written before the build, because a
 * level already in play keeps the pickups it was built with.
 */
#include <set>

#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "data/PropBehave.h"
#include "support/LevelFixture.h"
#include "track/GenerateColleectable.h"

namespace {

using game::Prop;
using testsupport::LevelWorld;

// The set merges the same prop found on several stretches, so tests compare which props are
// offered, not how many.
std::set<int> stretchPickups(rp::World& w) {
    std::set<int> found;
    for (game::GenerateColleectable* stretch : w.findAll<game::GenerateColleectable>(true))
        for (const auto& pick : stretch->props) found.insert(pick->get<game::PropBehave>()->prop.propName);
    return found;
}

TEST(PropsOnTrack, TheStretchesOfferThePropsTheSavedRecordHasAndTheFreeTry) {
    struct Case {
        const char* what;
        std::set<int> owned;
        int freeTry;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"broom and wiper, trying the broom",
         {Prop::BROOM, Prop::VIPER},
         Prop::BROOM,
         {Prop::BROOM, Prop::VIPER}},
        {"broom and wiper, trying the shoe",
         {Prop::BROOM, Prop::VIPER},
         Prop::SHOE,
         {Prop::BROOM, Prop::VIPER, Prop::SHOE}},
        {"everything", {0, 1, 2, 3, 4, 5, 6}, Prop::BOTTLE, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld lw;
        game::GameData& record = content::dataContainer(lw.world).gameData;
        // Every row is written, so props owned by default are locked again unless the case lists
        // them.
        for (Prop& row : record.unlockProps) row.unlock = c.owned.count(row.propName) > 0;
        record.freeTryPropIndex = c.freeTry;
        lw.build();
        EXPECT_EQ(stretchPickups(lw.world), c.expected);
    }
}

TEST(PropsOnTrack, APurchaseShowsOnTheTrackFromTheNextLevelOn) {
    LevelWorld lw;
    lw.build();
    ASSERT_EQ(stretchPickups(lw.world), std::set<int>{Prop::BROOM}) << "a first start owns the broom only";
    game::GameData& record = content::dataContainer(lw.world).gameData;
    record.UnlockForGood(Prop::FRYPAN);
    EXPECT_EQ(stretchPickups(lw.world), std::set<int>{Prop::BROOM}) << "the level in play keeps its track";

    // The old level must go first, or its stretches would be found along with the new ones. The
    // unlock outlives the clearing, as the next check shows.
    lw.world.clearScene();
    lw.build();
    EXPECT_EQ(stretchPickups(lw.world), (std::set<int>{Prop::BROOM, Prop::FRYPAN}));
}

}  // namespace
