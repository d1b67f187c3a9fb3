#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/PlacementWatcher.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace rp {

class DataAsset;

// The scene graph, the frame loop and the facilities of one run of the game.
class World {
public:
    explicit World(uint64_t seed = 0);
    ~World();
    World(const World&) = delete;

    Log& log() { return log_; }
    Random& random() { return random_; }
    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // Objects.
    SceneObject& create(const std::string& name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    void destroy(SceneObject& object);
    void keepAcrossLoads(SceneObject& object);
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    SceneObject* find(const std::string& name) const;

    template <class T>
    T* findFirst() const {
        for (const auto& [b, t] : kind<T>())
            if (!b->object_->pendingDestroy() && b->object_->activeInHierarchy())
                return static_cast<T*>(const_cast<void*>(t));
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& [b, t] : kind<T>())
            if (!b->object_->pendingDestroy() && (includeInactive || b->object_->activeInHierarchy()))
                out.push_back(static_cast<T*>(const_cast<void*>(t)));
        return out;
    }

    // One frame; the order of its steps is written out in World.cpp.
    void step(float realDelta);
    // True from the start of step() to its end: work that would free objects under the
    // dispatcher (a scene swap) waits for the end of the frame.
    bool inStep() const { return stepping_; }
    // The headless loop: fixed steps as fast as the machine allows, until quit.
    void run(int frames, float realDelta = 1.0f / 60.0f);
    // Destroys every object not kept across loads, now (used by the scene swap).
    void clearScene();
    // Wakes behaviours added since the last frame (on load, on activation).
    void wakePending();
    // Scene builders add objects inside a build: nothing wakes until it ends.
    void beginBuild() { ++building_; }
    void endBuild();

    // Application quit: every behaviour's quit step, then every shared asset's
    // deactivation; class-wide instances are cleared by their own quit steps.
    void quit();
    bool hasQuit() const { return quit_; }

    // Facilities made on first use. In every hook they share, systems take their turns
    // by their order(), not by when they were made.
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const {
        const uint32_t number = detail::typeNumber<S>();
        return number < systemIndex_.size() ? static_cast<S*>(systemIndex_[number]) : nullptr;
    }

    // Shared data assets live for the whole run; the first load activates one.
    template <class A>
    A& asset(const std::string& name) {
        return asset<A>(name, [](A&) {});
    }
    // The authoring step runs before the first activation, and only then.
    template <class A, class Init>
    A& asset(const std::string& name, Init&& author);
    DataAsset* findAsset(const std::string& name) const;

    // Runs one callback behind the dispatcher's guard: a failure becomes one log line
    // naming the behaviour, the step and the cause.
    template <class F>
    bool guard(const Behaviour& b, const char* step, F&& f) noexcept {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportFailure(b, step, e.what());
        } catch (...) {
            reportFailure(b, step, "unknown failure");
        }
        return false;
    }
    void reportFailure(const Behaviour& b, const char* step, const std::string& cause) noexcept;

    // Used by SceneObject and Behaviour.
    void registerBehaviour(Behaviour& b);
    // An object with frame moments came into or went out of the active hierarchy.
    void frameListsSwitched(SceneObject& o);
    void cascadeActive(SceneObject& root, bool wasActive);
    void behaviourEnabledChanged(Behaviour& b);

    size_t behaviourCount() const { return behaviours_.size(); }

    // The one listener told of every change of placement, or none (the headless game
    // draws nothing and pays for no listener).
    void watchPlacements(PlacementWatcher* watcher) { placementWatcher_ = watcher; }
    PlacementWatcher* placementWatcher() const { return placementWatcher_; }
    // Used by Transform and SceneObject: tells the listener, if any, that the object and
    // everything under it may have moved.
    void placementChanged(SceneObject& top) {
        if (placementWatcher_) placementWatcher_->placementChanged(top);
    }

