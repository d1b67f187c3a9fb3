#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace rp {

class Behaviour;
class Log;

// One operation bound in a scene: an exposed method of a behaviour, called by name.
struct Binding {
    Ref<Behaviour> target;
    std::string method;
};

// Calls every binding through Behaviour::CallMethod. A binding whose target is gone is
// a failure but the others still run.
void invokeBindings(const std::vector<Binding>& bindings, Log& log, const std::string& owner);

// A list of bound operations usable as a field of any behaviour or asset.
struct EventList {
    std::vector<Binding> bindings;

    void add(Ref<Behaviour> target, std::string method) {
        bindings.push_back({std::move(target), std::move(method)});
    }
    void clear() { bindings.clear(); }
    bool empty() const { return bindings.empty(); }
    size_t size() const { return bindings.size(); }

    // Runs every binding whose target is alive, then, if any target was gone, throws
    // one MissingReference naming them, which the dispatcher logs as a failure line.
    void Invoke() const;
    // Same, but writes the failure line to `log` (as "error: <owner>: ...") and returns.
    void Invoke(Log& log, const std::string& owner = "EventList") const;
};

}  // namespace rp
