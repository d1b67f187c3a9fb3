#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace content {

struct EnvironmentTheme;

struct CoinTunables {
    float radius = 0.55f;  // of the pick-up volume
    glm::vec3 size{0.75f, 0.12f, 0.75f};
    float height = 1.0f;       // above the ground
    float spinSpeed = 120.0f;  // degrees per second about the vertical
};

struct DiamondTunables {
    float radius = 0.6f;
    glm::vec3 size{0.55f, 0.55f, 0.55f};
    float height = 1.1f;
    float bobHeight = 0.25f;  // the gem floats this far up and down about its height
    float bobSeconds = 0.8f;  // one way
};

// A coin ("Coin"): a glowing disc standing across the way, spinning about the vertical.
// The pick-up volume stays on the coin; the disc that spins is a child of its own.
rp::SceneObject& buildCoin(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                           const EnvironmentTheme& look, const CoinTunables& t = {});
// A diamond ("Diamond"), bobbing on an ease-in-out curve; its volume stands still.
rp::SceneObject& buildDiamond(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                              const EnvironmentTheme& look, const DiamondTunables& t = {});

// A wave of coins (a CoinWave) along `points` (ground positions in the parent's frame,
// height added), switched off until its hurdle shows it; with `diamond` the middle one
// is a diamond. Its pick-ups are appended to `coins`.
rp::SceneObject& buildCoinWave(rp::World& w, rp::SceneObject& parent, const std::string& name,
                               const std::vector<glm::vec3>& points, const EnvironmentTheme& look,
                               bool diamond, std::vector<rp::SceneObject*>& coins);

}  // namespace content
