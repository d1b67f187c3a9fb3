#include "platform/core/World.h"

#include <algorithm>

namespace rp {

World::World(uint64_t seed) : random_(seed), scheduler_(*this) {}

World::~World() {
    // Sequences hold frames of behaviours, behaviours may reach systems: end them in
    // that order.
    scheduler_.clear();
    behaviours_.clear();
    firstFrames_.clear();
    updates_.clear();
    lateUpdates_.clear();
    kinds_.clear();
    byClass_.clear();
    pending_.clear();
    objects_.clear();
    systemIndex_.clear();
    systems_.clear();
}

void World::run(int frames, float realDelta) {
    // The game may quit itself (the exit prompt): a quit world takes no more frames.
    for (int i = 0; i < frames && !quit_; ++i) step(realDelta);
}

void World::clearScene() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_ && !o->keep_) roots.push_back(o.get());
    for (auto* r : roots) markDestroyed(*r);
    // Every object of the scene hears its deactivation while the whole scene still
    // stands, so a deactivation step may reach objects made before its own.
    for (auto* r : roots) {
        r->activeSelf_ = false;
        if (!r->activeInHierarchy_) continue;
        r->refreshActive(false);
        cascadeActive(*r, true);
    }
    for (auto* r : roots) destroyNow(*r);
}

void World::markDestroyed(SceneObject& o) {
    o.pendingDestroy_ = true;
    leaveFrameLists(o);
    for (auto* c : o.children_) markDestroyed(*c);
}

// ---- the frame ---------------------------------------------------------------

void World::step(float realDelta) {
    // An each-frame or late step waits for the first frame and skips what is off.
    // (The lists hold only behaviours on objects active in the hierarchy and not on
    // their way out.)
    auto notDue = [](const Behaviour& b) { return !b.firstFrameDone_ || !b.enabled_; };
    stepping_ = true;
    wakePending();                   // objects made between frames (tests, scene builds) wake first
    time_.advance(realDelta);        // 1. time
    eachSystem(&System::onInput);    // 2. input latch
    eachSystem(&System::onPhysics);  // 3. triggers
    runFirstFrames();                // 4. first frames
    walk(updates_, notDue,
         [this](Behaviour& b) { guard(b, "Update", [&] { b.Update(); }); });  // 5. each frame
    eachSystem(&System::onAfterUpdate);                                       //    ads, animators, agents
    scheduler_.run();                                                         // 6. delayed calls, sequences
    walk(lateUpdates_, notDue,
         [this](Behaviour& b) { guard(b, "LateUpdate", [&] { b.LateUpdate(); }); });  // 7.

    eachSystem(&System::onAfterLateUpdate);
    endFrame();  // 8. destructions, scene swap
    stepping_ = false;
}

void World::eachSystem(void (System::*hook)(World&)) {
    // By index: a hook may make another system on first use, which joins the list in its
    // place (see enrolSystem). A hook may also start another walk (quit from a button).
    systemTurns_.push_back(0);
    for (; systemTurns_.back() < systems_.size(); ++systemTurns_.back())
        (systems_[systemTurns_.back()].get()->*hook)(*this);
    systemTurns_.pop_back();
}

void World::enrolSystem(std::unique_ptr<System> s) {
    const SystemOrder order = s->order();
    auto at =
        std::upper_bound(systems_.begin(), systems_.end(), order,
                         [](SystemOrder o, const std::unique_ptr<System>& x) { return o < x->order(); });
    const size_t index = static_cast<size_t>(at - systems_.begin());
    systems_.insert(at, std::move(s));
    // Made during a hook: it takes part in that hook if its turn is still to come, and
    // the walk keeps its place.
    for (size_t& turn : systemTurns_)
        if (index <= turn) ++turn;
}

