/*
 * Gives a behaviour its way to the rest of the platform. Its place, name and world are all reached
 * through the object it is attached to, so nearly every call here needs object_ to be set. Delayed
 * calls and sequences are kept by the world's scheduler under this behaviour's address, while
 * calls by name run through the world's guard.
 */
#include "platform/core/Behaviour.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rp {

std::string demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : mangled;
    // The demangler allocates its result with malloc, so it is released here; freeing null after a
    // failure does nothing.
    std::free(out);
    // Drop namespaces: log lines name the class as the game knows it.
    auto lt = name.find('<');
    // The search stops at the first '<', so rp::Ref<rp::World> becomes Ref<rp::World> and not
    // World>.
    auto colon = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

uint32_t detail::nextTypeNumber() {
    static std::atomic<uint32_t> next{0};
    // Only uniqueness matters, so relaxed ordering is enough; numbers start at 0 in order of first
    // request.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The copy starts unattached: object_, order_ and the lifecycle flags keep their defaults. The
// method table is duplicated, and its entries take the target as an argument, so they act on the
// copy.
Behaviour::Behaviour(const Behaviour& o)
    : Lifetime(o),
      typeNumber_(o.typeNumber_),
      frameHooks_(o.frameHooks_),
      enabled_(o.enabled_),
      cloner_(o.cloner_),
      methods_(o.methods_ ? std::make_unique<Methods>(*o.methods_) : nullptr) {}

Transform& Behaviour::transform() const {
    return object_->transform;
}
World& Behaviour::world() const {
    return object_->world();
}
const std::string& Behaviour::name() const {
    return object_->name;
}
std::string Behaviour::typeName() const {
    return demangle(typeid(*this).name());
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed when the world is told. Without an object there is no world to
    // reach.
    if (object_) world().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Behaviour::Invoke(const std::string& method, float delay) {
    world().scheduler().invoke(*this, method, delay);
}
void Behaviour::CancelInvoke(const std::string& method) {
    world().scheduler().cancelInvoke(*this, &method);
}
void Behaviour::CancelInvoke() {
    // A null name matches every method. The scheduler only marks calls dead, so cancelling from
    // inside a delayed call is allowed.
    world().scheduler().cancelInvoke(*this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& method) const {
    return world().scheduler().isInvoking(*this, method);
}

bool Behaviour::CallMethod(const std::string& method) {
    if (!HasMethod(method)) {
        world().reportFailure(*this, "CallMethod", "no method named " + method);
        return false;
    }
    auto fn = methods_->at(method);  // the call may expose or replace methods
    return world().guard(*this, method.c_str(), [&] { fn(*this); });
}

void Behaviour::StartSequence(const std::string& name, Sequence seq) {
    // The scheduler runs the sequence up to its first wait before this returns.
    world().scheduler().start(*this, name, std::move(seq));
}
void Behaviour::StopSequence(const std::string& name) {
    // Stopping marks the entry dead and leaves the coroutine to a later sweep, so a sequence may
    // stop itself.
    world().scheduler().stop(*this, &name);
}
void Behaviour::StopAllSequences() {
    world().scheduler().stop(*this, nullptr);
}
bool Behaviour::IsRunning(const std::string& name) const {
    return world().scheduler().isRunning(*this, name);
}

}  // namespace rp
