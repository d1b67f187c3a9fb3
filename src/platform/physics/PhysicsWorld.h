#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/core/System.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Geometry.h"

namespace rp {

class SceneObject;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The trigger world. Each physics step refreshes every collider's world shape, finds
// candidate pairs by sort-and-sweep along the axis of widest spread, tests them exactly
// and reports trigger entry, stay (once per step) and exit for every pair in which at
// least one collider is a trigger. Both objects' enabled behaviours receive the other
// collider. Pairs are reported in collider creation order.
class PhysicsWorld : public System {
public:
    SystemOrder order() const override { return SystemOrder::Physics; }
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void onPhysics(World&) override { step(); }
    void step();

    bool overlaps(const Collider& a, const Collider& b) const;
    // Enabled, active colliders overlapping this one now (trigger or solid), in
    // creation order; the collider itself is left out.
    std::vector<Collider*> overlapping(const Collider& c) const;
    // Enabled, active colliders whose current shapes overlap a shape, in creation order.
    std::vector<Collider*> overlapping(const Shape& s, bool includeTriggers = true) const;
    // Nearest hit along a ray within maxDistance.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      bool includeTriggers = false) const;

    size_t colliderCount() const { return live_; }
    size_t pairCount() const { return pairs_.size(); }
    // Whether the pair is currently inside one another as far as the reports go.
    bool touching(const Collider& a, const Collider& b) const;

    // Used by Collider: joining on activation, leaving (with exits) on deactivation,
    // and leaving silently when it is freed with the world.
    void add(Collider& c);
    void remove(Collider& c);
    void forget(Collider& c);

private:
    struct Pair {
        Collider* a;  // created first
        Collider* b;
        uint64_t ka, kb;  // their creation orders
        int sa, sb;       // their slots, held while the pair stands
        bool operator<(const Pair& o) const { return ka < o.ka || (ka == o.ka && kb < o.kb); }
        bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
    };
    enum class Event { Enter, Stay, Exit };
    // What the refresh compares, one per collider; the shapes, bounds and changed flags
    // are kept in arrays of their own beside it (same index), so the passes over every
    // collider read only what they need, one after the other.
    struct Slot {
        Collider* collider = nullptr;
        const SceneObject* object = nullptr;  // copied on joining, so the sweep stays in this array
        uint64_t order = 0;                   // the collider's creation order, likewise
        bool trigger = false;
        uint32_t generation = 0;
        // What the shape was made from; `known` is false until it has been made once
        // from inputs the collider can tell.
        bool known = false;
        const SceneObject* parent = nullptr;
        uint64_t tree = 0;  // SceneObject::treeVersion() when `parent` was last read
        uint64_t parentVersion = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        Collider::ShapeInputs inputs;
    };
    struct Entry {
        float lo, hi;
        int slot;
        uint32_t generation;
    };

    static Pair makePair(Collider* x, Collider* y);
    // Whether either side of a standing pair has a behaviour that hears the moment.
    bool heard(Event e, const Pair& p) const;
    bool valid(const Entry& e) const;
    void refresh();
    void chooseAxis();
    void sortEntries();
    void findPairs(std::vector<Pair>& out);
    template <class F>
    void forCandidates(const Bounds& q, F&& f) const;
    bool live(const Pair& p) const;
    std::vector<Pair> detach(Collider& c);
    void deliver(Event e, const Pair& p);
    void deliverTo(Event e, Collider& self, Collider& other);
    void drainExits();

    World& world_;
    std::vector<Slot> slots_;
    std::vector<Shape> shapes_;
    std::vector<Bounds> bounds_;
    // Shape or trigger flag changed at this step's refresh (or the collider is new): only
    // such slots are swept for pairs; two unchanged ones keep last step's answer.
    std::vector<uint8_t> moved_;
    std::vector<uint8_t> taken_;  // the slot holds a collider
    std::vector<int> freeSlots_;
    std::vector<Entry> entries_;                // sorted along axis_ by lower bound at the last step
    std::vector<Entry> added_;                  // joined since the last step, not yet sorted in
    std::vector<Pair> pairs_;                   // overlapping now, sorted by key
    std::vector<Pair> spare_;                   // the list of the step before, emptied and filled anew
    std::vector<Pair> fresh_;                   // pairs with a changed side found in this step
    std::vector<Pair> exitsDue_;                // exits of removals, sent once the current report is out
    std::vector<Pair> exits_, enters_, stays_;  // this step's reports, their room kept
    size_t live_ = 0;
    uint64_t steps_ = 0;
    float maxLength_ = 0.0f;  // longest extent along axis_, how far back a query looks
    int axis_ = 0;
    int dispatching_ = 0;
    bool resort_ = true;
    bool left_ = false;  // a collider has left since the entries were last swept
};

}  // namespace rp