template <class Skip, class Fn>
bool World::walk(FrameList& list, Skip skip, Fn fn) {
    constexpr size_t kAhead = 8;
    // In creation order up to the last behaviour made before the pass: one added during
    // it waits for the next frame. A step may switch objects on or off, which changes the
    // list under the pass; the place is then found again by creation order, so one
    // switched on ahead of the pass is still reached in it, as it always was.
    const uint64_t limit = nextOrder_;
    uint64_t next = 0;
    uint64_t seen = list.changes;
    bool any = false;
    for (size_t i = 0;; ++i) {
        if (list.changes != seen) {
            seen = list.changes;
            i = static_cast<size_t>(
                std::lower_bound(list.items.begin(), list.items.end(), next,
                                 [](const FrameEntry& e, uint64_t order) { return e.order < order; }) -
                list.items.begin());
        }
        if (i >= list.items.size()) break;
        // Behaviours lie scattered over the heap: ask for the ones a few turns ahead (their
        // first two cache lines: the class's table, the frame fields, the first of its own).
        if (i + kAhead < list.items.size()) {
            const char* ahead = reinterpret_cast<const char*>(list.items[i + kAhead].b);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        const FrameEntry e = list.items[i];
        if (e.order >= limit) break;
        next = e.order + 1;
        Behaviour* b = e.b;
        if (skip(*b)) continue;
        any = true;
        fn(*b);
    }
    return any;
}

void World::runFirstFrames() {
    auto notDue = [](const Behaviour& b) {
        return b.firstFrameDone_ || !b.loaded_ || !b.enabled_ || !b.object_->activeInHierarchy_ ||
               b.object_->pendingDestroy_;
    };
    const bool done = walk(firstFrames_, notDue, [this](Behaviour& b) {
        b.firstFrameDone_ = true;
        guard(b, "OnFirstFrame", [&] { b.OnFirstFrame(); });
    });
    if (done) {
        std::erase_if(firstFrames_.items, [](const FrameEntry& e) { return e.b->firstFrameDone_; });
        ++firstFrames_.changes;
    }
}

void World::endFrame() {
    flushDestroys();
    eachSystem(&System::onEndFrame);
    // A scene swapped in just now may have dismissed objects of its own; the systems'
    // end-of-frame hooks still run once per frame.
    flushDestroys();
}

void World::flushDestroys() {
    while (destroysPending_) {
        destroysPending_ = false;
        auto batch = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& o : batch)
            if (o) destroyNow(*o);
        // Deactivation steps of the destroyed may have destroyed more.
    }
}

// ---- objects -------------------------------------------------------------------

SceneObject& World::create(const std::string& name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& o = *objects_.back();
    if (parent) o.setParent(parent);
    return o;
}

SceneObject& World::instantiate(const SceneObject& source, SceneObject* parent) {
    // Take the template's tree as it is now: the new parent may sit inside it, and the
    // copy must not find itself among what it copies.
    constexpr size_t kRoot = static_cast<size_t>(-1);
    std::vector<std::pair<const SceneObject*, size_t>> nodes;  // node, index of its parent
    auto collect = [&](auto& self, const SceneObject& o, size_t up) -> void {
        size_t me = nodes.size();
        nodes.emplace_back(&o, up);
        for (auto* c : o.children_) self(self, *c, me);
    };
    collect(collect, source, kRoot);

    ++building_;
    std::vector<SceneObject*> made;
    made.reserve(nodes.size());
    for (auto& [src, up] : nodes) {
        SceneObject& copy = create(src->name, up == kRoot ? parent : made[up]);
        copy.tag = src->tag;
        copy.transform.setLocalPosition(src->transform.localPosition());
        copy.transform.setLocalRotation(src->transform.localRotation());
        copy.transform.setLocalScale(src->transform.localScale());
        copy.setActive(src->activeSelf());
        for (auto& b : src->behaviours_) {
            if (!b->cloner_) {
                reportFailure(*b, "instantiate", "this kind cannot be copied");
                continue;
            }
            copy.attach(b->cloner_(*b));
        }
        made.push_back(&copy);
    }
    --building_;
    // Copies wake at once, as a thrown prop must be live in the frame it is thrown.
    if (building_ == 0) wakePending();
    return *made.front();
}

void World::destroy(SceneObject& o) {
    if (o.pendingDestroy_) return;
    o.pendingDestroy_ = true;
    leaveFrameLists(o);
    // The parent goes first, so deactivation runs parent before children as it does
    // for any switch-off.
    toDestroy_.push_back(Ref<SceneObject>(o));
    for (auto* c : o.children_) destroy(*c);
    destroysPending_ = true;
}

