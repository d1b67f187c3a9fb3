#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "husband/AICube.h"
#include "level/GameController.h"
#include "level/VideoCanvasEnabler.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/media/VideoPlayer.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "runner/PlayerCube.h"
#include "services/FireBaseEventGetter.h"
#include "track/DestinationPoint.h"
#include "track/GenerateColleectable.h"
#include "track/HurdlesOnPath.h"
#include "track/Target.h"
#include "track/Turn.h"

namespace tracktest {

inline constexpr float kFrame = 1.0f / 60.0f;

// The level's controller without its level start: registered as the level's instance,
// with what ending the level and starting the ending video reach.
struct StandInController : game::GameController {
    void OnActivate() override {}
    void Update() override {}
};

struct Waypoint {
    rp::SceneObject* object = nullptr;
    game::DestinationPoint* point = nullptr;
    game::Target* target = nullptr;
    game::HurdlesOnPath* hurdles = nullptr;
    game::GenerateColleectable* pickups = nullptr;
    rp::SceneObject& operator*() const { return *object; }
};

struct Runner {
    rp::SceneObject* root = nullptr;
    rp::NavAgent* agent = nullptr;
    rp::BoxCollider* body = nullptr;
};

// A headless world with a level controller, scripted input and builders for waypoints
// and runners. Every test ends with no failed step unless it says otherwise.
struct TrackWorld {
    rp::World world{3};
    StandInController* level = nullptr;
    rp::VideoPlayer* video = nullptr;
    std::shared_ptr<rp::ScriptedInput> input = std::make_shared<rp::ScriptedInput>();
    bool expectClean = true;

    TrackWorld() {
        world.system<rp::Input>().setBackend(input);
        auto& root = world.create("Level");
        level = &root.add<StandInController>();
        level->fireBase = &world.create("FireBase").add<game::FireBaseEventGetter>();
        level->failPanel_Distance = &world.create("FailPanel");
        level->failPanel_Distance->setActive(false);
        video = &world.create("Video").add<rp::VideoPlayer>();
        level->videoPlayer = video;
        for (int i = 0; i < 5; ++i) level->videoClipsEnds.push_back({"End" + std::to_string(i), 10.0});
        auto& enabler = world.create("CanvasEnabler");
        enabler.setActive(false);
        level->canvasEnabler = &enabler.add<game::VideoCanvasEnabler>();
        level->videoCanvas = &world.create("VideoCanvas");
        level->videoCanvas->setActive(false);
    }
    ~TrackWorld() {
        if (expectClean) {
            EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
        }
        world.quit();
    }

    void frames(int n) { world.run(n, kFrame); }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    rp::SceneObject& at(const std::string& name, glm::vec3 p, rp::SceneObject* parent = nullptr) {
        auto& o = world.create(name, parent);
        o.transform.setPosition(p);
        return o;
    }

    rp::BoxCollider& box(rp::SceneObject& o, glm::vec3 size, bool trigger) {
        auto& c = o.add<rp::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }

    // A waypoint that holds its runners on its own x, with empty stretch contents.
    Waypoint waypoint(const std::string& name, glm::vec3 p, rp::SceneObject* parent = nullptr) {
        Waypoint w;
        w.object = &at(name, p, parent);
        box(*w.object, glm::vec3(2.0f), true);
        w.point = &w.object->add<game::DestinationPoint>();
        w.target = &w.object->add<game::Target>();
        w.hurdles = &w.object->add<game::HurdlesOnPath>();
        w.pickups = &w.object->add<game::GenerateColleectable>();
        w.point->hurdlesOnPath = w.hurdles;
        w.point->generateColleectable = w.pickups;
        w.point->alignPoint = w.object;
        return w;
    }

