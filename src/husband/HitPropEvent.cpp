/*
 * Runs subscribed callbacks in order of subscription, even while they change the list. Removal
 * marks entries, and compact() erases marked and expired ones only when no run is under way.
 */
#include "husband/HitPropEvent.h"

#include <algorithm>

#include "platform/core/World.h"

namespace game {

void HitPropEvent::add(rp::Behaviour& owner, HitProp callback) {
    // Resubscribing marks the old entry and appends a new one, which moves the owner to the end.
    remove(owner);
    entries_.push_back({&owner, owner.lifetimeToken(), std::move(callback)});
}

void HitPropEvent::remove(const rp::Behaviour& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.removed = true;
    if (running_ == 0) compact();
}

bool HitPropEvent::contains(const rp::Behaviour& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == &owner && e.live(); });
}

size_t HitPropEvent::size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live(); }));
}

void HitPropEvent::invoke() {
    // Entries are only marked while a run is under way, so indices stay put; a callback
    // may append (and so move the vector), hence the copies taken before each call.
    struct Running {
        int& depth;
        HitPropEvent& event;
        ~Running() {
            // A callback may invoke again: the inner run brings the depth from 2 to 1 and erases
            // nothing, as the outer one still walks by index.
            if (--depth == 0) event.compact();
        }
    } running{++running_, *this};
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Must come before the owner is used: an expired token means the behaviour is gone.
        if (!entries_[i].live()) continue;
        auto* owner = const_cast<rp::Behaviour*>(entries_[i].owner);
        HitProp callback = entries_[i].callback;
        owner->world().guard(*owner, "E_hitProp", callback);
    }
}

void HitPropEvent::clear() {
    for (auto& e : entries_) e.removed = true;
    if (running_ == 0) compact();
}

void HitPropEvent::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live(); }),
                   entries_.end());
}

}  // namespace game
