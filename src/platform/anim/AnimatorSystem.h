#pragma once
#include <vector>

#include "platform/core/System.h"

namespace rp {

class Animator;
class World;

// Steps every active, enabled animator after the each-frame steps, by the scaled delta,
// in the order they became active.
class AnimatorSystem : public System {
public:
    SystemOrder order() const override { return SystemOrder::Animation; }
    explicit AnimatorSystem(World&) {}
    ~AnimatorSystem() override;

    void onAfterUpdate(World&) override;
    void add(Animator& a);
    void remove(Animator& a);

private:
    std::vector<Animator*> animators_;
};

}  // namespace rp
