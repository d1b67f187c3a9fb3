#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// A group of trains on a railway patch: each shows on its own chance of one half.
class RandomTrain : public rp::Behaviour {
public:
    std::vector<rp::Ref<rp::SceneObject>> trains;

    void OnActivate() override;

private:
    int r = 0;
};

}  // namespace game