void World::destroyNow(SceneObject& o) {
    // Switched off for good first: detaching a child of an inactive parent must not
    // wake it on its way out.
    o.activeSelf_ = false;
    if (o.activeInHierarchy_) {
        // Deactivation steps run before destruction, children included.
        o.refreshActive(false);
        cascadeActive(o, true);
    }
    o.setParent(nullptr);
    std::vector<SceneObject*> doomed;
    auto collect = [&](auto& self, SceneObject& x) -> void {
        doomed.push_back(&x);
        for (auto* c : x.children_) self(self, *c);
    };
    collect(collect, o);
    for (auto* x : doomed)
        for (auto& b : x->behaviours_) {
            scheduler_.cancelInvoke(*b, nullptr);
            scheduler_.stop(*b, nullptr);
        }
    std::vector<const Behaviour*> gone;
    for (auto* x : doomed)
        for (auto& b : x->behaviours_) gone.push_back(b.get());
    std::sort(gone.begin(), gone.end());
    auto isGone = [&](Behaviour* b) { return std::binary_search(gone.begin(), gone.end(), b); };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), isGone), behaviours_.end());
    for (FrameList* list : {&firstFrames_, &updates_, &lateUpdates_}) {
        std::erase_if(list->items, [&](const FrameEntry& e) { return isGone(e.b); });
        ++list->changes;
    }
    for (auto& k : kinds_)
        if (k)
            std::erase_if(k->members,
                          [&](const std::pair<Behaviour*, const void*>& m) { return isGone(m.first); });
    std::vector<uint32_t> classes;
    classes.reserve(gone.size());
    for (const Behaviour* b : gone) classes.push_back(b->typeNumber_);
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    for (uint32_t c : classes) std::erase_if(byClass_[c], isGone);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isGone), pending_.end());
    std::sort(doomed.begin(), doomed.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& p) {
                                      return std::binary_search(doomed.begin(), doomed.end(), p.get());
                                  }),
                   objects_.end());
}

void World::keepAcrossLoads(SceneObject& o) {
    o.root().keep_ = true;
}

SceneObject* World::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->pendingDestroy_ && o->activeInHierarchy_) return o.get();
    return nullptr;
}

// ---- lifecycle -----------------------------------------------------------------

void World::registerBehaviour(Behaviour& b) {
    b.order_ = nextOrder_++;
    b.pending_ = true;
    behaviours_.push_back(&b);
    if (b.typeNumber_ >= byClass_.size()) byClass_.resize(b.typeNumber_ + 1);
    byClass_[b.typeNumber_].push_back(&b);
    if (b.object_->activeInHierarchy_) enterFrameLists(b);
    pending_.push_back(&b);
}

void World::extendKind(Kind& k, const void* (*cast)(Behaviour*)) const {
    // Behaviours are only ever added in creation order: those made since the last look
    // are at the ends of their classes' lists.
    k.classes.resize(byClass_.size(), 0);
    k.offsets.resize(byClass_.size(), 0);
    auto byOrder = [](const Behaviour* b, uint64_t order) { return b->order_ < order; };
    Members fresh;
    size_t classesFound = 0;
    for (size_t c = 0; c < byClass_.size(); ++c) {
        const auto& list = byClass_[c];
        if (list.empty() || list.back()->order_ < k.nextOrder) continue;
        if (k.classes[c] == 0) {
            // Every behaviour of one class has its part of the kind at the same place.
            const void* part = cast(list.back());
            k.classes[c] = part ? 2 : 1;
            if (part)
                k.offsets[c] = static_cast<const char*>(part) - reinterpret_cast<const char*>(list.back());
        }
        if (k.classes[c] != 2) continue;
        ++classesFound;
        for (auto it = std::lower_bound(list.begin(), list.end(), k.nextOrder, byOrder); it != list.end();
             ++it)
            fresh.emplace_back(*it, reinterpret_cast<const char*>(*it) + k.offsets[c]);
    }
    if (classesFound > 1)
        std::sort(fresh.begin(), fresh.end(),
                  [](const auto& x, const auto& y) { return x.first->order_ < y.first->order_; });
    k.members.insert(k.members.end(), fresh.begin(), fresh.end());
    k.nextOrder = nextOrder_;
}

void World::FrameList::insert(Behaviour* b) {
    auto at = std::lower_bound(items.begin(), items.end(), b->order_,
                               [](const FrameEntry& x, uint64_t order) { return x.order < order; });
    if (at != items.end() && at->b == b) return;
    items.insert(at, {b, b->order_});
    ++changes;
}

void World::FrameList::erase(Behaviour* b) {
    auto at = std::lower_bound(items.begin(), items.end(), b->order_,
                               [](const FrameEntry& x, uint64_t order) { return x.order < order; });
    if (at == items.end() || at->b != b) return;
    items.erase(at);
    ++changes;
}

