#include "platform/ui/EventList.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

namespace rp {

namespace {

// Calls the live bindings; returns the cause naming the missing ones, empty if none.
std::string callAll(const std::vector<Binding>& bindings) {
    std::string missing;
    // A call may change the list (a button rebinding itself): walk a copy.
    const std::vector<Binding> snapshot = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const Binding& b : snapshot) {
        if (Behaviour* target = b.target.get()) {
            target->CallMethod(b.method);
        } else {
            missing += missing.empty() ? "missing target for " : ", ";
            missing += b.method;
        }
    }
    return missing;
}

}  // namespace

void invokeBindings(const std::vector<Binding>& bindings, Log& log, const std::string& owner) {
    std::string missing = callAll(bindings);
    if (!missing.empty()) log.write(std::string(Log::errorPrefix) + owner + ": " + missing);
}

void EventList::Invoke() const {
    std::string missing = callAll(bindings);
    if (!missing.empty()) throw MissingReference(missing);
}

void EventList::Invoke(Log& log, const std::string& owner) const {
    invokeBindings(bindings, log, owner);
}

}  // namespace rp
