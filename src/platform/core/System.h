#pragma once

namespace rp {

class World;

// Where a system takes its turn among the others in every hook they share, whatever
// order they were made in: input is latched before the interface walks its focus, ad
// events are told before the animators step and the animators before the navigation
// agents move, sounds follow the interface after the late steps, analytics quits last.
enum class SystemOrder : int {
    Input = 10,
    Scenes = 20,
    Ads = 30,
    Interface = 40,
    Physics = 50,
    Animation = 60,
    Navigation = 70,
    Sound = 80,
    Drawing = 85,
    Storage = 90,
    Rewards = 100,
    Analytics = 110,
};

// A platform facility that takes part in the frame at fixed points (input latch,
// physics, agents and animators after the each-frame steps, end of frame). Systems are
// made on first use through World::system<T>() and take their turns by order().
class System {
public:
    virtual ~System() = default;
    virtual SystemOrder order() const = 0;
    virtual void onInput(World&) {}
    virtual void onPhysics(World&) {}
    virtual void onAfterUpdate(World&) {}
    virtual void onAfterLateUpdate(World&) {}
    virtual void onEndFrame(World&) {}
    virtual void onQuit(World&) {}
};

}  // namespace rp
