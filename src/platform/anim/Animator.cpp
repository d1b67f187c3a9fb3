/*
 * Runs a graph of named states: advance moves time and root motion on, pickTransition chooses a
 * way out, and enter switches state and calls the hooks. Triggers and booleans set from outside
 * wait in their containers until a step reads them through holds. OnActivate registers with the
 * AnimatorSystem, which drives advance, and deactivation or destruction takes the animator out
 * again. States are linked by name, so a wrong target shows up only when its transition fires.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/World.h"

namespace rp {

// A copy (from a template) takes the authored graph and parameters, not the playback.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      applyRootMotion(o.applyRootMotion),
      speed(o.speed),
      states_(o.states_),
      transitions_(o.transitions_),
      hooks_(o.hooks_),
      default_(o.default_),
      bools_(o.bools_) {}

// The system holds a raw pointer that must not outlive the animator; system_ is null if it has
// already let go.
Animator::~Animator() {
    if (system_) system_->remove(*this);
}

// A state of the same name is replaced where it stands, so the order, and with it the first-state
// default, does not change.
void Animator::addState(const AnimState& s) {
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const AnimState& x) { return x.name == s.name; });
    if (it != states_.end())
        *it = s;
    else
        states_.push_back(s);
}

void Animator::addTransition(const AnimTransition& t) {
    transitions_.push_back(t);
}

void Animator::addHook(const std::string& s, std::shared_ptr<StateHook> hook) {
    if (hook) hooks_.emplace(s, std::move(hook));
}

const AnimState* Animator::state(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    // The history keeps repeats while the set holds a name once: two calls before a step leave a
    // single trigger to use up.
    history_.push_back(name);
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& s) {
    if (!state(s)) {
        world().log().write(std::string(Log::errorPrefix) + "Animator " + name() + ": no state named " + s);
        return;
    }
    enter(s);
}

float Animator::normalizedTime() const {
    const AnimState* s = state(current_);
    // A state without length counts as finished at once, even a looping one; with no current state
    // the result is 0.
    if (!s || s->length <= 0) return s ? 1.0f : 0.0f;
    float n = time_ / s->length;
    return s->loop ? n : std::min(n, 1.0f);
}

void Animator::OnActivate() {
    if (!system_) world().system<AnimatorSystem>().add(*this);
    triggers_.clear();
    current_.clear();
    time_ = 0;
    delta_ = glm::vec3(0.0f);
    std::string first = !default_.empty() ? default_ : states_.empty() ? std::string() : states_.front().name;
    if (!first.empty()) enter(first);
}

void Animator::OnDeactivate() {
    if (system_) system_->remove(*this);
}

void Animator::enter(const std::string& s) {
    current_ = s;
    time_ = 0;
    // A hook may add hooks or change state: call a snapshot, and stop if it moved on.
    std::vector<std::shared_ptr<StateHook>> called;
    auto [b, e] = hooks_.equal_range(s);
    for (auto it = b; it != e; ++it) called.push_back(it->second);
    for (auto& hook : called) {
        world().guard(*this, "OnStateEnter", [&] { hook->OnStateEnter(*this, s); });
        if (current_ != s) return;
    }
}

bool Animator::holds(const AnimTransition& t, bool fromAny) const {
    // An end transition works only from its own state, not from "Any". A looping state counts past
    // 1, so it can leave this way after its first loop.
    if (t.onEnd) return !fromAny && normalizedTime() >= 1.0f;
    if (!t.trigger.empty()) return triggers_.count(t.trigger) > 0;
    // A boolean stays set after use, so an "Any" transition into the current state would otherwise
    // restart it on every step.
    if (!t.boolName.empty()) return GetBool(t.boolName) == t.boolValue && !(fromAny && t.to == current_);
    return false;
}

const AnimTransition* Animator::pickTransition() const {
    for (const auto& t : transitions_)
        if (t.fromAny() && holds(t, true)) return &t;
    for (const auto& t : transitions_)
        if (!t.fromAny() && t.from == current_ && holds(t, false)) return &t;
    return nullptr;
}

void Animator::advance(float dt) {
    delta_ = glm::vec3(0.0f);
    // Covers states that were added after an activation that found none to enter.
    if (current_.empty()) {
        if (states_.empty()) return;
        enter(!default_.empty() ? default_ : states_.front().name);
    }
    float step = dt * speed;
    time_ += step;
    if (const AnimState* s = state(current_); s && s->rootMotion) {
        // The rotation turns the velocity from the object's axes to world space; at 2 m/s, a step
        // of 0.1 s gives 0.2 m.
        delta_ = transform().rotation() * s->rootMotionVelocity * step;
        if (applyRootMotion) transform().translate(delta_, Space::World);
    }
    const AnimTransition* t = pickTransition();
    if (!t) return;
    if (!state(t->to)) {
        world().log().write(std::string(Log::errorPrefix) + "Animator " + name() + ": no state named " +
                            t->to);
        if (!t->trigger.empty()) triggers_.erase(t->trigger);  // or it would log every frame
        return;
    }
    // Used up before entering, so a hook that sets the same trigger again keeps it for a later
    // step.
    if (!t->trigger.empty()) triggers_.erase(t->trigger);
    enter(t->to);
}

}  // namespace rp
