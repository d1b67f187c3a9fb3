/*
 * Checks the husband's lane moves and jumps frame by frame, and then the dodges he picks when he
 * runs into a decision volume. The first group calls his controls directly and relies on the exact
 * steps that 1/64 s frames give: 0.25 m sideways or upward, 0.125 m down. The second group goes
 * through DecisionRig, which sets a hurdle's type, lane and occupancy, sends him into the volume
 * and reads the answer from the animator triggers he fired. Where several dodges are open, the
 * world's random numbers are scripted, so each outcome can be asked for by its index.
 */
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "husband/AINavDecision.h"
#include "track/Hurdle.h"

using namespace game;
using Lan = NavAIController::Lan;
using Strings = std::vector<std::string>;

namespace {

// One frame runs before each test body, so the husband has been through an update before the first
// call on his controls.
struct Lanes : chase::ChaseWorld {
    chase::Husband h{world};
    Lanes() { tick(); }

    // Steps until no lane move is under way, checking the lane he is reported in.
    void runMove(Lan during, int limit = 200) {
        // The limit turns a move that does not end into a failure instead of a hang. The assertion
        // after the loop returns from this helper alone, so the calling test goes on to its own
        // checks.
        for (int i = 0; i < limit && (h.ai.leftMoving() || h.ai.rightMoving()); ++i) {
            EXPECT_EQ(h.ai.lan, during) << "frame " << i << " at x " << h.x();
            tick();
        }
        ASSERT_FALSE(h.ai.leftMoving() || h.ai.rightMoving()) << "the move never ended";
    }
};

}  // namespace

