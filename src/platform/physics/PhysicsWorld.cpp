#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/World.h"

namespace rp {

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& s : slots_)
        if (s.collider) s.collider->physics_ = nullptr;
}

PhysicsWorld::Pair PhysicsWorld::makePair(Collider* x, Collider* y) {
    if (y->creationOrder() < x->creationOrder()) std::swap(x, y);
    return {x, y, x->creationOrder(), y->creationOrder(), x->slot_, y->slot_};
}

bool PhysicsWorld::valid(const Entry& e) const {
    const Slot& s = slots_[static_cast<size_t>(e.slot)];
    return s.collider && s.generation == e.generation;
}

// ---- membership ------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    if (c.physics_ == this) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
        shapes_.emplace_back();
        bounds_.emplace_back();
        moved_.push_back(0);
        taken_.push_back(0);
    }
    const auto i = static_cast<size_t>(slot);
    Slot& s = slots_[i];
    s.collider = &c;
    ++s.generation;
    shapes_[i] = c.worldShape();
    bounds_[i] = Collider::boundsOf(shapes_[i]);
    s.object = &c.object();
    s.order = c.creationOrder();
    s.trigger = c.isTrigger;
    moved_[i] = 1;
    taken_[i] = 1;
    s.known = false;
    c.physics_ = this;
    c.slot_ = slot;
    ++live_;
    added_.push_back({bounds_[i].min[axis_], bounds_[i].max[axis_], slot, s.generation});
}

std::vector<PhysicsWorld::Pair> PhysicsWorld::detach(Collider& c) {
    std::vector<Pair> gone;
    if (c.physics_ != this) return gone;
    auto mine = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    for (const auto& p : pairs_)
        if (mine(p)) gone.push_back(p);
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), mine), pairs_.end());
    slots_[static_cast<size_t>(c.slot_)].collider = nullptr;
    taken_[static_cast<size_t>(c.slot_)] = 0;
    freeSlots_.push_back(c.slot_);
    left_ = true;
    c.physics_ = nullptr;
    c.slot_ = -1;
    --live_;
    return gone;
}

void PhysicsWorld::remove(Collider& c) {
    auto gone = detach(c);
    if (gone.empty()) return;
    // Told at once, unless a report is being delivered: then right after it, so no side
    // hears an exit before the entry it is in the middle of receiving.
    exitsDue_.insert(exitsDue_.end(), gone.begin(), gone.end());
    if (dispatching_ == 0) drainExits();
}

void PhysicsWorld::forget(Collider& c) {
    detach(c);
    exitsDue_.erase(std::remove_if(exitsDue_.begin(), exitsDue_.end(),
                                   [&](const Pair& p) { return p.a == &c || p.b == &c; }),
                    exitsDue_.end());
}

// ---- the step ----------------------------------------------------------------------

