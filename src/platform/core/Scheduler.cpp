#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rp {

namespace {
// Frame deltas summed in double still drift by a few ulps; a wait due within this
// margin counts as done, so 7.5 s at 60 Hz is exactly 450 frames.
constexpr double kDueSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& r : sequences_)
        if (r.handle) r.handle.destroy();
    sequences_.clear();
    calls_.clear();
}

bool Scheduler::due(Sequence::Wait wait, double at, uint64_t frame) const {
    const Time& t = world_.time();
    if (t.frameCount <= frame) return false;  // a wait lasts at least one frame
    switch (wait) {
        case Sequence::Wait::Frame:
            return true;
        case Sequence::Wait::Scaled:
            return t.time + kDueSlack >= at;
        case Sequence::Wait::Real:
            return t.realTime + kDueSlack >= at;
    }
    return true;
}

void Scheduler::invoke(Behaviour& owner, const std::string& method, double delay) {
    if (!owner.HasMethod(method)) {
        world_.reportFailure(owner, "Invoke", "no method named " + method);
        return;
    }
    calls_.push_back(
        {Ref<Behaviour>(owner), &owner, method, world_.time().time + delay, world_.time().frameCount});
}

void Scheduler::cancelInvoke(const Behaviour& owner, const std::string* method) {
    for (auto& c : calls_)
        if (c.key == &owner && (!method || c.method == *method)) c.dead = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.dead && c.key == &owner && c.method == method && c.owner;
    });
}

void Scheduler::start(Behaviour& owner, const std::string& name, Sequence seq) {
    // Like a delayed call, a sequence does not need its behaviour enabled, only its
    // object active.
    if (!owner.object().activeInHierarchy()) {
        world_.reportFailure(owner, "StartSequence",
                             "sequence " + name + " not started: the object is inactive");
        return;
    }
    Running r{Ref<Behaviour>(owner), &owner, name, seq.release()};
    r.frame = world_.time().frameCount;
    sequences_.push_back(r);
    // Like the first step of any routine, it runs at once up to its first wait.
    resume(sequences_.back());
    sweep();
}

void Scheduler::stop(const Behaviour& owner, const std::string* name) {
    for (auto& r : sequences_)
        if (r.key == &owner && (!name || r.name == *name)) r.dead = true;
}

bool Scheduler::isRunning(const Behaviour& owner, const std::string& name) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [&](const Running& r) { return !r.dead && r.key == &owner && r.name == name; });
}

void Scheduler::resume(Running& r) {
    Behaviour* owner = r.owner.get();
    if (!owner || r.dead) {
        r.dead = true;
        return;
    }
    Sequence::Handle h = r.handle;
    const char* step = r.name.empty() ? "sequence" : r.name.c_str();
    std::string stepName = step;
    ++depth_;
    world_.guard(*owner, stepName.c_str(), [&] {
        h.resume();
        if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
    });
    --depth_;
    // resume() may have started new sequences, so r may have moved: find it again.
    auto it =
        std::find_if(sequences_.begin(), sequences_.end(), [&](const Running& s) { return s.handle == h; });
    if (it == sequences_.end()) return;
    if (h.done()) {
        it->dead = true;
        return;
    }
    const auto& p = h.promise();
    it->wait = p.wait;
    it->frame = world_.time().frameCount;
    const Time& t = world_.time();
    it->due = (p.wait == Sequence::Wait::Real ? t.realTime : t.time) + p.seconds;
}

void Scheduler::run() {
    // Snapshot by count: what is started during this pass waits for the next frame.
    // The lists are walked by index, so nothing may be swept from them until the end.
    ++depth_;
    size_t calls = calls_.size();
    for (size_t i = 0; i < calls; ++i) {
        Call& c = calls_[i];
        if (c.dead) continue;
        if (!c.owner) {
            c.dead = true;
            continue;
        }
        if (!due(Sequence::Wait::Scaled, c.due, c.frame)) continue;
        c.dead = true;
        Behaviour* owner = c.owner.get();
        std::string method = c.method;
        owner->CallMethod(method);
    }
    size_t running = sequences_.size();
    for (size_t i = 0; i < running; ++i) {
        Running& r = sequences_[i];
        if (r.dead) continue;
        if (!r.owner) {
            r.dead = true;
            continue;
        }
        if (!due(r.wait, r.due, r.frame)) continue;
        resume(r);
    }
    --depth_;
    sweep();
}

void Scheduler::sweep() {
    // A sequence may start another from its body; never free one that is running.
    if (sweeping_ || depth_ > 0) return;
    sweeping_ = true;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }),
                 calls_.end());
    for (auto& r : sequences_)
        if (r.dead && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](const Running& r) { return r.dead; }),
        sequences_.end());
    sweeping_ = false;
}

}  // namespace rp
