#include "content/prefabs/Collectables.h"

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "platform/core/World.h"
#include "track/GenerateColleectable.h"

namespace content {

using rp::MeshRenderer;

rp::SceneObject& buildCoin(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                           const EnvironmentTheme& look, const CoinTunables& t) {
    auto& coin = kit::node(w, name, &parent, at + glm::vec3(0, t.height, 0));
    coin.tag = "Coin";
    // Stood on its edge, facing the runner.
    coin.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    kit::sphere(coin, t.radius, glm::vec3(0.0f), true);
    kit::mesh(coin, MeshRenderer::Shape::Cylinder, t.size, glm::vec3(0.0f), look.coinColor).emissive = true;
    return coin;
}

rp::SceneObject& buildDiamond(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                              const EnvironmentTheme& look, const DiamondTunables& t) {
    auto& gem = kit::node(w, name, &parent, at + glm::vec3(0, t.height, 0), 45.0f);
    gem.tag = "Diamond";
    gem.transform.localRotation =
        gem.transform.localRotation * glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    kit::sphere(gem, t.radius, glm::vec3(0.0f), true);
    kit::mesh(gem, MeshRenderer::Shape::Box, t.size, glm::vec3(0.0f), look.diamondColor).emissive = true;
    return gem;
}

rp::SceneObject& buildCoinWave(rp::World& w, rp::SceneObject& parent, const std::string& name,
                               const std::vector<glm::vec3>& points, const EnvironmentTheme& look,
                               bool diamond, std::vector<rp::SceneObject*>& coins) {
    auto& wave = kit::node(w, name, &parent);
    auto& group = wave.add<game::CoinWave>();
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string n = name + " " + std::to_string(i);
        rp::SceneObject& pick = diamond && i == points.size() / 2 ? buildDiamond(w, wave, n, points[i], look)
                                                                  : buildCoin(w, wave, n, points[i], look);
        group.coins.push_back(&pick);
        coins.push_back(&pick);
    }
    wave.setActive(false);
    return wave;
}

}  // namespace content