private:
    // The behaviours of one kind (those a dynamic_cast to it finds), in creation order:
    // a look-up by kind walks them alone. Kept up to date as behaviours come and go, and
    // extended from the behaviours of each class, so a class is asked once whether it is
    // of the kind instead of every behaviour being cast.
    using Members = std::vector<std::pair<Behaviour*, const void*>>;
    struct Kind {
        uint64_t nextOrder = 0;  // behaviours created from here on are not sorted in yet
        Members members;
        // By class number: 0 not asked yet, 1 not of the kind, 2 of it, its part at `offsets`.
        std::vector<uint8_t> classes;
        std::vector<ptrdiff_t> offsets;
    };
    template <class T>
    const Members& kind() const;
    void extendKind(Kind& k, const void* (*cast)(Behaviour*)) const;

    // The behaviours of one frame moment whose objects are active in the hierarchy, in
    // creation order; every change is counted, so a pass walking it notices one made
    // under it (an object switched on or off by a step) and finds its place again.
    // Each entry carries its creation order, so a pass reads the behaviour itself only
    // for those it calls. Objects on their way out leave the lists when destroyed.
    struct FrameEntry {
        Behaviour* b;
        uint64_t order;
    };
    struct FrameList {
        std::vector<FrameEntry> items;
        uint64_t changes = 0;
        void insert(Behaviour* b);
        void erase(Behaviour* b);
        void clear() { items.clear(), ++changes; }
    };
    void enterFrameLists(Behaviour& b);
    void leaveFrameLists(Behaviour& b);
    void leaveFrameLists(SceneObject& o);

    void activate(Behaviour& b);
    void deactivate(Behaviour& b);
    void runFirstFrames();
    // Calls `fn` on each behaviour of `list` that `skip` lets through; true if any.
    template <class Skip, class Fn>
    bool walk(FrameList& list, Skip skip, Fn fn);
    void endFrame();
    void flushDestroys();
    void eachSystem(void (System::*hook)(World&));
    void enrolSystem(std::unique_ptr<System> s);
    void guardAsset(size_t index, const char* step, void (DataAsset::*moment)()) noexcept;
    void destroyNow(SceneObject& o);
    void markDestroyed(SceneObject& o);

    Log log_;
    Random random_;
    Time time_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order
    // The same order, cut down to the kinds that override a step and to objects active in
    // the hierarchy; first frames also drop those that have had theirs. Switched-off
    // scenery and pooled pick-ups cost the frame nothing.
    FrameList firstFrames_;
    FrameList updates_;
    FrameList lateUpdates_;
    std::vector<Behaviour*> pending_;
    std::vector<Ref<SceneObject>> toDestroy_;
    PlacementWatcher* placementWatcher_ = nullptr;
    std::vector<std::unique_ptr<System>> systems_;  // by order(), then as made
    std::vector<size_t> systemTurns_;               // the system whose hook runs, one per hook walk under way
    std::vector<System*> systemIndex_;              // by type number
    std::vector<std::pair<std::string, std::unique_ptr<DataAsset>>> assets_;
    mutable std::vector<std::unique_ptr<Kind>> kinds_;  // by the kind's type number
    std::vector<std::vector<Behaviour*>> byClass_;      // by type number, in creation order
    uint64_t nextOrder_ = 0;
    int building_ = 0;
    bool quit_ = false;
    bool destroysPending_ = false;
    bool stepping_ = false;
};

template <class T>
const World::Members& World::kind() const {
    const uint32_t number = detail::typeNumber<T>();
    if (number >= kinds_.size()) kinds_.resize(number + 1);
    if (!kinds_[number]) kinds_[number] = std::make_unique<Kind>();
    Kind& k = *kinds_[number];
    if (k.nextOrder < nextOrder_)
        extendKind(k, [](Behaviour* b) -> const void* { return dynamic_cast<T*>(b); });
    return k.members;
}

template <class S>
S& World::system() {
    if (S* s = findSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    const uint32_t number = detail::typeNumber<S>();
    if (number >= systemIndex_.size()) systemIndex_.resize(number + 1, nullptr);
    systemIndex_[number] = owned.get();
    enrolSystem(std::move(owned));
    return ref;
}

}  // namespace rp

#include "platform/scene/DataAsset.h"

namespace rp {

template <class A, class Init>
A& World::asset(const std::string& name, Init&& author) {
    if (DataAsset* a = findAsset(name)) {
        if (auto* t = dynamic_cast<A*>(a)) return *t;
        throw MissingReference("asset " + name + " is of another kind");
    }
    auto owned = std::make_unique<A>();
    A& ref = *owned;
    owned->world_ = this;
    owned->name = name;
    assets_.emplace_back(name, std::move(owned));
    author(ref);
    guardAsset(assets_.size() - 1, "OnActivate", &DataAsset::OnActivate);
    return ref;
}

}  // namespace rp
