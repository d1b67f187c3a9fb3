#include <gtest/gtest.h>

#include <array>

#include "track/Hurdle.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"
#include "track/HurdlesOnPath.h"
#include "track/RowsBehind.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::TrackWorld;
using Lan = Hurdle::Hurdle_Lan;
using Occ = Hurdle::HurdlesOccupied;

namespace {

// One row across the track: lanes listed left, right, centre, each with `perLane`
// hidden candidates.
struct Row : TrackWorld {
    Hurdles* row = nullptr;
    std::array<HurdleLane*, 3> lanes{};  // left, right, centre
    std::array<std::vector<Hurdle*>, 3> candidates;

    explicit Row(int perLane = 2, int intensity = 100) {
        auto& r = world.create("Row");
        row = &r.add<Hurdles>();
        const HurdleLane::Lane kinds[3] = {HurdleLane::Lane::LEFT, HurdleLane::Lane::RIGHT,
                                           HurdleLane::Lane::CENTER};
        for (int l = 0; l < 3; ++l) {
            auto& laneObject = world.create("Lane" + std::to_string(l), &r);
            lanes[l] = &laneObject.add<HurdleLane>();
            lanes[l]->lane = kinds[l];
            lanes[l]->hurdleIntensity = intensity;
            row->hurdleLanes.push_back(lanes[l]);
            for (int c = 0; c < perLane; ++c) {
                auto& o = world.create("Hurdle" + std::to_string(l) + std::to_string(c), &laneObject);
                o.tag = "Hurdle";
                o.setActive(false);
                auto& h = o.add<Hurdle>();
                h.hurdles = row;
                h.hurdleLane = lanes[l];
                lanes[l]->hurdles.push_back(&h);
                candidates[l].push_back(&h);
            }
        }
        frames(1);
    }
    int raised(int l) const {
        int n = 0;
        for (auto* h : candidates[l]) n += h->object().activeSelf();
        return n;
    }
};

}  // namespace

TEST(Hurdles, IntensityDecidesWhetherALaneRaisesAndNeverMoreThanOne) {
    struct Case {
        int intensity;
        int expectRaised;  // per lane, on every laying
    };
    for (Case c : {Case{0, 0}, Case{100, 1}}) {
        SCOPED_TRACE(c.intensity);
        Row t(3, c.intensity);
        for (int laying = 0; laying < 20; ++laying) {
            t.row->EnableHurdle();
            for (int l = 0; l < 3; ++l) EXPECT_EQ(t.raised(l), c.expectRaised);
        }
        for (auto* lane : t.lanes) EXPECT_EQ(lane->hurdle, c.expectRaised == 1);
    }
}

TEST(Hurdles, ALayingHidesTheLastOneAndRaisesTheDrawnCandidate) {
    Row t(3, 50);
    // Lane rolls: left raises candidate 2, right stays empty, centre raises 0; each
    // raised hurdle then rolls its coin waves (no wave: 9).
    t.world.random().scriptInts({10, 2, 9, 99, 49, 0, 9});
    t.row->EnableHurdle();
    EXPECT_TRUE(t.candidates[0][2]->object().activeSelf());
    EXPECT_EQ(t.raised(1), 0);
    EXPECT_TRUE(t.candidates[2][0]->object().activeSelf());

    // Second laying: nothing raised this time, and the first laying's hurdles are gone.
    t.world.random().scriptInts({50, 99, 77});
    t.row->EnableHurdle();
    for (int l = 0; l < 3; ++l) EXPECT_EQ(t.raised(l), 0);
    EXPECT_TRUE(t.lanes[0]->hurdle) << "a lane that once raised stays occupied";
    EXPECT_FALSE(t.lanes[1]->hurdle);

    // Third laying raises the centre only: the left lane still counts for it.
    t.world.random().scriptInts({99, 99, 0, 1, 9});
    t.row->EnableHurdle();
    t.seconds(1.6f);
    EXPECT_EQ(t.raised(0), 0);
    EXPECT_EQ(t.candidates[2][1]->hurdlesOccupied, Occ::LEFT_Occupied);
}

