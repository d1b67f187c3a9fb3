#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// One building slot of a track patch: shows one of its variants (buildings, or trains
// on a railway patch).
class Building : public rp::Behaviour {
public:
    std::vector<rp::Ref<rp::SceneObject>> buildings;
    // A slot at a turn reshapes itself on every activation.
    bool atTurn = false;

    void OnActivate() override;

    // One random variant shows, the others hide.
    void Reshape();
    // On a chance of 2 in 10 a random train shows instead of the current one.
    void ReshapeTrains();

private:
    void Show(int variant);

    int r = 0;
    int t = 0;
};

}  // namespace game