namespace {

// Transform::localMatrix without the three matrix products: this runs for every collider
// that has changed, every step.
glm::mat4 localMatrixOf(const Transform& t) {
    glm::mat3 r = glm::mat3_cast(t.localRotation());
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(r[0] * t.localScale().x, 0.0f);
    m[1] = glm::vec4(r[1] * t.localScale().y, 0.0f);
    m[2] = glm::vec4(r[2] * t.localScale().z, 0.0f);
    m[3] = glm::vec4(t.localPosition(), 1.0f);
    return m;
}

// Bit for bit, as the transform's own cache compares.
template <class V>
bool same(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

}  // namespace

void PhysicsWorld::refresh() {
    // Siblings sit in neighbouring slots: their parent is looked at once. Most volumes
    // (buildings, hurdles, triggers of patches that stand still) keep their shapes.
    const SceneObject* lastParent = nullptr;
    uint64_t lastParentVersion = 0;
    const uint64_t tree = SceneObject::treeVersion();
    // No transform is written during the refresh: each ancestor's world matrix is
    // checked once, however many colliders sit under it.
    const Transform::ReadOnlyPass pass;
    // The colliders and their objects lie scattered over the heap: ask for those a few
    // slots ahead while this one is looked at, so the walk does not wait on each in turn.
    // What is read of them is the collider's own fields (a box's or a sphere's, without
    // its class's table) and the object's local values, each of which may straddle two
    // cache lines.
    constexpr size_t kAhead = 8;
    // Plain pointers: the changed flags are bytes, and a byte written could be anything
    // to the compiler, which would then read every vector's bounds again.
    Slot* const slots = slots_.data();
    uint8_t* const moved = moved_.data();
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const Slot& ahead = slots[i + kAhead];
            if (ahead.collider) {
                const char* c = reinterpret_cast<const char*>(ahead.collider);
                const Transform& t = ahead.object->transform;
                __builtin_prefetch(&ahead.collider->isTrigger);
                __builtin_prefetch(c + sizeof(BoxCollider) - 1);
                __builtin_prefetch(&t.localPosition());
                __builtin_prefetch(reinterpret_cast<const char*>(&t.localScale() + 1) - 1);
                // The parent as the walk will read it (a parent read before the tree last
                // changed may be gone).
                if (ahead.known && ahead.tree == tree && ahead.parent)
                    ahead.parent->transform.prefetchForPass();
            }
        }
        Slot& s = slots[i];
        if (!s.collider) continue;
        const Collider& c = *s.collider;
        const SceneObject& o = *s.object;  // a collider never leaves its object
        const Transform& t = o.transform;
        // No one has changed parents since the last step: the parent is the one then.
        const SceneObject* p = s.known && s.tree == tree ? s.parent : o.parent();
        s.tree = tree;
        if (p && p != lastParent) {
            lastParent = p;
            lastParentVersion = p->transform.worldVersion();
        }
        const uint64_t parentVersion = p ? lastParentVersion : 0;
        Collider::ShapeInputs inputs;
        const bool tells = c.inputsOf(inputs);
        moved[i] = s.trigger != c.isTrigger;
        s.trigger = c.isTrigger;
        if (tells && s.known && s.parent == p && s.parentVersion == parentVersion &&
            same(s.position, t.localPosition()) && same(s.rotation, t.localRotation()) &&
            same(s.scale, t.localScale()) && same(s.inputs, inputs))
            continue;
        glm::mat4 m = localMatrixOf(t);
        if (p) m = p->transform.worldMatrix() * m;
        shapes_[i] = c.shapeFrom(m);
        bounds_[i] = Collider::boundsOf(shapes_[i]);
        moved[i] = 1;
        s.known = tells;
        s.parent = p;
        s.parentVersion = parentVersion;
        s.position = t.localPosition();
        s.rotation = t.localRotation();
        s.scale = t.localScale();
        s.inputs = inputs;
    }
}

void PhysicsWorld::chooseAxis() {
    // Sweep along the axis of widest spread; switch only on a clear margin, as a switch
    // costs a full sort.
    // Two sums each, for odd and even slots: a single one would make every slot wait for
    // the addition before.
    glm::dvec3 sum[2] = {glm::dvec3(0.0), glm::dvec3(0.0)}, sum2[2] = {glm::dvec3(0.0), glm::dvec3(0.0)};
    size_t live = 0;
    for (size_t i = 0; i < bounds_.size(); ++i) {
        if (!taken_[i]) continue;
        glm::dvec3 c(bounds_[i].center());
        sum[i & 1] += c;
        sum2[i & 1] += c * c;
        ++live;
    }
    if (live < 2) return;
    const double n = static_cast<double>(live);
    const glm::dvec3 all = sum[0] + sum[1];
    const glm::dvec3 var = (sum2[0] + sum2[1]) / n - (all / n) * (all / n);
    int best = var.x >= var.y && var.x >= var.z ? 0 : (var.y >= var.z ? 1 : 2);
    if (best != axis_ && var[best] > 2.0 * var[axis_]) {
        axis_ = best;
        resort_ = true;
    }
}

