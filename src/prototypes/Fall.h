#pragma once
#include <string>

#include "platform/anim/Animator.h"

namespace game {

// An animator state hook for a fall state; entering the state asks nothing of it.
class Fall : public rp::StateHook {
public:
    void OnStateEnter(rp::Animator&, const std::string&) override {}
};

}  // namespace game
