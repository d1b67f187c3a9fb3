/*
 * Sends both runners over a complete test track for ten simulated minutes, then separately checks
 * the prop pick-ups such a track holds. In the long run the husband steers himself, a pilot
 * behaviour presses the wife's keys at junctions, and the test samples both every ten seconds. The
 * runners must exist before the track is built from them, and the pilot gets its pointers before
 * the first frame. The pick-up test runs no frames and reads the track as built.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/PropBehave.h"
#include "support/TestTrack.h"
#include "track/Hurdle.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::TrackWorld;

namespace {

// Takes the branch the husband took, as a player would, just before the junction.
struct JunctionPilot : rp::Behaviour {
    PlayerCube* wife = nullptr;
    rp::ScriptedInput* input = nullptr;
    // Stays set until canTurn drops, so one junction gets one decision although Update keeps
    // running within reach.
    bool pressed = false;

    void Update() override {
        if (!wife->canTurn) {
            pressed = false;
            return;
        }
        rp::SceneObject& junction = wife->target->object();
        glm::vec3 to = junction.transform.position() - wife->transform().position();
        // Height is left out. An offset of 1 in x and 1 in z is 1.41 long and acts; 1.5 straight
        // ahead still waits.
        if (pressed || glm::length(glm::vec2(to.x, to.z)) > 1.45f) return;
        // His bend leads to a branch end, whose last waypoint is her branch target.
        DestinationPoint& bend = *junction.get<DestinationPoint>()->nextDestinationPoint;
        // Needs the husband to have reached the junction first, as his arrival sets
        // nextDestinationPoint.
        DestinationPoint& end = *rp::at(bend.nextPossiblePoints, 0)->get<DestinationPoint>();
        rp::SceneObject* last = &end.lastDestinationPoint->object();
        if (last == wife->leftTarget.get()) input->press(rp::Key::Left);
        if (last == wife->rightTarget.get()) input->press(rp::Key::Right);
        pressed = true;
    }
};

int linesStartingWith(const rp::Log& log, const std::string& prefix) {
    int n = 0;
    for (auto& l : log.lines()) n += l.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace

TEST(TestTrackRun, TheHusbandRunsOnForTenMinutesAndTheWifeFollowsHim) {
    TrackWorld t;
    content::TestRunners runners = content::buildTestRunners(t.world);
    content::TestTrack track = content::buildTestTrack(t.world, runners.track());
    content::placeAtStart(track, runners);
    auto& pilot = t.world.create("Pilot").add<JunctionPilot>();
    pilot.wife = runners.wife.path;
    pilot.input = t.input.get();

    std::set<const rp::SceneObject*> patchesUsed;
    const DestinationPoint* heading = nullptr;
    for (int chunk = 0; chunk < 60; ++chunk) {  // 60 x 10 s
        t.seconds(10.0f);
        SCOPED_TRACE(chunk);
        const DestinationPoint* now = runners.husband.path->destinationPoint.get();
        // The first round compares with null, so it also shows that he has a destination at all.
        ASSERT_NE(now, heading) << "he reaches a new waypoint every few seconds";
        heading = now;
        // Patches crossed between two samples are missed, so the set's size is a lower bound.
        patchesUsed.insert(now->object().parent());
        float apart = glm::distance(runners.wife.root->transform.position(),
                                    runners.husband.root->transform.position());
        ASSERT_LT(apart, 30.0f);
        ASSERT_FALSE(t.level->gameOver);
    }
    // 25 in 600 s is one change of patch every 24 s on average.
    EXPECT_GE(t.world.log().count("Should be first point"), 25);
    EXPECT_GE(linesStartingWith(t.world.log(), "Generate from here "), 25);
    EXPECT_EQ(t.world.log().count("from distance"), 0);
    EXPECT_GE(patchesUsed.size(), 4u);
    int raised = 0;
    for (auto* h : t.world.findAll<Hurdle>()) raised += h->object().activeInHierarchy();
    EXPECT_GT(raised, 0) << "the stretches ahead of him were laid";
}

TEST(TestTrackRun, EveryPropPickUpSaysWhichPropGoesIntoHerHand) {
    TrackWorld t;
    content::TestRunners runners = content::buildTestRunners(t.world);
    content::buildTestTrack(t.world, runners.track());
    std::map<std::string, Prop::PropName> kindOf;
    for (auto* stretch : t.world.findAll<GenerateColleectable>()) {
        for (auto& pickUp : stretch->props) {
            SCOPED_TRACE(pickUp->name);
            EXPECT_EQ(pickUp->tag, "Prop");
            auto* behave = pickUp->get<PropBehave>();
            ASSERT_NE(behave, nullptr);
            // On a repeated name emplace keeps the first prop and returns that entry, so the next
            // check compares the two.
            auto [known, fresh] = kindOf.emplace(pickUp->name, behave->prop.propName);
            EXPECT_EQ(known->second, behave->prop.propName) << "one look, one prop";
        }
    }
    const std::map<std::string, Prop::PropName> expected = {
        {"Broom", Prop::BROOM},
        {"Wiper", Prop::VIPER},
        {"Spoon", Prop::SPOON},
        {"Frying Pan", Prop::FRYPAN},
        {"Rolling Pin", Prop::LOAFROLLER},
        {"Bottle", Prop::BOTTLE},
        {"Shoe", Prop::SHOE},
    };
    // Comparing whole maps catches a kind that is absent from the track as well as an unexpected
    // one.
    EXPECT_EQ(kindOf, expected);
}