void PhysicsWorld::sortEntries() {
    auto byLo = [](const Entry& x, const Entry& y) { return x.lo < y.lo; };
    // Entries go stale only when a collider leaves.
    if (left_) {
        std::erase_if(entries_, [&](const Entry& e) { return !valid(e); });
        std::erase_if(added_, [&](const Entry& e) { return !valid(e); });
        left_ = false;
    }
    const int axis = axis_;
    const bool all = resort_;
    auto update = [&](Entry& e) {
        const Bounds& b = bounds_[static_cast<size_t>(e.slot)];
        e.lo = b.min[axis];
        e.hi = b.max[axis];
    };
    // Bounds change only when the shape does, or all along the new axis. (Locals
    // throughout: a member written through `this` would be stored every turn.)
    Entry* const entries = entries_.data();
    const size_t n = entries_.size();
    const uint8_t* const moved = moved_.data();
    float longest = 0.0f;
    size_t fresh = 0;  // entries brought up to date, from the front
    auto bringUpToDate = [&](Entry& e) {
        if (all || moved[static_cast<size_t>(e.slot)]) update(e);
        longest = std::max(longest, e.hi - e.lo);
    };
    for (auto& e : added_) {
        update(e);
        longest = std::max(longest, e.hi - e.lo);
    }

    if (resort_) {
        for (; fresh < n; ++fresh) bringUpToDate(entries[fresh]);
        entries_.insert(entries_.end(), added_.begin(), added_.end());
        std::sort(entries_.begin(), entries_.end(), byLo);
        resort_ = false;
    } else {
        // Last step's order is nearly right: insertion sort, each entry brought up to
        // date as its turn comes, unless much has moved far (a patch put back at the front
        // of the track), then a full sort.
        const size_t budget = 8 * n + 1024;
        size_t moves = 0;
        bool overBudget = false;
        if (n > 0) bringUpToDate(entries[fresh++]);
        for (size_t i = 1; i < n && !overBudget; ++i) {
            bringUpToDate(entries[fresh++]);
            Entry e = entries[i];
            size_t j = i;
            while (j > 0 && entries[j - 1].lo > e.lo) {
                entries[j] = entries[j - 1];
                --j;
                if (++moves > budget) {
                    overBudget = true;
                    break;
                }
            }
            entries[j] = e;
        }
        for (; fresh < n; ++fresh) bringUpToDate(entries[fresh]);
        if (overBudget) std::sort(entries_.begin(), entries_.end(), byLo);
        std::sort(added_.begin(), added_.end(), byLo);
        size_t mid = entries_.size();
        entries_.insert(entries_.end(), added_.begin(), added_.end());
        std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<long>(mid), entries_.end(), byLo);
    }
    added_.clear();
    maxLength_ = longest;
}

