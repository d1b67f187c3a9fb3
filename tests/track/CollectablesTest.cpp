/*
 * Checks which props and coins a stretch shows. Each test builds a stretch with everything hidden,
 * calls its pickup component and counts what is active afterwards. A pass of SetPatch can show one
 * prop and fills the pool of coin indices that GenerateCoins draws from, so the coin test calls
 * them in that order.
 */
#include <gtest/gtest.h>

#include <set>

#include "track/GenerateColleectable.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::TrackWorld;

namespace {

struct Stretch : TrackWorld {
    GenerateColleectable* pickups = nullptr;
    std::vector<rp::SceneObject*> props, coins;

    Stretch(int propCount, int coinCount) {
        auto& s = world.create("Stretch");
        pickups = &s.add<GenerateColleectable>();
        for (int i = 0; i < propCount; ++i) {
            props.push_back(&world.create("Prop" + std::to_string(i), &s));
            props.back()->setActive(false);
            pickups->props.push_back(props.back());
        }
        for (int i = 0; i < coinCount; ++i) {
            coins.push_back(&world.create("Coin" + std::to_string(i), &s));
            coins.back()->setActive(false);
            pickups->coins.push_back(coins.back());
        }
        frames(1);
    }
    static int showing(const std::vector<rp::SceneObject*>& v) {
        int n = 0;
        for (auto* o : v) n += o->activeSelf();
        return n;
    }
};

}  // namespace

TEST(Collectables, PropChanceInTenthsAndPropsAccumulate) {
    struct Case {
        int propPer;
        std::initializer_list<int> draws;  // prop roll, then the prop drawn when it shows
        int showingAfter;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, 0},            // even the lowest roll shows nothing
        {10, {9, 1, 9, 1, 9, 3}, 2},  // every pass shows one; the second is already up
        {3, {2, 0, 3, 1, 2}, 2},      // a roll of 3 is no longer below 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propPer);
        Stretch t(4, 0);
        t.pickups->propPer = c.propPer;
        t.world.random().scriptInts(c.draws);
        // Nothing is hidden between passes, so shown props add up. With propPer 3, roll 2 shows
        // prop 0, roll 3 shows nothing and takes no prop draw, and roll 1 shows prop 2: two are
        // up.
        for (int pass = 0; pass < 3; ++pass) t.pickups->SetPatch();
        EXPECT_EQ(Stretch::showing(t.props), c.showingAfter);
    }
}

TEST(Collectables, AStretchWithoutPropsShowsNothing) {
    Stretch t(0, 2);
    t.pickups->propPer = 10;
    t.pickups->SetPatch();
    EXPECT_EQ(Stretch::showing(t.coins), 0);
}

TEST(Collectables, PuttingTheStretchAwayHidesEveryCoinAndProp) {
    Stretch t(3, 3);
    t.props[1]->setActive(true);
    t.coins[0]->setActive(true);
    t.coins[2]->setActive(true);
    t.pickups->object().setActive(false);
    // Brought back before counting, so the zeros mean the props and coins were switched off
    // themselves, not just hidden along with their parent.
    t.pickups->object().setActive(true);
    EXPECT_EQ(Stretch::showing(t.props), 0);
    EXPECT_EQ(Stretch::showing(t.coins), 0);
}

TEST(Collectables, TheCoinDrawShowsDistinctCoinsAndNeverMoreThanExist) {
    for (int intensity : {2, 5}) {
        SCOPED_TRACE(intensity);
        Stretch t(0, 3);
        t.pickups->coinIntensity = intensity;
        t.pickups->SetPatch();
        EXPECT_EQ(t.pickups->coinPool(), (std::vector<int>{0, 1, 2}));
        t.pickups->GenerateCoins();
        EXPECT_EQ(Stretch::showing(t.coins), std::min(intensity, 3));
        // A shown coin's index leaves the pool, so it can't be drawn twice: intensity 2 leaves one
        // of three, 5 stops at three and leaves none. The cap also keeps the unsigned subtraction
        // from wrapping.
        EXPECT_EQ(t.pickups->coinPool().size(), 3u - std::min(intensity, 3));
    }
}