// A lane is 2.5 m wide, ten steps of 0.25 m. A move to the right, or from the right lane to the
// centre, snaps on the eleventh frame; a move to the left lane takes one more.
TEST_F(Lanes, EachCallCarriesTheModelOneLaneOverAndSnapsItOntoTheMarker) {
    struct Case {
        const char* name;
        Lan from;
        int rightFramesFirst;  // frames of a move to the right already under way
        char call;
        Strings fired;
        Lan during;
        Lan arrives;
        float x;
        // The interrupted move starts from x 0.75 and still takes 12 frames, the same as one from
        // a standstill in the centre.
        int frames;  // at a quarter metre a frame, the last one snapping
    };
    const Case cases[] = {
        {"left from the left lane", Lan::LEFT, 0, 'L', {}, Lan::LEFT, Lan::LEFT, -2.5f, 0},
        // Still moving while on the left marker itself: it snaps once past it.
        {"left from the centre", Lan::CENTER, 0, 'L', {"DodgeLeft"}, Lan::CENTER, Lan::LEFT, -2.5f, 12},
        {"left from the right lane", Lan::RIGHT, 0, 'L', {"DodgeLeft"}, Lan::RIGHT, Lan::CENTER, 0.0f, 11},
        {"right from the right lane", Lan::RIGHT, 0, 'R', {}, Lan::RIGHT, Lan::RIGHT, 2.5f, 0},
        {"right from the centre", Lan::CENTER, 0, 'R', {"DodgeRight"}, Lan::CENTER, Lan::RIGHT, 2.5f, 11},
        {"right from the left lane", Lan::LEFT, 0, 'R', {"DodgeRight"}, Lan::LEFT, Lan::CENTER, 0.0f, 11},
        {"left half way to the right lane",
         Lan::CENTER,
         3,
         'L',
         {"DodgeLeft"},
         Lan::CENTER,
         Lan::LEFT,
         -2.5f,
         12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so lane state, trigger history and errors cannot carry over
        // from the row before.
        chase::ChaseRig fresh;
        chase::Husband h(fresh.world);
        fresh.tick();
        h.standOn(c.from);
        if (c.rightFramesFirst) {
            h.ai.MoveRight();
            fresh.tick(c.rightFramesFirst);
            // Three frames at 0.25 m put him at x 0.75, clearly between the two markers.
            ASSERT_GT(h.x(), 0.1f);
            ASSERT_LT(h.x(), 2.5f);
        }
        // Throws away what has been fired so far, including the DodgeRight of a move already under
        // way, so the next reading holds just the call under test.
        h.fired();
        if (c.call == 'L')
            h.ai.MoveLeft();
        else
            h.ai.MoveRight();
        EXPECT_EQ(h.fired(), c.fired);
        // The moving flag is up before any frame has run. A call towards the side he is already on
        // fires nothing and starts no move, which gives those rows their 0 frames.
        EXPECT_EQ(h.ai.leftMoving() || h.ai.rightMoving(), !c.fired.empty());
        int frames = 0;
        for (; frames < 200 && (h.ai.leftMoving() || h.ai.rightMoving()); ++frames) {
            EXPECT_EQ(h.ai.lan, c.during) << "frame " << frames;
            fresh.tick();
        }
        EXPECT_EQ(frames, c.frames) << "constant speed, then the snap";
        EXPECT_EQ(h.ai.lan, c.arrives);
        EXPECT_EQ(h.model.transform.localPosition(), glm::vec3(c.x, 0, 0));
        fresh.tick(30);
        EXPECT_EQ(h.model.transform.localPosition(), glm::vec3(c.x, 0, 0)) << "one call, one lane";
        EXPECT_TRUE(fresh.errors().empty());
    }
}

TEST_F(Lanes, AJumpRisesAndFallsLinearlyAndLandsOnItsLaneMarker) {
    h.fired();
    h.ai.Jump();
    EXPECT_EQ(h.fired(), Strings{"Jump"});
    EXPECT_FALSE(h.animator.GetBool("IsGrounded"));
    // Index 0 is the height before the first frame, so an index in this list equals the number of
    // frames run.
    std::vector<float> heights{h.y()};
    for (int i = 0; i < 100 && (h.ai.rising() || h.ai.falling()); ++i) {
        tick();
        heights.push_back(h.y());
        if (h.ai.rising() || h.ai.falling()) {
            EXPECT_FALSE(h.animator.GetBool("IsGrounded"));
        }
    }
    ASSERT_FALSE(h.ai.rising() || h.ai.falling());
    EXPECT_TRUE(h.animator.GetBool("IsGrounded"));
    EXPECT_EQ(h.model.transform.localPosition(), glm::vec3(0, 0, 0));

    // 2 m up at 16 m/s and down at 8 m/s, in frames of 1/64 s: 8 rising steps of 0.25,
    // then 16 falling steps of 0.125 and the landing.
    size_t top = 0;
    for (size_t i = 1; i < heights.size(); ++i)
        if (heights[i] > heights[top]) top = i;
    EXPECT_FLOAT_EQ(heights[top], 2.0f);
    EXPECT_EQ(top, 8u);
    for (size_t i = 1; i <= top; ++i) EXPECT_FLOAT_EQ(heights[i] - heights[i - 1], 0.25f) << i;
    // Stops one short of the end: the sixteenth falling step already reaches 0, so the landing
    // frame after it has no drop of 0.125 to compare.
    for (size_t i = top + 1; i + 1 < heights.size(); ++i)
        EXPECT_FLOAT_EQ(heights[i] - heights[i - 1], -0.125f) << i;
    EXPECT_EQ(heights.size() - 1 - top, 17u);
}

// Rising and falling are separate states that can both be on, and each adds its own step to the
// height in the same frame.
TEST_F(Lanes, AJumpDuringTheFallRisesByTheDifferenceOfTheSpeeds) {
    h.ai.Jump();
    // Eight frames up reach 2 m and four down leave him at 1.5 m. The frame after the second jump
    // adds 0.25 and takes away 0.125, giving 1.625 m.
    tick(12);  // over the top and falling
    ASSERT_TRUE(h.ai.falling());
    float before = h.y();
    h.ai.Jump();
    tick();
    EXPECT_FLOAT_EQ(h.y() - before, (16.0f - 8.0f) * chase::kTick);
    EXPECT_TRUE(h.ai.rising() && h.ai.falling());
    for (int i = 0; i < 200 && (h.ai.rising() || h.ai.falling()); ++i) tick();
    EXPECT_EQ(h.y(), 0.0f);
    EXPECT_TRUE(h.animator.GetBool("IsGrounded"));
}

TEST_F(Lanes, LandingInTheMiddleOfAMoveGoesBackToTheStartLaneAndTheMoveGoesOn) {
    // The jump lasts 25 frames, 8 up and 17 down with the landing. In the 24 before the landing he
    // covers 0.75 m of the 2.5 m, so he comes down well short of the right lane.
    h.ai.sideSpeed = 2;  // 1/32 m a frame: the jump is over long before the lane
    h.ai.Jump();
    h.ai.MoveRight();
    float xBeforeLanding = 0;
    while (h.ai.rising() || h.ai.falling()) {
        xBeforeLanding = h.x();
        tick();
    }
    EXPECT_GT(xBeforeLanding, 0.5f);
    // Exactly 0 and not 1/32, so in the landing frame the marker's position has the last word over
    // the sideways step.
    EXPECT_EQ(h.x(), 0.0f) << "the landing puts him back on the centre marker";
    EXPECT_EQ(h.ai.lan, Lan::CENTER);
    // From the centre marker the full 2.5 m is still ahead, 80 steps of 1/32 m, which the limit of
    // 400 leaves ample room for.
    runMove(Lan::CENTER, 400);
    EXPECT_EQ(h.ai.lan, Lan::RIGHT);
    EXPECT_EQ(h.model.transform.localPosition(), glm::vec3(2.5f, 0, 0));
}

TEST_F(Lanes, CentringAndAHitWithNothingInTheAir) {
    h.ai.MoveRight();
    tick(3);
    h.ai.CenterPosition();
    EXPECT_EQ(h.model.transform.localPosition(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(world.log().contains("Center Pos"));
    EXPECT_TRUE(h.ai.rightMoving()) << "centring leaves the move as it was";
    EXPECT_EQ(h.ai.lan, Lan::CENTER);

    h.fired();
    // The next check compares the whole log, so the "Center Pos" line from above has to go first.
    world.log().clear();
    h.ai.Hit_Prop();
    // With no jump under way a hit leaves just these two lines, in this order, and neither a
    // trigger nor a sound.
    EXPECT_EQ(world.log().lines(), (Strings{"Hit called empty", "Hit called"}));
    EXPECT_TRUE(h.fired().empty());
    EXPECT_TRUE(oneShots().empty());
}

namespace {

using HT = Hurdle::HurdleType;
using HL = Hurdle::Hurdle_Lan;
using HO = Hurdle::HurdlesOccupied;

// The husband on the centre marker runs into a decision volume in front of a hurdle
// whose fields are set as the row would leave them (the hurdle itself stays out of play).
struct DecisionRig {
    // Must stay the first field: the husband, the hurdle and the volume are all created in its
    // world, and fields are built from top to bottom.
    chase::ChaseRig fx;
    chase::Husband h{fx.world};
    rp::SceneObject& hurdleObject = fx.world.create("Hurdle");
    Hurdle& hurdle = hurdleObject.add<Hurdle>();
    rp::SceneObject& volume = fx.world.create("Decision");
    AINavDecision& decision = volume.add<AINavDecision>();

    DecisionRig(HT type, HL lane, HO occupancy) {
        hurdleObject.setActive(false);
        hurdle.hurdleType = type;
        hurdle._lan = lane;
        hurdle.hurdlesOccupied = occupancy;
        decision.hurdle = &hurdle;
        auto& box = volume.add<rp::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        volume.transform.setLocalPosition({0, 0, 10});
        // This frame runs with the husband 10 m short of the volume, so he starts outside it, and
        // the trigger history is emptied before the first entry.
        fx.tick();
        h.fired();
    }
    // The husband's root runs into the volume (and out again).
    void runThrough() {
        // Moving the root takes the model and its "AI" collider along. The second frame, back at z
        // 0, ends the contact, so another call counts as a new entry.
        h.root.transform.setLocalPosition({0, 0, 10});
        fx.tick();
        h.root.transform.setLocalPosition({0, 0, 0});
        fx.tick();
    }
};

// Turns a table word into the trigger expected from the animator. Words other than the three
// tested here give "Slip", which in the table means "S".
std::string triggerOf(const std::string& action) {
    if (action == "ML") return "DodgeLeft";
    if (action == "MR") return "DodgeRight";
    if (action == "J") return "Jump";
    return "Slip";
}

}  // namespace

TEST(Decisions, EveryCellOfTheDodgeTableForEveryDraw) {
    // By occupancy FREE, LEFT_Occupied, RIGHT_Occupied, CENTER_Occupied, BOTH_Occupied;
    // a cell lists the dodges in draw order ("ML MR S": a draw of 3, 0 moves left ...),
    // one dodge is taken without a draw, an empty cell does nothing.
    struct Row {
        HT type;
        HL lane;
        std::array<const char*, 5> cells;
    };
    const Row table[] = {
        {HT::DRAG, HL::CENTER, {"ML MR S", "MR S", "ML S", "", "S"}},
        {HT::DRAG, HL::LEFT, {"MR S", "", "MR S", "S", "S"}},
        {HT::DRAG, HL::RIGHT, {"ML S", "ML S", "", "S", "S"}},
        {HT::JUMP, HL::CENTER, {"ML MR J", "MR J", "ML J", "", "J"}},
        {HT::JUMP, HL::LEFT, {"MR J", "", "MR J", "J", "J"}},
        {HT::JUMP, HL::RIGHT, {"ML J", "ML J", "", "J", "J"}},
        {HT::JUMP_DRAG, HL::CENTER, {"ML MR J S", "S MR J", "S ML J", "", "S J"}},
        {HT::JUMP_DRAG, HL::LEFT, {"S MR J", "", "S MR J", "S J", "S J"}},
        {HT::JUMP_DRAG, HL::RIGHT, {"S ML J", "S ML J", "", "S J", "S J"}},
        {HT::SOLID, HL::CENTER, {"ML MR", "ML MR", "ML MR", "ML MR", "ML MR"}},
        {HT::SOLID, HL::LEFT, {"MR", "MR", "MR", "MR", "MR"}},
        {HT::SOLID, HL::RIGHT, {"ML", "ML", "ML", "ML", "ML"}},
    };
    for (const auto& row : table) {
        // The same number picks the column and is cast to the occupancy, so the columns must keep
        // the order of the enum's values.
        for (int occ = 0; occ < 5; ++occ) {
            Strings actions;
            std::istringstream words(row.cells[static_cast<size_t>(occ)]);
            for (std::string w; words >> w;) actions.push_back(w);
            // A cell with one dodge or none still runs once. "ML MR S" runs three times, and its
            // draw of 2 must end in "Slip".
            const int draws = actions.size() > 1 ? static_cast<int>(actions.size()) : 1;
            for (int r = 0; r < draws; ++r) {
                SCOPED_TRACE("type " + std::to_string(int(row.type)) + " lane " +
                             std::to_string(int(row.lane)) + " occupancy " + std::to_string(occ) + " draw " +
                             std::to_string(r));
                DecisionRig rig(row.type, row.lane, static_cast<HO>(occ));
                // A cell without a choice must leave the next draw to someone else.
                rig.fx.world.random().scriptInts({actions.size() > 1 ? r : 7});
                rig.runThrough();
                Strings expected;
                if (!actions.empty()) expected.push_back(triggerOf(actions[static_cast<size_t>(r)]));
                EXPECT_EQ(rig.h.fired(), expected);
                // Where there was a choice the scripted number has been used up. Otherwise the 7
                // must still be waiting, which shows that no random number was drawn.
                EXPECT_EQ(rig.fx.world.random().scriptEmpty(), actions.size() > 1);
                EXPECT_TRUE(rig.fx.errors().empty());
            }
        }
    }
}

// The wife stands inside the volume for three frames under another tag, and the decision neither
// acts nor takes hold of any lane controls.
TEST(Decisions, OnlyTheHusbandsModelDecidesAndEachEntryDrawsAfresh) {
    DecisionRig rig(HT::SOLID, HL::CENTER, HO::FREE);
    auto& wife = rig.fx.world.create("Wife");
    wife.tag = "Player";
    wife.add<rp::BoxCollider>();
    wife.transform.setLocalPosition({0, 0, 10});
    rig.fx.tick(3);
    EXPECT_TRUE(rig.h.fired().empty());
    EXPECT_EQ(rig.decision.navAIController.get(), nullptr);
    wife.setActive(false);

    // One number for each of the two entries: from the centre, a solid hurdle offers left at 0 and
    // right at 1. A choice remembered from the first entry would fail the second check.
    rig.fx.world.random().scriptInts({0, 1});
    rig.runThrough();
    EXPECT_EQ(rig.decision.navAIController.get(), &rig.h.ai) << "taken from the model that entered";
    EXPECT_EQ(rig.h.fired(), Strings{"DodgeLeft"});
    // Puts the model back on the centre marker, so the second entry begins from the same place and
    // lane as the first.
    rig.h.standOn(Lan::CENTER);
    rig.runThrough();
    EXPECT_EQ(rig.h.fired(), Strings{"DodgeRight"});
}

TEST(Decisions, AnAIColliderWithoutLaneControlsIsLoggedAndIgnored) {
    // For the husband this hurdle would mean a dodge to the right, so an empty trigger list shows
    // that the stranger's entry was not passed on to him.
    DecisionRig rig(HT::SOLID, HL::LEFT, HO::FREE);
    auto& stranger = rig.fx.world.create("Stranger");
    stranger.tag = "AI";
    stranger.add<rp::BoxCollider>();
    stranger.transform.setLocalPosition({0, 0, 10});
    rig.fx.tick();
    EXPECT_EQ(rig.fx.world.log().count("Nav controller not get"), 1);
    EXPECT_TRUE(rig.h.fired().empty());
    EXPECT_TRUE(rig.fx.errors().empty());
}
