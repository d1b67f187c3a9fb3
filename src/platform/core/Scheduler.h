/*
 * Keeps one world's delayed calls and suspended sequences in two lists. World::step calls run()
 * once a frame, after the systems' onAfterUpdate hooks and before the late steps.
 * World::destroyNow takes a doomed behaviour's entries out of both lists before freeing it, while
 * switching an object off stops its sequences but does not cancel its delayed calls.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rp {

class World;

// Delayed calls and timed sequences. Both are resumed in one pass of the frame, after
// the each-frame steps; scaled waits stand still while the time scale is 0.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    void invoke(Behaviour& owner, const std::string& method, double delay);
    void cancelInvoke(const Behaviour& owner, const std::string* method);
    bool isInvoking(const Behaviour& owner, const std::string& method) const;

    void start(Behaviour& owner, const std::string& name, Sequence seq);
    void stop(const Behaviour& owner, const std::string* name);
    bool isRunning(const Behaviour& owner, const std::string& name) const;

    void run();
    void clear();
    size_t pendingCalls() const { return calls_.size(); }
    size_t runningSequences() const { return sequences_.size(); }

private:
    struct Call {
        Ref<Behaviour> owner;
        const Behaviour* key;
        std::string method;
        double due;
        uint64_t frame;
        bool dead = false;
    };
    struct Running {
        Ref<Behaviour> owner;
        const Behaviour* key;
        std::string name;
        // A bare coroutine handle does not own its frame: erasing a Running entry frees nothing by
        // itself, so the frame needs exactly one destroy().
        Sequence::Handle handle;
        Sequence::Wait wait = Sequence::Wait::Frame;
        double due = 0.0;
        uint64_t frame = 0;
        bool dead = false;
    };

    void resume(Running& r);
    bool due(Sequence::Wait wait, double at, uint64_t frame) const;
    void sweep();

    World& world_;
    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    int depth_ = 0;
    bool sweeping_ = false;
};

}  // namespace rp