TEST(Hurdles, ALaneWithoutCandidatesRaisesNothing) {
    TrackWorld t;
    auto& lane = t.world.create("Lane").add<HurdleLane>();
    lane.hurdleIntensity = 100;
    t.frames(1);
    lane.RiseHurdle();
    EXPECT_FALSE(lane.hurdle);
}

TEST(Hurdles, OccupancyNamesTheOtherLanesOfTheRowOnceSettled) {
    // Row entries: 0 left, 1 right, 2 centre. For each lane of the hurdle, the two lanes
    // it consults in order, and what each combination of their flags reports.
    struct Case {
        int lane, first, second;
        Occ neither, firstOnly, secondOnly, both;
    };
    const Case cases[] = {
        {2, 0, 1, Occ::FREE, Occ::LEFT_Occupied, Occ::RIGHT_Occupied, Occ::BOTH_Occupied},
        {0, 2, 1, Occ::FREE, Occ::CENTER_Occupied, Occ::RIGHT_Occupied, Occ::BOTH_Occupied},
        {1, 0, 2, Occ::FREE, Occ::LEFT_Occupied, Occ::CENTER_Occupied, Occ::BOTH_Occupied},
    };
    for (const Case& c : cases) {
        for (int flags = 0; flags < 8; ++flags) {
            bool first = flags & 1, second = flags & 2, own = flags & 4;  // own lane: never consulted
            SCOPED_TRACE(testing::Message() << "lane " << c.lane << " flags " << first << second << own);
            Row t(1);
            t.lanes[c.first]->hurdle = first;
            t.lanes[c.second]->hurdle = second;
            t.lanes[c.lane]->hurdle = own;
            Hurdle& h = *t.candidates[c.lane][0];
            h.hurdlesOccupied = Occ::LEFT_Occupied;  // a stale value from an earlier laying
            t.world.random().scriptInts({9});
            h.object().setActive(true);
            t.seconds(1.4f);
            EXPECT_EQ(h.hurdlesOccupied, Occ::LEFT_Occupied) << "not settled before 1.5 s";
            t.seconds(0.2f);
            Occ expected = first && second ? c.both : first ? c.firstOnly : second ? c.secondOnly : c.neither;
            EXPECT_EQ(h.hurdlesOccupied, expected);
        }
    }
}

TEST(Hurdles, ARaisedHurdleTakesTheLaneOfItsLane) {
    const Lan expected[3] = {Lan::LEFT, Lan::RIGHT, Lan::CENTER};
    for (int l = 0; l < 3; ++l) {
        Row t(1);
        t.candidates[l][0]->_lan = expected[l] == Lan::RIGHT ? Lan::LEFT : Lan::RIGHT;  // stale
        t.lanes[l]->RiseHurdle();
        EXPECT_EQ(t.candidates[l][0]->_lan, expected[l]);
    }
}

TEST(Hurdles, ATrainKeepsItsLaneAndItsOccupancy) {
    Row t(1);
    Hurdle& train = *t.candidates[2][0];
    train.train = true;
    train._lan = Lan::LEFT;
    train.hurdlesOccupied = Occ::RIGHT_Occupied;
    t.lanes[0]->hurdle = t.lanes[1]->hurdle = true;
    train.object().setActive(true);
    t.seconds(2.0f);
    EXPECT_EQ(train._lan, Lan::LEFT);
    EXPECT_EQ(train.hurdlesOccupied, Occ::RIGHT_Occupied);
}