void PhysicsWorld::findPairs(std::vector<Pair>& out) {
    // Every pair with a changed side is tested, the one earlier in the sweep first.
    std::vector<Pair>& fresh = fresh_;
    fresh.clear();
    auto test = [&](size_t xi, size_t yi) {
        const Slot& x = slots_[xi];
        const Slot& y = slots_[yi];
        if (!x.trigger && !y.trigger) return;
        if (x.object == y.object) return;
        if (!bounds_[xi].intersects(bounds_[yi])) return;
        if (!shapesOverlap(shapes_[xi], shapes_[yi])) return;
        const int sx = static_cast<int>(xi), sy = static_cast<int>(yi);
        fresh.push_back(x.order < y.order ? Pair{x.collider, y.collider, x.order, y.order, sx, sy}
                                          : Pair{y.collider, x.collider, y.order, x.order, sy, sx});
    };
    // No entry is longer than maxLength_: one that starts further back ends before this
    // one starts. The margin covers the rounding of the lengths.
    const double reach = static_cast<double>(maxLength_) * (1.0 + 1e-5);
    const size_t n = entries_.size();
    for (size_t k = 0; k < n; ++k) {
        const Entry& ek = entries_[k];
        const auto sk = static_cast<size_t>(ek.slot);
        if (!moved_[sk]) continue;
        for (size_t j = k + 1; j < n && entries_[j].lo <= ek.hi; ++j)
            test(sk, static_cast<size_t>(entries_[j].slot));
        // Changed ones further back find this one themselves.
        for (size_t i = k; i-- > 0;) {
            const Entry& ei = entries_[i];
            if (static_cast<double>(ei.lo) < static_cast<double>(ek.lo) - reach) break;
            const auto si = static_cast<size_t>(ei.slot);
            if (moved_[si] || ek.lo > ei.hi) continue;
            test(si, sk);
        }
    }
    std::sort(fresh.begin(), fresh.end());
    // Two volumes that have not changed since the last step overlap as they did then.
    // Last step's list is in order, and a pair has a changed side or none: merged with
    // the pairs just found, the list is in order with every pair once.
    size_t f = 0;
    for (const auto& p : pairs_) {
        if (moved_[static_cast<size_t>(p.sa)] || moved_[static_cast<size_t>(p.sb)]) continue;
        while (f < fresh.size() && fresh[f] < p) out.push_back(fresh[f++]);
        out.push_back(p);
    }
    out.insert(out.end(), fresh.begin() + static_cast<std::ptrdiff_t>(f), fresh.end());
}

void PhysicsWorld::step() {
    drainExits();
    refresh();
    // The spread changes slowly (the track turns a patch at a time) and the axis only
    // sets how much the sweep looks at, never what it finds: it is looked at now and then.
    constexpr uint64_t kAxisEvery = 16;
    if (steps_++ % kAxisEvery == 0) chooseAxis();
    sortEntries();

    // The list of the step before is kept for its room, so a step allocates nothing.
    std::vector<Pair> now = std::move(spare_);
    now.clear();
    findPairs(now);
    // The report lists are taken out while they are delivered, so a report that reaches
    // back into the trigger world finds them free.
    std::vector<Pair> exits = std::move(exits_), enters = std::move(enters_), stays = std::move(stays_);
    exits.clear(), enters.clear(), stays.clear();
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters));
    std::set_intersection(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(stays));
    spare_ = std::move(pairs_);
    pairs_ = std::move(now);

    // Exits first, so a volume that counts what is inside never counts one twice.
    for (const auto& p : exits) deliver(Event::Exit, p);
    for (const auto& p : enters)
        if (live(p)) deliver(Event::Enter, p);
    // Nearly every volume keeps the empty stay: such a pair has no one to tell.
    for (const auto& p : stays)
        if (live(p) && heard(Event::Stay, p)) deliver(Event::Stay, p);
    exits_ = std::move(exits), enters_ = std::move(enters), stays_ = std::move(stays);
}

bool PhysicsWorld::heard(Event e, const Pair& p) const {
    const uint8_t hook = e == Event::Enter  ? Behaviour::kTriggerEnter
                         : e == Event::Stay ? Behaviour::kTriggerStay
                                            : Behaviour::kTriggerExit;
    // Only for a pair that stands: its slots are still its colliders'.
    const uint8_t hooks = slots_[static_cast<size_t>(p.sa)].object->triggerHooks_ |
                          slots_[static_cast<size_t>(p.sb)].object->triggerHooks_;
    return (hooks & hook) != 0;
}

bool PhysicsWorld::live(const Pair& p) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), p);
}

// ---- reports -----------------------------------------------------------------------

void PhysicsWorld::deliver(Event e, const Pair& p) {
    ++dispatching_;
    deliverTo(e, *p.a, *p.b);
    deliverTo(e, *p.b, *p.a);
    --dispatching_;
    if (dispatching_ == 0) drainExits();
}

