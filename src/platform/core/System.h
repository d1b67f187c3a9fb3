#pragma once

namespace rp {

class World;

// A platform facility that takes part in the frame at fixed points (input latch,
// physics, agents and animators after the each-frame steps, end of frame). Systems are
// made on first use through World::system<T>().
class System {
public:
    virtual ~System() = default;
    virtual void onInput(World&) {}
    virtual void onPhysics(World&) {}
    virtual void onAfterUpdate(World&) {}
    virtual void onAfterLateUpdate(World&) {}
    virtual void onEndFrame(World&) {}
    virtual void onQuit(World&) {}
};

}  // namespace rp
