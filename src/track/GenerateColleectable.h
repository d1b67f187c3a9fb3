#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

// The pick-ups of one stretch: each time the husband heads down it the stretch may show
// one more prop; put away with its patch, it hides them all. Its environment also picks
// the ending video.
class GenerateColleectable : public rp::Behaviour {
public:
    enum class Envr { Street = 0, Railway = 1, Park = 2, Desert = 3, Airport = 4 };

    Envr envr = Envr::Street;
    std::vector<rp::Ref<rp::SceneObject>> props;
    std::vector<rp::Ref<rp::SceneObject>> coins;
    std::vector<rp::Ref<rp::SceneObject>> diamond;

private:
    std::vector<int> numList;

public:
    int coinIntensity = 0;
    int propPer = 0;  // chance in tenths of one more prop per pass

private:
    int r = 0;
    int p = 0;

public:
    void SetPatch();
    // Scatters coinIntensity distinct coins of the stretch from the pool SetPatch
    // refills. No stretch runs it: coins come with the hurdles' coin waves. It never
    // draws more coins than the pool holds.
    void GenerateCoins();
    void OnDeactivate() override;

    const std::vector<int>& coinPool() const { return numList; }

private:
    void GenerateProps();
};

// A group of coins shown and hidden as a whole by its hurdle.
class CoinWave : public rp::Behaviour {
public:
    std::vector<rp::Ref<rp::SceneObject>> coins;
};

}  // namespace game
