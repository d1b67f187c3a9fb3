#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace rp {
class Behaviour;
}

namespace game {

// What a live thrown prop does when the husband is hit: no arguments, no result.
using HitProp = std::function<void()>;

// The husband's class-wide hit event. Each subscriber is a behaviour (a thrown prop),
// holding at most one callback. A run walks the callbacks subscribed when it starts,
// each behind the dispatcher's guard: a callback that removes others (or itself) from
// the event, adds new ones or fails part way neither breaks the walk nor skips the
// rest. A callback removed during the run is not called; one added during it waits for
// the next run. A subscriber destroyed without unsubscribing is dropped, never called.
class HitPropEvent {
public:
    // Subscribing again replaces the behaviour's callback.
    void add(rp::Behaviour& owner, HitProp callback);
    void remove(const rp::Behaviour& owner);
    bool contains(const rp::Behaviour& owner) const;
    // Live subscriptions.
    size_t size() const;
    bool empty() const { return size() == 0; }
    void invoke();
    void clear();

private:
    struct Entry {
        const rp::Behaviour* owner;
        std::weak_ptr<char> token;
        HitProp callback;
        bool removed = false;
        bool live() const { return !removed && !token.expired(); }
    };
    void compact();

    std::vector<Entry> entries_;
    int running_ = 0;
};

}  // namespace game
