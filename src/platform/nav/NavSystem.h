#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/System.h"

namespace rp {

class NavAgent;
class World;

// Moves every active, enabled agent after the each-frame steps, by the scaled delta.
class NavSystem : public System {
public:
    SystemOrder order() const override { return SystemOrder::Navigation; }
    explicit NavSystem(World&) {}
    ~NavSystem() override;

    void onAfterUpdate(World&) override;
    void add(NavAgent& a);
    void remove(NavAgent& a);
    size_t agentCount() const { return agents_.size(); }

private:
    std::vector<NavAgent*> agents_;
};

}  // namespace rp
