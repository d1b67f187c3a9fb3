/*
 * Checks that key presses and swipes, fed in as scripted input, come out as the right lane label,
 * animator trigger or state on a runner. A Driven world holds one of two runner classes with a
 * PrototypeInput on the same object, and play() sends one gesture and then steps the world. The
 * tests never call a runner's moves themselves, so each result has to travel from the input
 * through PrototypeInput to the runner and its animator.
 */
#include <gtest/gtest.h>

#include "PrototypeFixture.h"
#include "prototypes/Player.h"
#include "prototypes/PlayerController.h"
#include "prototypes/PrototypeInput.h"

using game::Player;
using game::PlayerController;
using prototest::ProtoWorld;
using rp::Key;

namespace {

// One of the lane runners with the input layer beside it, in the centre lane.
struct Driven : ProtoWorld {
    // Declared before o, because body() writes the animator through this pointer while o is being
    // initialised.
    rp::Animator* animator = nullptr;
    rp::SceneObject& o = body("Runner", {0, 0, 0}, &animator);
    Player* player = nullptr;
    PlayerController* controller = nullptr;

    explicit Driven(bool second) {
        if (second) {
            controller = &o.add<PlayerController>();
            controller->animator = animator;
            controller->laneText = label;
        } else {
            player = &o.add<Player>();
            player->laneText = label;
        }
        o.add<game::PrototypeInput>();
        frames(1);
    }
};

struct Gesture {
    const char* name;
    Key key;  // Key::Return for a swipe
    glm::vec2 swipe{0.0f};
};

void play(Driven& t, const Gesture& g) {
    if (g.key == Key::Return)
        t.input->swipe({540, 960}, glm::vec2(540, 960) + g.swipe, 3);
    else
        t.input->press(g.key);
    t.frames(6);
}

}  // namespace

TEST(PrototypeInput, KeysAndSwipesDriveTheLaneRunner) {
    struct Case {
        Gesture g;
        std::string label;
        std::vector<std::string> triggers;
    };
    // The swipes lean a little off their axis, so the larger part has to decide: (-300, 40) goes
    // left although it also rises. An empty label means that the gesture writes none.
    const Case cases[] = {
        {{"left", Key::Left}, "Left Lane", {"DodgeLeft"}},
        {{"a", Key::A}, "Left Lane", {"DodgeLeft"}},
        {{"right", Key::Right}, "Right Lane", {"DodgeRight"}},
        {{"d", Key::D}, "Right Lane", {"DodgeRight"}},
        {{"down", Key::Down}, "", {"Slip"}},
        {{"s", Key::S}, "", {"Slip"}},
        {{"space", Key::Space}, "Throw", {"Throw"}},
        {{"q", Key::Q}, "TurnLeft", {"LeftTurn"}},
        {{"e", Key::E}, "TurnRight", {"RightTurn"}},
        {{"up: she has no jump", Key::Up}, "", {}},
        {{"swipe left", Key::Return, {-300, 40}}, "Left Lane", {"DodgeLeft"}},
        {{"swipe right", Key::Return, {300, -40}}, "Right Lane", {"DodgeRight"}},
        {{"swipe down", Key::Return, {30, -400}}, "", {"Slip"}},
        {{"tap", Key::Return, {0, 0}}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g.name);
        // A new world per case keeps one gesture's triggers out of the next one's history.
        Driven t(false);
        play(t, c.g);
        EXPECT_EQ(t.label->text, c.label);
        EXPECT_EQ(t.animator->triggerHistory(), c.triggers);
    }
}

TEST(PrototypeInput, TheSecondRunnerJumpsByKeyAndBySwipe) {
    for (Gesture g :
         {Gesture{"up", Key::Up}, Gesture{"w", Key::W}, Gesture{"swipe up", Key::Return, {20, 400}}}) {
        SCOPED_TRACE(g.name);
        Driven t(true);
        play(t, g);
        EXPECT_EQ(t.controller->playerState, PlayerController::PlayerState::JUMP);
        EXPECT_EQ(t.animator->triggerHistory(), std::vector<std::string>{"Jump"});
    }
    // A new runner, since those in the loop have already jumped.
    Driven t(true);
    play(t, {"left", Key::Left});
    EXPECT_EQ(t.controller->playerLane, PlayerController::PlayerLane::LeftLane);
}