    // The husband's root: agent, path follower and the collider the waypoints know him by.
    Runner husband(glm::vec3 p, const Waypoint& first, float speed = 0.0f) {
        Runner r;
        r.root = &at("Husband", p);
        r.root->tag = "Husband";
        r.agent = &r.root->add<rp::NavAgent>();
        r.agent->speed = speed;
        r.body = &box(*r.root, glm::vec3(1.0f, 2.0f, 1.0f), false);
        r.root->add<game::AICube>().target = first.object;
        return r;
    }
    game::AICube& aiCube(const Runner& r) { return *r.root->get<game::AICube>(); }

    // The wife's root with her path follower, and her body trigger on a child.
    Runner wife(glm::vec3 p, const Waypoint& first, const Runner& husband, float speed = 0.0f) {
        Runner r;
        r.root = &at("Wife", p);
        r.agent = &r.root->add<rp::NavAgent>();
        r.agent->speed = speed;
        auto& cube = r.root->add<game::PlayerCube>();
        cube.husband = husband.root;
        cube.alignTarget = first.point;
        cube.target = first.target;
        auto& body = at("Body", p, r.root);
        body.tag = "Player";
        r.body = &box(body, glm::vec3(1.0f, 2.0f, 1.0f), true);
        return r;
    }
    game::PlayerCube& playerCube(const Runner& r) { return *r.root->get<game::PlayerCube>(); }

    // Puts a runner at a point and lets the triggers see it there.
    void put(const Runner& r, glm::vec3 p) {
        r.root->transform.setPosition(p);
        frames(1);
    }
    void away(const Runner& r) { put(r, glm::vec3(500.0f, 0.0f, -500.0f)); }

    game::Turn& turn(const std::string& name, glm::vec3 p, game::Target& target, game::Turn::TurnType type) {
        auto& o = at(name, p);
        box(o, glm::vec3(9.0f, 4.0f, 2.0f), true);
        auto& t = o.add<game::Turn>();
        t.target = target;
        t.turnType = type;
        return t;
    }
};

// A junction along +z at z 20: its inner trigger at z 14, its outer one at z 24, the
// straight way on to z 40 and the branches off to either side, the left one switched
// off. The wife stands at the start, 30 m behind the husband, both at rest.
struct Junction : TrackWorld {
    Waypoint start = waypoint("Start", glm::vec3(0, 0, 0));
    Waypoint junction = waypoint("Junction", glm::vec3(0, 0, 20));
    Waypoint ahead = waypoint("Ahead", glm::vec3(0, 0, 40));
    Waypoint left = waypoint("Left", glm::vec3(-20, 0, 20));
    Waypoint right = waypoint("Right", glm::vec3(20, 0, 20));
    Waypoint husbandGoal = waypoint("HusbandGoal", glm::vec3(0, 0, 300));
    Runner him = husband(glm::vec3(0, 0, 100), husbandGoal);
    Runner her = wife(glm::vec3(0, 0, 70), start, him);
    game::Turn* inner = nullptr;
    game::Turn* outer = nullptr;

    Junction() {
        for (Waypoint* w : {&start, &junction, &ahead, &left, &right}) w->target->playerCube = &cube();
        start.target->forwardTarget = junction.object;
        junction.target->forwardTarget = ahead.object;
        junction.target->leftTarget = left.object;
        junction.target->rightTarget = right.object;
        left.object->setActive(false);
        cube().maxDistanceFromHusband = 1000.0f;
        inner = &turn("Inner", glm::vec3(0, 0, 14), *junction.target, game::Turn::TurnType::INNER);
        outer = &turn("Outer", glm::vec3(0, 0, 24), *junction.target, game::Turn::TurnType::OUTER);
        frames(1);
    }
    game::PlayerCube& cube() { return playerCube(her); }
    // Opens the junction as the wife would, with its branches known to her.
    void open() {
        cube().leftTarget = left.object;
        cube().rightTarget = right.object;
        put(her, glm::vec3(0, 0, 14));
        ASSERT_TRUE(cube().canTurn);
    }
};

}  // namespace tracktest
