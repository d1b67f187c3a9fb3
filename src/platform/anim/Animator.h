#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace rp {

class Animator;
class AnimatorSystem;

// One state of an animator's graph. A root-motion state moves its object by
// rootMotionVelocity (metres per second, in the object's own axes) while it plays.
struct AnimState {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    bool rootMotion = false;
    glm::vec3 rootMotionVelocity{0.0f};
};

// A way out of a state ("" or "Any": out of every state). It fires on a trigger, on a
// boolean holding a value, or on the end of the state (normalised time reaching 1);
// exactly one of them is meant to be set.
struct AnimTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    bool onEnd = false;

    static AnimTransition Trigger(std::string from, std::string to, std::string trigger) {
        return {std::move(from), std::move(to), std::move(trigger), {}, true, false};
    }
    static AnimTransition Bool(std::string from, std::string to, std::string name, bool value) {
        return {std::move(from), std::move(to), {}, std::move(name), value, false};
    }
    static AnimTransition End(std::string from, std::string to) {
        return {std::move(from), std::move(to), {}, {}, true, true};
    }
    bool fromAny() const { return from.empty() || from == "Any"; }
};

// Behaviour called when an animator enters the state it is attached to.
class StateHook {
public:
    virtual ~StateHook() = default;
    virtual void OnStateEnter(Animator& animator, const std::string& state) = 0;
};

// A state graph authored by content, stepped once per frame after the each-frame steps
// by scaled time (so it stands still while the time scale is 0). Each step: the state's
// time advances, its root motion is taken, then the first transition that holds fires
// ("Any" transitions are looked at before the current state's own, each in the order
// they were added). At most one transition per frame. A trigger stays set until a
// transition uses it or it is reset. The first state added is the default, entered on
// each activation (triggers are cleared then, booleans kept).
class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    bool applyRootMotion = true;
    float speed = 1;

    void addState(const AnimState& state);
    void addTransition(const AnimTransition& transition);
    void addHook(const std::string& state, std::shared_ptr<StateHook> hook);
    const std::vector<AnimState>& states() const { return states_; }
    const AnimState* state(const std::string& name) const;
    // Defaults to the first state added.
    void setDefaultState(const std::string& name) { default_ = name; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Enters a state at once (hooks run); an unknown name is logged and ignored.
    void Play(const std::string& state);

    const std::string& currentState() const { return current_; }
    // Seconds since the current state was entered.
    float stateTime() const { return time_; }
    // Looping states count on past 1 (1.5 = half way through the second loop); others
    // stop at 1.
    float normalizedTime() const;
    // Root-motion displacement of the last step, in world space (applied to the object
    // only with applyRootMotion).
    glm::vec3 deltaPosition() const { return delta_; }
    // Every SetTrigger call, in order.
    const std::vector<std::string>& triggerHistory() const { return history_; }

    void OnActivate() override;
    void OnDeactivate() override;

    // One step by dt scaled seconds; called by the AnimatorSystem.
    void advance(float dt);

private:
    friend class AnimatorSystem;
    void enter(const std::string& name);
    const AnimTransition* pickTransition() const;
    bool holds(const AnimTransition& t, bool fromAny) const;

    AnimatorSystem* system_ = nullptr;
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::multimap<std::string, std::shared_ptr<StateHook>> hooks_;
    std::string default_;
    std::string current_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::vector<std::string> history_;
    glm::vec3 delta_{0.0f};
    float time_ = 0;
};

}  // namespace rp
