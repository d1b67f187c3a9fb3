/*
 * Drives the wife's controls through direct calls and scripted input, then steps the world in
 * fixed ticks and reads her local position, her movement flags, the animator's triggers and the
 * sounds played. Speeds are chosen so that each step is a binary fraction, which is why positions
 * can be compared with exact equality. Tables of cases share one world, so each case first puts
 * back the state that it depends on. Trigger history keeps growing, and tests that need only the
 * new entries remember its size beforehand.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "support/WifeFixture.h"

using namespace game;
using Lan = NavPlayerController::PlayerLan;

namespace {

// Frames of 1/64 s keep every step of these speeds exact.
constexpr float kTick = 1.0f / 64;

// Records where a thrown prop was when it came alive.
struct PoseProbe : rp::Behaviour {
    // The starting value is far from every throwing pose, so a probe that never came alive cannot
    // match one by chance.
    glm::vec3 wokeAt{-99.0f};
    void OnActivate() override { wokeAt = transform().position(); }
};

// The wife as the level builds her: her controls on her model beside the three lane
// markers of her root (local x -2.5, 0 and 2.5), here at speeds whose every step is
// exact. Her path follower is switched off, so only its junction flag takes part, and
// the husband waits far off, out of her catch. Her thrown props are probes that note
// where they came alive.
struct Controls : wife::WifeWorld {
    testsupport::PrefabRunners runners{world, gameManager};
    rp::SceneObject& root = *runners.her.root;
    PlayerCube& cube = *runners.her.path;
    rp::SceneObject& model = *runners.her.model;
    rp::Animator& animator = *runners.her.animator;
    NavPlayerController& controls = *runners.her.controls;
    rp::SceneObject& throwBtn = world.create("ThrowButton");

    Controls() {
        cube.setEnabled(false);
        runners.him.root->transform.setPosition({10, 0, 400});
        root.setActive(true);
        root.transform.setPosition({10, 0, 40});
        // At 32 a second and 64 ticks a second she covers 0.5 a tick, so a lane of 2.5 takes five
        // ticks. The eight ticks that many cases allow leave room for the move to settle.
        controls.sideSpeed = 32;  // half a metre a frame
        controls.jumpSize = 2;
        controls.jumpSpeed = 16;
        controls.downSpeed = 8;
        controls.yPos = 0;
        controls.throwBtn = &throwBtn;
        // The lists are emptied first so that index i means Prop i and ThrowFrom i, which the
        // throw test relies on.
        controls.throwingProps.clear();
        controls.throwingPositions.clear();
        for (int i = 0; i < 7; ++i) {
            auto& prefab = world.create("Prop" + std::to_string(i));
            prefab.add<PoseProbe>();
            // The template is switched off, so a copy has to be switched on when thrown, and that
            // is the moment its probe records.
            prefab.setActive(false);
            auto& pose = world.create("ThrowFrom" + std::to_string(i), &model);
            // Each pose lies 0.2 further along z than the one before, so a throw from a
            // neighbouring pose would miss by far more than the tolerance allowed.
            pose.transform.setLocalPosition({0.3f, 1.5f, 0.2f * i});
            controls.throwingProps.push_back(&prefab);
            controls.throwingPositions.push_back(&pose);
        }
        tick();
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(kTick);
    }
    float x() const { return model.transform.localPosition().x; }
    float y() const { return model.transform.localPosition().y; }
    // All five flags have to be down. Being at the right x is not enough, since a move still in
    // progress could carry her on in the next tick.
    bool settled() const {
        return !controls._leftMoving && !controls._rightMoving && !controls.moveCenter_l &&
               !controls.moveCenter_r && !controls.double_slide;
    }
    const std::vector<std::string>& triggers() const { return animator.triggerHistory(); }
};

}  // namespace

TEST_F(Controls, LaneMoves) {
    struct Step {
        char op;  // 'L' MoveLeft, 'R' MoveRight, 'J' Jump
        // Ticks run after the call and before the next step, which decides how far she has come
        // when the next call arrives.
        int frames;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Lan lane;
        float x;
        // The speed decides whether one tick leaves the centre band of -0.1 to 0.1. At 32 she is
        // at -0.5 after a tick and a reversal brings her back to the centre; at 4 she is at
        // -0.0625, still inside, so the reversal counts as a fresh move and goes on to the right
        // lane.
        float sideSpeed = 32;
    };
    // Ticks set the place of each reversal. From the right lane two ticks left bring her from 2.5
    // to 1.5, short of the centre, so another left becomes a double slide. From the left lane five
    // ticks right bring her from -2.5 to exactly 0, inside the centre band.
    const std::vector<Case> cases = {
        {"right from the centre", {{'R', 8}}, Lan::RIGHT, 2.5f},
        {"left from the centre", {{'L', 8}}, Lan::LEFT, -2.5f},
        {"left from the right lane stops in the centre", {{'R', 8}, {'L', 8}}, Lan::CENTER, 0},
        {"a second left before the centre slides on to the left lane",
         {{'R', 8}, {'L', 2}, {'L', 12}},
         Lan::LEFT,
         -2.5f},
        {"a second right before the centre slides on to the right lane",
         {{'L', 8}, {'R', 2}, {'R', 12}},
         Lan::RIGHT,
         2.5f},
        {"a second left after the centre is a move of its own",
         {{'R', 8}, {'L', 8}, {'L', 8}},
         Lan::LEFT,
         -2.5f},
        {"moves during a double slide are ignored",
         {{'R', 8}, {'L', 2}, {'L', 1}, {'R', 1}, {'R', 12}},
         Lan::LEFT,
         -2.5f},
        {"reversing past -0.1 returns to the centre", {{'L', 1}, {'R', 8}}, Lan::CENTER, 0},
        {"reversing inside the centre band goes on to the far lane",
         {{'L', 1}, {'R', 60}},
         Lan::RIGHT,
         2.5f,
         4},
        {"reversing between the right lane and the centre goes back",
         {{'R', 8}, {'L', 2}, {'R', 8}},
         Lan::RIGHT,
         2.5f},
        {"towards a side she already stands in", {{'R', 8}, {'R', 4}}, Lan::RIGHT, 2.5f},
        // Past the left marker, before the move has settled: the second move snaps her
        // onto the marker, and the move must still end in that lane.
        {"a second left just past the left marker", {{'L', 6}, {'L', 2}}, Lan::LEFT, -2.5f},
        {"a second right just past the right marker", {{'R', 6}, {'R', 2}}, Lan::RIGHT, 2.5f},
        // From the left lane, turned round at the centre: the next right is a move of its
        // own, not the rest of a double slide.
        {"turned round in the centre band, then right again",
         {{'L', 8}, {'R', 5}, {'L', 8}, {'R', 8}},
         Lan::CENTER,
         0},
        {"turned round in the centre band, then right on the way",
         {{'L', 8}, {'R', 5}, {'L', 2}, {'R', 8}},
         Lan::CENTER,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls.sideSpeed = c.sideSpeed;
        controls.playerLan = Lan::CENTER;
        // A flag left over from the case before would go on moving her or turn a single move into
        // a double slide, so the flags are cleared along with the lane and the position.
        controls._leftMoving = controls._rightMoving = controls.moveCenter_l = controls.moveCenter_r = false;
        controls.double_slide = false;
        model.transform.setLocalPosition(glm::vec3(0));
        for (const Step& s : c.steps) {
            if (s.op == 'L') controls.MoveLeft();
            if (s.op == 'R') controls.MoveRight();
            tick(s.frames);
        }
        EXPECT_EQ(controls.playerLan, c.lane);
        EXPECT_EQ(x(), c.x);
        EXPECT_EQ(y(), 0.0f);
        EXPECT_TRUE(settled());
    }
}

TEST_F(Controls, WhereALaneMoveStartsFromDecidesTheSnapAndTheMove) {
    using Pos = NavPlayerController::PlayerPostion;
    struct Case {
        float from;
        char op;  // 'L' MoveLeft, 'R' MoveRight
        Pos pos;
        // No tick runs between the call and the checks, so a changed x comes from the snap alone
        // and not from movement.
        float x;  // right after the call
        bool leftMoving, rightMoving, towardsCentre;
    };
    // Markers at -2.5, 0 and 2.5; the centre band is -0.1 to 0.1, both ends included.
    const std::vector<Case> cases = {
        {0.1f, 'L', Pos::CENTER, 0, true, false, false},
        {-0.1f, 'R', Pos::CENTER, 0, false, true, false},
        {0.11f, 'L', Pos::CENTE_RIGHT, 0.11f, true, false, false},
        {-0.11f, 'R', Pos::CENTER_LEFT, -0.11f, false, true, false},
        {2.5f, 'L', Pos::RIGHT, 2.5f, true, false, true},
        {2.6f, 'L', Pos::RIGHT, 2.5f, true, false, true},
        {-2.6f, 'R', Pos::LEFT, -2.5f, false, true, true},
        {2.5f, 'R', Pos::RIGHT, 2.5f, false, false, false},
        {-2.6f, 'L', Pos::LEFT, -2.5f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.op) + " from " + std::to_string(c.from));
        controls._leftMoving = controls._rightMoving = controls.moveCenter_l = controls.moveCenter_r = false;
        model.transform.setLocalPosition({c.from, 0, 0});
        // A move that starts fires one dodge trigger, and a call towards a side she already stands
        // in fires none. The count is taken as a difference because the history spans all the
        // cases.
        size_t firedBefore = triggers().size();
        if (c.op == 'L') controls.MoveLeft();
        if (c.op == 'R') controls.MoveRight();
        EXPECT_EQ(controls.playerPostion, c.pos);
        EXPECT_EQ(x(), c.x);
        EXPECT_EQ(controls._leftMoving, c.leftMoving);
        EXPECT_EQ(controls._rightMoving, c.rightMoving);
        // Only the flag for the direction just called is compared. It is set when she leaves a
        // side lane, as from 2.6, which snaps to 2.5 and heads for the centre; from 0.11 the move
        // starts without it.
        EXPECT_EQ(c.op == 'L' ? controls.moveCenter_l : controls.moveCenter_r, c.towardsCentre);
        EXPECT_EQ(triggers().size() - firedBefore, c.leftMoving || c.rightMoving ? 1u : 0u);
    }
}

TEST_F(Controls, ADoubleSlideIsOneMoreDodgeAndEveryMovePlaysTheSideSound) {
    controls.MoveRight();
    tick(8);
    controls.MoveRight();  // already there: sound only
    controls.MoveLeft();
    tick(2);
    // Two ticks have taken her from 2.5 to 1.5, so this call comes before the centre and extends
    // the slide. It adds a third dodge, while the four calls together give four sounds.
    controls.MoveLeft();
    tick(12);
    EXPECT_EQ(triggers(), (std::vector<std::string>{"DodgeRight", "DodgeLeft", "DodgeLeft"}));
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"side", "side", "side", "side"}));
}

TEST_F(Controls, JumpsRiseAndFallLinearly) {
    controls.Jump();
    EXPECT_FALSE(animator.GetBool("IsGrounded"));
    std::vector<float> heights;
    // The limit of 200 ticks keeps a jump that never lands from hanging the test; the size check
    // afterwards then fails instead.
    while (heights.size() < 200 && !animator.GetBool("IsGrounded")) {
        tick();
        heights.push_back(y());
    }
    // 2 m at a quarter metre a frame up and an eighth down; the landing frame snaps.
    ASSERT_EQ(heights.size(), 8u + 16 + 1);
    // Heights are stored after each tick, so index 7 is the eighth: 8 times 0.25 is 2. Sixteen
    // ticks down at 0.125 then bring her to 0 at index 23, and the landing is noticed one tick
    // later, at index 24.
    EXPECT_EQ(heights[7], 2.0f);
    EXPECT_EQ(heights[8], 1.875f) << "the top frame turns her and falls at once";
    EXPECT_EQ(heights.back(), 0.0f);
    EXPECT_EQ(triggers(), std::vector<std::string>{"Jump"});
    EXPECT_EQ(oneShots(), std::vector<std::string>{"jump"});
}

TEST_F(Controls, AJumpWhileFallingRisesByTheDifferenceOfTheSpeeds) {
    controls.Jump();
    // Eight ticks lift her to 2 and four more bring her down to 1.5, which leaves half a metre to
    // climb again.
    tick(12);  // on the way down
    ASSERT_TRUE(controls._down);
    float before = y();
    controls.Jump();
    std::vector<float> steps;
    // While both the rise and the fall are active, a tick adds 0.25 and takes away 0.125. Each
    // stored step is the change since the tick before, so a constant gain of 0.125 shows that
    // neither speed was dropped.
    while (controls._jump && steps.size() < 100) {
        tick();
        steps.push_back(y() - before);
        before = y();
    }
    // The last step is removed below and the rest are compared with a list of the same length, so
    // without this check an empty list would pass as a match.
    ASSERT_GT(steps.size(), 2u);
    steps.pop_back();  // the frame she reached the top turns her round
    EXPECT_EQ(steps, std::vector<float>(steps.size(), 0.125f));
    tick(40);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_TRUE(animator.GetBool("IsGrounded"));
}

TEST_F(Controls, ALaneMoveInTheAirSnapsHerToTheMarkersHeight) {
    controls.Jump();
    tick(4);
    ASSERT_EQ(y(), 1.0f);
    // She is still at x 0, inside the centre band, so the move begins with a snap to the centre
    // marker, and that marker lies at height 0.
    controls.MoveRight();
    EXPECT_EQ(y(), 0.0f) << "the snap copies the marker's whole position";
    EXPECT_TRUE(controls._jump) << "the rise goes on from there";
    tick();
    EXPECT_EQ(y(), 0.25f);
    // Long enough for both movements to end: the lane needs five ticks, and the rise and fall from
    // the ground need 25.
    tick(60);
    EXPECT_EQ(controls.playerLan, Lan::RIGHT);
    EXPECT_EQ(model.transform.localPosition(), glm::vec3(2.5f, 0, 0));
}

TEST_F(Controls, LandingDuringALaneMovePutsHerBackOnHerLanesXFirst) {
    // At 4 a second she moves 0.0625 a tick, so a lane takes 40 ticks while the jump is over after
    // 25.
    controls.sideSpeed = 4;  // a lane takes longer than a jump
    controls.MoveRight();
    tick();
    controls.Jump();
    float lastX = 0;
    while (!animator.GetBool("IsGrounded")) {
        // Read before the tick, so when the loop ends it holds her x from just before the landing.
        // That proves she was well on her way before the landing set her back to 0.
        lastX = x();
        tick();
    }
    EXPECT_GT(lastX, 1.0f);
    EXPECT_EQ(x(), 0.0f) << "landing puts her at the lane she last settled in";
    EXPECT_TRUE(controls._rightMoving);
    tick();
    EXPECT_EQ(x(), 0.0625f) << "and the move goes on from there";
    // The landing cost her all the ground she had covered, so a full lane of 40 ticks still lies
    // ahead.
    tick(60);
    EXPECT_EQ(controls.playerLan, Lan::RIGHT);
    EXPECT_EQ(model.transform.localPosition(), glm::vec3(2.5f, 0, 0));
}

TEST_F(Controls, SwipesAndKeys) {
    struct Case {
        const char* name;
        std::function<void(rp::ScriptedInput&)> input;
        std::vector<std::string> lines;     // of the swipe lines the frames wrote
        std::vector<std::string> triggers;  // fired on the animator
        std::vector<std::string> sounds;
        // These three are written to the path follower's canTurn and to the controls' fall and
        // jump before the input is played. A row that leaves them out runs with no junction, not
        // fallen and with the Up key free.
        bool canTurn = false;
        bool fall = false;
        bool noJumpKey = false;
    };
    // Both helpers capture by value, because the functions they return are kept in the table and
    // run long after the helper's arguments are gone.
    auto swipe = [](glm::vec2 a, glm::vec2 b) { return [a, b](rp::ScriptedInput& s) { s.swipe(a, b, 3); }; };
    auto key = [](rp::Key k) { return [k](rp::ScriptedInput& s) { s.press(k); }; };
    // The larger extent decides the direction: 200 across against 100 up is a left swipe. With 100
    // each way neither is larger, and a tap, with no extent at all, falls into the same case.
    const std::vector<Case> cases = {
        {"swipe left", swipe({500, 800}, {200, 800}), {"TouchLeft"}, {"DodgeLeft"}, {"side"}},
        {"swipe right", swipe({500, 800}, {900, 820}), {"TouchRight"}, {"DodgeRight"}, {"side"}},
        {"swipe up (y grows upwards)", swipe({500, 800}, {500, 1200}), {"TouchUp"}, {"Jump"}, {"jump"}},
        {"swipe down", swipe({500, 800}, {520, 300}), {"TouchDown"}, {"Slip"}, {"slide"}},
        {"a diagonal goes by its larger extent",
         swipe({500, 800}, {300, 900}),
         {"TouchLeft"},
         {"DodgeLeft"},
         {"side"}},
        {"a tie does nothing", swipe({500, 800}, {600, 700}), {"Same change in X and Y"}, {}, {}},
        {"a tap does nothing",
         [](rp::ScriptedInput& s) {
             s.tap({300, 300});
         },
         {"Same change in X and Y"},
         {},
         {}},
        {"a sideways swipe at a junction is a turn",
         swipe({500, 800}, {200, 800}),
         {"TouchLeft"},
         {},
         {"side"},
         true},
        {"swipes are read while fallen",
         swipe({500, 800}, {200, 800}),
         {"TouchLeft"},
         {"DodgeLeft"},
         {"side"},
         false,
         true},
        {"Right key", key(rp::Key::Right), {}, {"DodgeRight"}, {"side"}},
        {"Left key", key(rp::Key::Left), {}, {"DodgeLeft"}, {"side"}},
        {"Right key at a junction", key(rp::Key::Right), {}, {}, {"side"}, true},
        {"Up key", key(rp::Key::Up), {}, {"Jump"}, {"jump"}},
        {"Up key while jumping is barred", key(rp::Key::Up), {}, {}, {}, false, false, true},
        {"Down key", key(rp::Key::Down), {}, {"Slip"}, {"slide"}},
        {"keys are ignored while fallen", key(rp::Key::Right), {}, {}, {}, false, true},
        {"A and D do nothing",
         [](rp::ScriptedInput& s) { s.press(rp::Key::A), s.press(rp::Key::D); },
         {},
         {},
         {}},
    };
    // The log may hold other lines too, so only these five are picked out, in the order they were
    // written, before the comparison.
    const std::vector<std::string> swipeLines = {"TouchLeft", "TouchRight", "TouchUp", "TouchDown",
                                                 "Same change in X and Y"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log and sounds are cleared for each case and can be compared whole, while the trigger
        // history is compared from its size at this point.
        world.log().clear();
        recorder().clear();
        size_t firedBefore = triggers().size();
        cube.canTurn = c.canTurn;
        controls.fall = c.fall;
        controls.jump = c.noJumpKey;
        model.transform.setLocalPosition(glm::vec3(0));
        c.input(*script);
        tick(6);
        std::vector<std::string> lines;
        for (auto& l : world.log().lines())
            if (std::find(swipeLines.begin(), swipeLines.end(), l) != swipeLines.end()) lines.push_back(l);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(std::vector<std::string>(triggers().begin() + firedBefore, triggers().end()), c.triggers);
        EXPECT_EQ(oneShots(), c.sounds);
        if (c.canTurn) {
            EXPECT_EQ(x(), 0.0f) << "a turn is not a lane move";
        }
        // Back on the ground in the centre for the next case.
        controls._leftMoving = controls._rightMoving = controls._jump = controls._down = false;
        // Six ticks can end in the middle of a slide or a jump. Anything still running would move
        // her during the next case and change which triggers it fires.
        controls.moveCenter_l = controls.moveCenter_r = controls.double_slide = false;
        controls.playerLan = Lan::CENTER;
        model.transform.setLocalPosition(glm::vec3(0));
    }
}

TEST_F(Controls, LeftActsOnReleaseAndRightOnPress) {
    // Both keys go down in the same tick and stay down for three. Right acts in the first tick,
    // and Left in the fourth, the first one in which it is up again.
    script->hold(rp::Key::Left, 3);
    script->hold(rp::Key::Right, 3);
    std::vector<std::vector<std::string>> perFrame;
    for (int i = 0; i < 5; ++i) {
        size_t before = triggers().size();
        tick();
        // Only the triggers added by this tick are kept, so the list shows when each one fired as
        // well as in what order.
        perFrame.emplace_back(triggers().begin() + before, triggers().end());
    }
    EXPECT_EQ(perFrame, (std::vector<std::vector<std::string>>{{"DodgeRight"}, {}, {}, {"DodgeLeft"}, {}}));
}

TEST_F(Controls, SpaceThrowsTheLastPropNumberEvenWithAnEmptyHand) {
    controls.currentProp_num = 3;
    controls.propInHand = false;
    // With the root turned, local and world poses differ, so a copy given the local pose of its
    // throwing point would end up in the wrong place or facing the wrong way.
    root.transform.rotate({0, 1, 0}, 90);
    // Exactly one new object must appear, which is what makes the last object in the world the
    // thrown copy.
    size_t objectsBefore = world.objects().size();
    script->press(rp::Key::Space);
    tick();
    ASSERT_EQ(world.objects().size(), objectsBefore + 1);
    rp::SceneObject& thrown = *world.objects().back();
    rp::SceneObject& from = *controls.throwingPositions[3];
    EXPECT_EQ(thrown.name, "Prop3");
    EXPECT_TRUE(thrown.activeInHierarchy());
    EXPECT_EQ(thrown.parent(), nullptr);
    glm::vec3 d = thrown.transform.position() - from.transform.position();
    // The quarter turn brings in rounding, so distances are held to a small tolerance here instead
    // of exact equality.
    EXPECT_LT(glm::length(d), 1e-5f);
    EXPECT_LT(glm::length(thrown.transform.rotation() * glm::vec3(0, 0, 1) - from.transform.forward()),
              1e-5f);
    EXPECT_LT(glm::length(thrown.get<PoseProbe>()->wokeAt - from.transform.position()), 1e-5f)
        << "it comes alive at its start pose";
    EXPECT_FALSE(controls.throwingProps[3]->activeSelf()) << "the template stays as it was";
    EXPECT_FALSE(throwBtn.activeSelf());
    EXPECT_FALSE(controls.propInHand);
    EXPECT_EQ(triggers(), std::vector<std::string>{"Throw"});
    EXPECT_EQ(oneShots(), std::vector<std::string>{"throw"});
}

TEST_F(Controls, EverySoundWaitsForTheSoundSwitch) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        recorder().clear();
        data.gameData.sound = on;
        controls.MoveLeft();
        controls.TurnRight();
        controls.Jump();
        controls.Slip();
        controls.Throw();
        const std::vector<std::string> all = {"side", "side", "jump", "slide", "throw"};
        EXPECT_EQ(oneShots(), on ? all : std::vector<std::string>());
        // Five calls fire four triggers, because TurnRight plays the side sound without a dodge.
        // The history is not cleared between the rounds, so the second ends at eight. No tick runs
        // in between, so she still stands at the centre and MoveLeft starts a dodge again.
        EXPECT_EQ(triggers().size(), on ? 4u : 8u) << "the moves themselves do not depend on it";
    }
}
