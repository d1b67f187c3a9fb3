#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rp {

class SceneObject;
class Transform;
class World;
class Collider;
struct ControllerHit;

namespace detail {
uint32_t nextTypeNumber();
// A small number of its own for every class asked about: kinds are indexed by it.
template <class T>
uint32_t typeNumber() {
    static const uint32_t number = nextTypeNumber();
    return number;
}
}  // namespace detail

// Everything attached to a scene object is a Behaviour: the game's classes and the
// platform's own components (colliders, agents, animators, labels ...). The world calls
// the lifecycle moments below, each one behind the dispatcher's guard.
class Behaviour : public Lifetime {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o);
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    std::string typeName() const;
    // Position in the order behaviours were created (pair order in the trigger world).
    uint64_t creationOrder() const { return order_; }

    // Lifecycle moments.
    virtual void OnLoad() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDeactivate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerHit(const ControllerHit&) {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationQuit() {}

    // Delayed calls by method name, in scaled seconds. They survive deactivation and
    // are dropped with the behaviour.
    void Invoke(const std::string& method, float delay);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    // Calls an exposed method now, as a button or a scene event does.
    bool CallMethod(const std::string& method);
    bool HasMethod(const std::string& method) const { return methods_ && methods_->count(method) > 0; }

    // Timed sequences, started by name or anonymously, stopped by name; all end when
    // the object is deactivated.
    void StartSequence(const std::string& name, Sequence seq);
    void StartSequence(Sequence seq) { StartSequence("", std::move(seq)); }
    void StopSequence(const std::string& name);
    void StopAllSequences();
    bool IsRunning(const std::string& name) const;

protected:
    // Makes a member callable by name (delayed calls, buttons, scene events). Stored
    // as a member pointer so a cloned behaviour calls its own copy.
    template <class D>
    void expose(const std::string& method, void (D::*fn)()) {
        if (!methods_) methods_ = std::make_unique<Methods>();
        (*methods_)[method] = [fn](Behaviour& self) { (static_cast<D&>(self).*fn)(); };
    }

private:
    friend class World;
    friend class SceneObject;
    friend class Scheduler;
    friend class PhysicsWorld;

    // The per-frame moments this kind overrides (set when it is added): the dispatcher
    // and the trigger reports call only the behaviours that have something to do.
    enum Hook : uint8_t {
        kFirstFrame = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kFrameHooks = 7,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
        kAllHooks = 63
    };

    // What the frame's passes read sits first, beside the class's table: at most a
    // cache line or two per behaviour called.
    SceneObject* object_ = nullptr;
    uint64_t order_ = 0;
    uint32_t typeNumber_ = 0;  // of its own class, set when it is added
    uint8_t frameHooks_ = kAllHooks;
    bool enabled_ = true;
    bool pending_ = true;  // added, not yet woken by the world
    bool loaded_ = false;  // on load has run
    bool active_ = false;  // on activation delivered, no deactivation since
    bool firstFrameDone_ = false;
    std::unique_ptr<Behaviour> (*cloner_)(const Behaviour&) = nullptr;
    // Made by the first expose(): most behaviours have no methods callable by name.
    using Methods = std::unordered_map<std::string, std::function<void(Behaviour&)>>;
    std::unique_ptr<Methods> methods_;
};

}  // namespace rp