void PhysicsWorld::drainExits() {
    if (exitsDue_.empty()) return;
    ++dispatching_;
    // Exits may disable more colliders, which queue behind.
    for (size_t i = 0; i < exitsDue_.size(); ++i) {
        Pair p = exitsDue_[i];
        deliverTo(Event::Exit, *p.a, *p.b);
        deliverTo(Event::Exit, *p.b, *p.a);
    }
    exitsDue_.clear();
    --dispatching_;
}

void PhysicsWorld::deliverTo(Event e, Collider& self, Collider& other) {
    SceneObject& o = self.object();
    const auto& list = o.behaviours();
    // Behaviours added by a report wait for their own on-load.
    const uint8_t hook = e == Event::Enter  ? Behaviour::kTriggerEnter
                         : e == Event::Stay ? Behaviour::kTriggerStay
                                            : Behaviour::kTriggerExit;
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i].get();
        // A kind that keeps the empty moment has nothing to hear.
        if (!(b->frameHooks_ & hook)) continue;
        if (!b->enabled()) continue;
        // The leaving side hears its exits even while it is switching off.
        if (e != Event::Exit && !o.activeInHierarchy()) continue;
        switch (e) {
            case Event::Enter:
                world_.guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
                break;
            case Event::Stay:
                world_.guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
                break;
            case Event::Exit:
                world_.guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
                break;
        }
    }
}

// ---- queries -----------------------------------------------------------------------

template <class F>
void PhysicsWorld::forCandidates(const Bounds& q, F&& f) const {
    auto lo = std::lower_bound(entries_.begin(), entries_.end(), q.min[axis_] - maxLength_,
                               [](const Entry& e, float v) { return e.lo < v; });
    for (auto it = lo; it != entries_.end() && it->lo <= q.max[axis_]; ++it)
        if (valid(*it) && bounds_[static_cast<size_t>(it->slot)].intersects(q))
            f(*slots_[static_cast<size_t>(it->slot)].collider);
    for (const auto& e : added_)
        if (valid(e) && bounds_[static_cast<size_t>(e.slot)].intersects(q))
            f(*slots_[static_cast<size_t>(e.slot)].collider);
}

bool PhysicsWorld::overlaps(const Collider& a, const Collider& b) const {
    return shapesOverlap(a.worldShape(), b.worldShape());
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    if (a.physics_ != this || b.physics_ != this) return false;
    return live(makePair(const_cast<Collider*>(&a), const_cast<Collider*>(&b)));
}

std::vector<Collider*> PhysicsWorld::overlapping(const Shape& s, bool includeTriggers) const {
    std::vector<Collider*> out;
    forCandidates(Collider::boundsOf(s), [&](Collider& c) {
        if (!includeTriggers && c.isTrigger) return;
        if (shapesOverlap(s, c.worldShape())) out.push_back(&c);
    });
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapping(const Collider& c) const {
    auto out = overlapping(c.worldShape(), true);
    std::erase(out, &c);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                bool includeTriggers) const {
    if (glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    glm::vec3 dir = glm::normalize(direction);
    std::optional<RaycastHit> best;
    uint64_t bestOrder = std::numeric_limits<uint64_t>::max();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Collider* c = slots_[i].collider;
        if (!c || (!includeTriggers && c->isTrigger)) continue;
        float reach = best ? best->distance : maxDistance;
        float t;
        glm::vec3 n;
        if (!rayShape(origin, dir, reach, shapes_[i], t, n)) continue;
        // Ties go to the older collider, so the answer does not hang on slot reuse.
        if (best && t == best->distance && c->creationOrder() > bestOrder) continue;
        best = RaycastHit{c, origin + dir * t, n, t};
        bestOrder = c->creationOrder();
    }
    return best;
}

}  // namespace rp
