/*
 * Builds coins and diamonds and groups them into waves. Each pickup is a tagged root holding the
 * sphere, with its mesh on child nodes, so spinning or bobbing moves the mesh and leaves the
 * sphere still. The wave builder calls the two single builders and hands back a wave that is
 * switched off.
 */
#include "content/prefabs/Collectables.h"

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "decoration/RotateObjects.h"
#include "platform/core/World.h"
#include "track/GenerateColleectable.h"

namespace content {

using rp::MeshRenderer;

rp::SceneObject& buildCoin(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                           const EnvironmentTheme& look, const CoinTunables& t) {
    auto& coin = kit::node(w, name, &parent, at + glm::vec3(0, t.height, 0));
    coin.tag = "Coin";
    // Stood on its edge, facing the runner.
    coin.transform.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    kit::sphere(coin, t.radius, glm::vec3(0.0f), true);
    auto& disc = kit::node(w, "Disc", &coin);
    kit::mesh(disc, MeshRenderer::Shape::Cylinder, t.size, glm::vec3(0.0f), look.coinColor).emissive = true;
    // The coin stands on its edge, so the world's vertical is its own -z.
    auto& spin = disc.add<game::RotateObjects>();
    // The quarter turn about x sends local +z to world (0, -1, 0), so local -z points up.
    spin.dr = game::RotateObjects::MyEnum::backward;
    spin.RotationSpeed = t.spinSpeed;
    return coin;
}

rp::SceneObject& buildDiamond(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                              const EnvironmentTheme& look, const DiamondTunables& t) {
    auto& pick = kit::node(w, name, &parent, at + glm::vec3(0, t.height, 0));
    pick.tag = "Diamond";
    kit::sphere(pick, t.radius, glm::vec3(0.0f), true);
    // The bob sets its node's height between 0 and bobHeight, so the gem under it hangs
    // half of that lower: it floats about the volume's centre.
    auto& bob = kit::node(w, "Bob", &pick);
    kit::bob(bob, t.bobHeight, t.bobSeconds);
    // With a bobHeight of 0.4 the gem hangs at -0.2 and travels between -0.2 and +0.2 around the
    // root.
    auto& gem = kit::node(w, "Gem", &bob, {0, -t.bobHeight / 2, 0}, 45.0f);
    // Multiplying on the right keeps the node's rotation and tilts the gem about its own x axis.
    gem.transform.setLocalRotation(gem.transform.localRotation() *
                                   glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)));
    kit::mesh(gem, MeshRenderer::Shape::Box, t.size, glm::vec3(0.0f), look.diamondColor).emissive = true;
    return pick;
}

rp::SceneObject& buildCoinWave(rp::World& w, rp::SceneObject& parent, const std::string& name,
                               const std::vector<glm::vec3>& points, const EnvironmentTheme& look,
                               bool diamond, std::vector<rp::SceneObject*>& coins) {
    auto& wave = kit::node(w, name, &parent);
    auto& group = wave.add<game::CoinWave>();
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string n = name + " " + std::to_string(i);
        // Integer division picks the middle: index 2 of five points, and also index 2 of four. No
        // points gives an empty wave.
        rp::SceneObject& pick = diamond && i == points.size() / 2 ? buildDiamond(w, wave, n, points[i], look)
                                                                  : buildCoin(w, wave, n, points[i], look);
        group.coins.push_back(&pick);
        // Appended without clearing, so one list can gather the pickups of several waves. A
        // diamond goes into both lists too.
        coins.push_back(&pick);
    }
    wave.setActive(false);
    return wave;
}

}  // namespace content
