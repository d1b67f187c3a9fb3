#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/Ref.h"

namespace rp {
class Collider;
class NavAgent;
class SceneObject;
class ScriptedInput;
class World;
}  // namespace rp

namespace game {
class AICube;
class GameController;
class Hurdle;
class HurdleDetector;
class NavAIController;
class NavPlayerController;
class PlayerCube;
class RevivalPanel;
}  // namespace game

namespace content {

struct BotSettings {
    // Metres of track ahead of the wife that the bot reads.
    float lookAhead = 40.0f;
    // The husband this close ahead: she takes his lane when it is clear.
    float lineUpRange = 35.0f;
    // A prop in hand is thrown when he is ahead between these distances.
    float throwMin = 4.0f;
    float throwMax = 25.0f;
    // Taps the revive button while the revival screen is up.
    bool revive = true;
    // The chance (0 to 1) that she overlooks a hurdle or building as it comes into
    // view, until she is past it: a careless player. Rolled on the bot's own generator,
    // seeded with `mistakeSeed`, so the level's draws stay the level's.
    float mistakeRate = 0.0f;
    uint64_t mistakeSeed = 0;
};

// Plays the wife the way a player reads the screen: the hurdles ahead in her lane and
// their kinds, the husband's lane and the way he went at a junction, the prop in her
// hand, the revival screen. It answers through the scripted input only — sideways
// swipes for lanes and branches, the Up and Down keys for jumps and slides, Space for a
// throw, a tap on the revive button — never by calling the game.
//
// A plain object, not a behaviour: call think() once per frame before World::step, with
// the scripted input installed as the world's input backend. It draws no random numbers
// (the world's generator stays the level's own), so a seeded level plays the same every
// run; its mistakes come from a generator of its own.
class AutoplayBot {
public:
    struct Counts {
        int laneMoves = 0;
        int jumps = 0;
        int slides = 0;
        int turns = 0;
        int throws = 0;
        int reviveTaps = 0;
    };

    explicit AutoplayBot(std::shared_ptr<rp::ScriptedInput> input, BotSettings settings = {});

    void think(rp::World& world);

    const Counts& counts() const { return counts_; }

    // Lanes as the wife's controls number them: CENTER 0, LEFT 1, RIGHT 2. In the bot's
    // arithmetic a lane is a position -1 (left), 0, 1 (right).
    static int position(int lane) { return lane == 1 ? -1 : lane == 2 ? 1 : 0; }

private:
    // Something in the way, in the wife's frame: metres ahead of her root (`near` to
    // `far`), across (`left` to `right`, the root's right axis), up from her root.
    struct Obstacle {
        const rp::Collider* collider = nullptr;
        const game::Hurdle* hurdle = nullptr;
        float near = 0, far = 0, left = 0, right = 0, bottom = 0, top = 0;
        bool canJump = false;
        bool canSlide = false;
    };
    struct Body {
        float front = 0.3f, back = 0.3f, halfWidth = 0.4f, bottom = 0.0f, top = 1.8f;
        float detectorFront = 3.0f;  // how far ahead the slide detector reaches
    };

    bool acquire(rp::World& world);
    void scanObstacles(rp::World& world);
    void perceive();
    Obstacle measure(const rp::Collider& c, const game::Hurdle* h) const;
    bool blocks(const Obstacle& o, int pos) const;
    bool passed(const Obstacle& o) const { return o.far < -body_.back; }
    // Air time of a jump from the ground above `height` (up from her root), in seconds.
    bool jumpWindow(float height, float& from, float& to) const;
    bool jumpFits(const Obstacle& o) const;

    bool handleJunction(rp::World& world);
    // A jump or a slide for what comes in her lane, when that is its answer.
    void answerInLane();
    // Round what must be gone round, otherwise into his lane when he is near.
    void chooseLane();
    void throwProp(rp::World& world);
    void handleRevival(rp::World& world);

    // Metres of her lane `pos` free of anything she cannot jump or slide, and whether
    // something passable lies in it before that.
    float clearAhead(int pos, bool* passable = nullptr) const;
    // A junction with a branch that leads on, `metres` ahead on her way.
    bool junctionAhead(float& metres) const;
    int heading() const;  // the lane position she is in or moving to
    int husbandHeading() const;
    bool horizontalBusy() const;
    void swipe(int dir);
    void moveTo(int pos);
    float timeTo(float metres) const { return metres / speed_; }

    std::shared_ptr<rp::ScriptedInput> input_;
    BotSettings settings_;
    Counts counts_;

    rp::Ref<game::PlayerCube> wife_;
    rp::Ref<game::NavPlayerController> controls_;
    rp::Ref<game::HurdleDetector> detector_;
    rp::Ref<rp::NavAgent> wifeAgent_;
    rp::Ref<game::AICube> husband_;
    rp::Ref<game::NavAIController> husbandModel_;

    struct Source {
        rp::Ref<rp::Collider> collider;
        rp::Ref<game::Hurdle> hurdle;
    };
    std::vector<Source> sources_;
    std::vector<rp::Ref<game::RevivalPanel>> revivalPanels_;
    std::vector<Obstacle> obstacles_;
    // Hurdles already answered with a jump or a slide, until she is past them.
    std::set<const rp::Collider*> answered_;
    // What has come into view, and what of it she overlooks, until she is past it.
    std::set<const rp::Collider*> seen_;
    std::set<const rp::Collider*> overlooked_;
    uint64_t mistakeState_ = 0;
    bool overlooks();

    Body body_;
    glm::vec3 origin_{0.0f}, forward_{0, 0, 1}, right_{1, 0, 0};
    float laneX_[3] = {-2.5f, 0.0f, 2.5f};  // by position + 1
    float speed_ = 1.0f;
    float husbandAhead_ = 0.0f;  // metres ahead along her forward

    uint64_t frame_ = 0;           // frames thought so far
    uint64_t horizontalFree_ = 0;  // first frame a new sideways swipe may be queued
    int queuedShift_ = 0;          // lane steps swiped but not yet seen in the controls
    int secondStep_ = 0;           // the second step of a two-lane move, still to swipe
    bool windowAnswered_ = false;  // the open junction has had its choice
    uint64_t nextReviveTap_ = 0;
    uint64_t nextLookUp_ = 0;
};

}  // namespace content