void World::enterFrameLists(Behaviour& b) {
    if (b.object_->pendingDestroy_) return;
    if ((b.frameHooks_ & Behaviour::kFrameHooks) && !b.firstFrameDone_) firstFrames_.insert(&b);
    if (b.frameHooks_ & Behaviour::kUpdate) updates_.insert(&b);
    if (b.frameHooks_ & Behaviour::kLateUpdate) lateUpdates_.insert(&b);
}

void World::leaveFrameLists(Behaviour& b) {
    if (b.frameHooks_ & Behaviour::kFrameHooks) firstFrames_.erase(&b);
    if (b.frameHooks_ & Behaviour::kUpdate) updates_.erase(&b);
    if (b.frameHooks_ & Behaviour::kLateUpdate) lateUpdates_.erase(&b);
}

void World::leaveFrameLists(SceneObject& o) {
    if (o.frameHooks_)
        for (auto& b : o.behaviours_) leaveFrameLists(*b);
}

void World::frameListsSwitched(SceneObject& o) {
    for (auto& b : o.behaviours_) {
        if (o.activeInHierarchy_)
            enterFrameLists(*b);
        else
            leaveFrameLists(*b);
    }
}

void World::endBuild() {
    if (building_ > 0) --building_;
    if (building_ == 0) wakePending();
}

void World::wakePending() {
    if (building_ > 0) return;
    while (!pending_.empty()) {
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto* b : batch) b->pending_ = false;
        // on load then on activation, behaviour by behaviour in creation order
        for (auto* b : batch)
            if (b->object_->activeInHierarchy_ && !b->object_->pendingDestroy_) activate(*b);
    }
}

void World::activate(Behaviour& b) {
    if (!b.loaded_) {
        b.loaded_ = true;
        if (!guard(b, "OnLoad", [&] { b.OnLoad(); })) { /* the step is undone; go on */
        }
        // on load may have switched its own object off
        if (!b.object_->activeInHierarchy_) return;
    }
    if (!b.enabled_ || b.active_) return;
    b.active_ = true;
    guard(b, "OnActivate", [&] { b.OnActivate(); });
}

void World::deactivate(Behaviour& b) {
    if (!b.active_) return;
    b.active_ = false;
    guard(b, "OnDeactivate", [&] { b.OnDeactivate(); });
}

void World::cascadeActive(SceneObject& root, bool wasActive) {
    // Pre-order over the subtree; each object whose state changed delivers its steps.
    auto walk = [&](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o.behaviours_.size(); ++i) {
            Behaviour& b = *o.behaviours_[i];
            if (b.pending_ || building_ > 0) continue;
            if (o.activeInHierarchy_)
                activate(b);
            else {
                // Sequences end with their object, even those of a disabled behaviour;
                // disabling a behaviour alone leaves them running.
                scheduler_.stop(b, nullptr);
                deactivate(b);
            }
        }
        auto kids = o.children_;
        for (auto* c : kids) self(self, *c);
    };
    (void)wasActive;
    walk(walk, root);
}

void World::behaviourEnabledChanged(Behaviour& b) {
    if (b.pending_ || building_ > 0) return;
    if (b.enabled_ && b.object_->activeInHierarchy_)
        activate(b);
    else
        deactivate(b);
}

void World::reportFailure(const Behaviour& b, const char* step, const std::string& cause) noexcept {
    try {
        log_.write(std::string(Log::errorPrefix) + b.typeName() + "." + step + ": " + cause);
    } catch (...) {
    }
}

// ---- application ---------------------------------------------------------------

void World::quit() {
    if (quit_) return;
    quit_ = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->loaded_) continue;
        guard(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
    eachSystem(&System::onQuit);
    for (size_t i = 0; i < assets_.size(); ++i) guardAsset(i, "OnDeactivate", &DataAsset::OnDeactivate);
    // Quit from a button runs inside a frame: that frame's own end flushes, never a
    // flush under the dispatcher's feet.
    if (!stepping_) endFrame();
}

void World::guardAsset(size_t index, const char* step, void (DataAsset::*moment)()) noexcept {
    const std::string& name = assets_[index].first;
    DataAsset& a = *assets_[index].second;
    try {
        (a.*moment)();
    } catch (const std::exception& e) {
        log_.write(std::string(Log::errorPrefix) + name + "." + step + ": " + e.what());
    } catch (...) {
        log_.write(std::string(Log::errorPrefix) + name + "." + step + ": unknown failure");
    }
}

DataAsset* World::findAsset(const std::string& name) const {
    for (auto& [n, a] : assets_)
        if (n == name) return a.get();
    return nullptr;
}

}  // namespace rp