TEST(Hurdles, CoinWavesShowByChanceAndEachActivationRollsAgain) {
    Row t(1);
    Hurdle& h = *t.candidates[2][0];
    std::vector<rp::SceneObject*> waves;
    for (int i = 0; i < 3; ++i) {
        waves.push_back(&t.world.create("Wave" + std::to_string(i)));
        waves.back()->setActive(i == 0);
        h.coinsWaves.push_back(waves.back());
    }
    auto shown = [&] {
        std::vector<bool> v;
        for (auto* w : waves) v.push_back(w->activeSelf());
        return v;
    };
    t.world.random().scriptInts({2, 2});  // a wave shows, wave 2
    h.object().setActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Put away with its patch and brought back: a roll of 3 leaves the waves alone,
    // and the occupancy check is scheduled again either way.
    h.object().setActive(false);
    t.seconds(2.0f);
    h.hurdlesOccupied = Occ::BOTH_Occupied;
    t.world.random().scriptInts({3});
    h.object().setActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    t.seconds(1.6f);
    EXPECT_EQ(h.hurdlesOccupied, Occ::FREE);
}

TEST(Hurdles, AHurdleWithoutCoinWavesStillSettlesItsOccupancy) {
    Row t(1);
    Hurdle& h = *t.candidates[0][0];
    t.lanes[2]->hurdle = true;
    t.world.random().scriptInts({0});
    h.object().setActive(true);
    t.seconds(1.6f);
    EXPECT_EQ(h.hurdlesOccupied, Occ::CENTER_Occupied);
}

TEST(Hurdles, AStretchLaysEveryRowAndAHiddenLaneHidesItsHurdles) {
    Row t(1);
    auto& stretch = t.world.create("Stretch").add<HurdlesOnPath>();
    stretch.hurdles.push_back(t.row);
    t.frames(1);
    stretch.HurdlesOn();
    for (int l = 0; l < 3; ++l) EXPECT_EQ(t.raised(l), 1);
    t.lanes[1]->object().setActive(false);
    EXPECT_EQ(t.raised(1), 0);
    EXPECT_EQ(t.raised(0), 1);
}

// A stretch of one row, laid, with a coin wave showing, and at its end the wife's
// trigger that puts it away. Only her body leaving the trigger puts it away: her entering
// it, or the husband or her slide detector passing, leaves everything standing.
TEST(Hurdles, HerLeavingTheTriggerAtItsEndPutsTheStretchAwayWithItsCoinWaves) {
    struct Case {
        const char* tag;
        bool putAway;
    };
    for (Case c : {Case{"Player", true}, Case{"Husband", false}, Case{"HurdleDetector", false}}) {
        SCOPED_TRACE(c.tag);
        Row t(1);
        auto& stretch = t.world.create("Stretch").add<HurdlesOnPath>();
        stretch.hurdles.push_back(t.row);
        auto& wave = t.world.create("Wave", &t.lanes[0]->object());
        wave.setActive(false);
        t.candidates[0][0]->coinsWaves.push_back(&wave);
        auto& end = t.at("End", glm::vec3(0, 0, 50));
        t.box(end, glm::vec3(9.0f, 6.0f, 2.0f), true);
        end.add<RowsBehind>().stretch = &stretch;
        auto& runner = t.at("Runner", glm::vec3(0, 0, 30));
        runner.tag = c.tag;
        t.box(runner, glm::vec3(1.0f, 2.0f, 1.0f), true);
        t.frames(1);
        t.world.random().scriptInts({0, 0, 2, 0});  // the left lane raises, its wave shows
        stretch.HurdlesOn();
        ASSERT_TRUE(wave.activeSelf());

        runner.transform.setPosition({0, 0, 50});
        t.frames(1);
        EXPECT_EQ(t.raised(0), 1) << "entering puts nothing away";
        runner.transform.setPosition({0, 0, 60});
        t.frames(1);
        for (int l = 0; l < 3; ++l) EXPECT_EQ(t.raised(l), c.putAway ? 0 : 1);
        EXPECT_EQ(wave.activeSelf(), !c.putAway);
        // Put away, a row still remembers which lanes have held hurdles.
        for (auto* lane : t.lanes) EXPECT_TRUE(lane->hurdle);
    }
}
