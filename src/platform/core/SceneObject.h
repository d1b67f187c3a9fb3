#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rp {

class World;

namespace detail {
// True when T keeps the base's empty moment, so the world need not call it; an overload
// set or a hidden name counts as an override, so such a kind is always called. (A kind
// must not bring Behaviour's own moment back over a base's override with a
// using-declaration: it would read as keeping the empty one.)
template <class T>
concept KeepsUpdate = std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
template <class T>
concept KeepsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
template <class T>
concept KeepsFirstFrame = std::is_same_v<decltype(&T::OnFirstFrame), void (Behaviour::*)()>;
template <class T>
concept KeepsTriggerEnter = std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>;
template <class T>
concept KeepsTriggerStay = std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)>;
template <class T>
concept KeepsTriggerExit = std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>;
}  // namespace detail

// A node of the scene graph: name, tag, active flag, parent and ordered children, a
// transform and its behaviours. Owned by its world.
class SceneObject : public Lifetime {
public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    World& world() const { return *world_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    SceneObject* parent() const { return parent_; }
    // Changes whenever any object anywhere is put under another parent: while it stands
    // still, a parent once read is still the parent.
    static uint64_t treeVersion() { return treeVersion_.load(std::memory_order_relaxed); }
    SceneObject& root();
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    SceneObject* findChild(const std::string& childName) const;
    void setParent(SceneObject* parent, bool keepWorldPose = false);

    bool pendingDestroy() const { return pendingDestroy_; }
    bool keptAcrossLoads() const { return keep_; }
    bool compareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T& add(Args&&... args);

    template <class T>
    T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // Depth first, this object included; inactive objects are skipped unless asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (auto* c : children_)
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        for (auto* c : children_) c->getAllInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

private:
    friend class World;
    friend class PhysicsWorld;
    void attach(std::unique_ptr<Behaviour> b);
    void refreshActive(bool parentActive);

    static std::atomic<uint64_t> treeVersion_;

    World* world_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    uint8_t frameHooks_ = 0;    // the frame moments any of its behaviours overrides
    uint8_t triggerHooks_ = 0;  // the trigger moments any of them hears
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool keep_ = false;
};

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    static_cast<Behaviour&>(ref).typeNumber_ = detail::typeNumber<T>();
    static_cast<Behaviour&>(ref).frameHooks_ =
        static_cast<uint8_t>((detail::KeepsFirstFrame<T> ? 0 : Behaviour::kFirstFrame) |
                             (detail::KeepsUpdate<T> ? 0 : Behaviour::kUpdate) |
                             (detail::KeepsLateUpdate<T> ? 0 : Behaviour::kLateUpdate) |
                             (detail::KeepsTriggerEnter<T> ? 0 : Behaviour::kTriggerEnter) |
                             (detail::KeepsTriggerStay<T> ? 0 : Behaviour::kTriggerStay) |
                             (detail::KeepsTriggerExit<T> ? 0 : Behaviour::kTriggerExit));
    if constexpr (std::is_copy_constructible_v<T>)
        owned->cloner_ = [](const Behaviour& b) -> std::unique_ptr<Behaviour> {
            return std::make_unique<T>(static_cast<const T&>(b));
        };
    attach(std::move(owned));
    return ref;
}

}  // namespace rp
