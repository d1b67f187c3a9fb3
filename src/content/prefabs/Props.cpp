/*
 * Describes the props and builds their models, their pick-ups and the spots that offer them.
 * Lookup tables turn a prop index into a label, a tag and a feel, and propsOnTrack works out which
 * props a player's record puts into play. buildPropSpot makes a pick-up of each prop through
 * buildPropPickup, which has buildPropModel shape it from simple parts. The pick-ups and the
 * sparkle start inactive, and the PropEnabler keeps pointers to them.
 */
#include "content/prefabs/Props.h"

#include <bit>

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "data/GameData.h"
#include "data/PropBehave.h"
#include "decoration/RotateScript.h"
#include "husband/PropEnabler.h"
#include "level/GameController.h"
#include "platform/core/World.h"
#include "platform/media/ParticleEffect.h"

namespace content {

using rp::MeshRenderer;
using Shape = rp::MeshRenderer::Shape;

// The names follow the prop numbering, so a new prop needs an entry at the same place here, in
// thrownPropTag() and in propFeel(). An index out of range gets the broom's.
const char* propLabel(int prop) {
    static const char* const kNames[] = {"Broom",       "Wiper",  "Spoon", "Frying Pan",
                                         "Rolling Pin", "Bottle", "Shoe"};
    return prop >= 0 && prop < game::Prop::kPropCount ? kNames[prop] : kNames[0];
}

// Some tags are spelt unlike the labels, such as "Pan" for "Frying Pan" and "Heel" for "Shoe", so
// neither text can stand in for the other.
const char* thrownPropTag(int prop) {
    static const char* const kTags[] = {"Broom", "Wipper", "Spoon", "Pan", "Ballan", "Bottle", "Heel"};
    return prop >= 0 && prop < game::Prop::kPropCount ? kTags[prop] : kTags[0];
}

const PropFeel& propFeel(int prop) {
    // Dearer props fly slower and higher and stun him longer; the cheap ones are quick.
    static const PropFeel kFeel[] = {
        {0.40f, 900.0f, 1080.0f, 0.3f, 0.35f, "fast, light"},           // broom
        {0.45f, 800.0f, 1000.0f, 0.4f, 0.45f, "quick, light"},          // wiper
        {0.50f, 720.0f, 900.0f, 0.5f, 0.55f, "quick, stings"},          // spoon
        {0.55f, 540.0f, 720.0f, 0.7f, 0.75f, "heavy, rings his head"},  // frying pan
        {0.60f, 600.0f, 800.0f, 0.8f, 0.90f, "steady, stuns"},          // rolling pin
        {0.68f, 450.0f, 650.0f, 1.0f, 1.10f, "slow, high, stuns"},      // bottle
        {0.75f, 360.0f, 540.0f, 1.2f, 1.40f, "slow, stuns long"},       // shoe
    };
    // An index out of range gets the broom's row. The reference is to a static table and stays
    // valid.
    return kFeel[prop >= 0 && prop < game::Prop::kPropCount ? prop : 0];
}

// The result is in rising order, without repeats and never empty. With props 0 and 2 unlocked and
// 4 on free try it is 0, 2, 4.
std::vector<int> propsOnTrack(const game::GameData& record) {
    std::vector<int> props;
    // Stops at the shorter of the prop count and the record, so a record with fewer entries is not
    // read past its end; a free-try index beyond that end adds nothing.
    for (int i = 0; i < game::Prop::kPropCount && i < int(record.unlockProps.size()); ++i)
        if (record.unlockProps[size_t(i)].unlock || i == record.freeTryPropIndex) props.push_back(i);
    // A record that owns nothing still has the broom to find, as a prop spot offers it.
    if (props.empty()) props.push_back(game::Prop::BROOM);
    return props;
}

// `color` goes to the parts that carry the look's colour, while wood, metal and dark parts keep
// their own. An unknown prop becomes a shoe here, not a broom as in the tables above.
void buildPropModel(rp::World& w, rp::SceneObject& parent, int prop, glm::vec4 color, float s) {
    const glm::vec4 wood{0.62f, 0.43f, 0.25f, 1.0f};
    const glm::vec4 metal{0.75f, 0.77f, 0.8f, 1.0f};
    auto p = [&](const char* n, Shape shape, glm::vec3 size, glm::vec3 at, glm::vec4 c) {
        // Scales positions along with sizes, so the parts stay joined: at s = 2 the broom's stick
        // is 2.6 long and centred at 1.7.
        kit::part(w, parent, n, shape, size * s, at * s, c);
    };
    switch (prop) {
        case game::Prop::BROOM:
            p("Stick", Shape::Cylinder, {0.07f, 1.3f, 0.07f}, {0, 0.85f, 0}, wood);
            p("Bristles", Shape::Box, {0.45f, 0.3f, 0.12f}, {0, 0.15f, 0}, color);
            break;
        case game::Prop::VIPER:
            p("Stick", Shape::Cylinder, {0.06f, 1.2f, 0.06f}, {0, 0.7f, 0}, metal);
            p("Blade", Shape::Box, {0.6f, 0.12f, 0.1f}, {0, 0.1f, 0}, color);
            break;
        case game::Prop::SPOON:
            p("Handle", Shape::Cylinder, {0.06f, 0.7f, 0.06f}, {0, 0.55f, 0}, wood);
            p("Bowl", Shape::Sphere, {0.3f, 0.12f, 0.4f}, {0, 0.12f, 0}, color);
            break;
        case game::Prop::FRYPAN:
            p("Pan", Shape::Cylinder, {0.55f, 0.08f, 0.55f}, {0, 0.3f, 0}, {0.2f, 0.2f, 0.22f, 1});
            p("Handle", Shape::Box, {0.07f, 0.06f, 0.45f}, {0, 0.3f, -0.48f}, color);
            break;
        case game::Prop::LOAFROLLER:
            p("Pin", Shape::Box, {0.7f, 0.14f, 0.14f}, {0, 0.3f, 0}, wood);
            // The pin ends at 0.35 either side; a grip 0.2 long centred at 0.45 begins just there.
            for (float x : {-0.45f, 0.45f}) p("Grip", Shape::Box, {0.2f, 0.08f, 0.08f}, {x, 0.3f, 0}, color);
            break;
        case game::Prop::BOTTLE:
            p("Bottle", Shape::Cylinder, {0.22f, 0.5f, 0.22f}, {0, 0.25f, 0}, color);
            p("Neck", Shape::Cylinder, {0.09f, 0.2f, 0.09f}, {0, 0.6f, 0}, color);
            break;
        case game::Prop::SHOE:
        default:
            p("Shoe", Shape::Box, {0.22f, 0.18f, 0.55f}, {0, 0.12f, 0}, color);
            p("Heel", Shape::Box, {0.12f, 0.28f, 0.1f}, {0, 0.14f, -0.22f}, {0.15f, 0.1f, 0.1f, 1});
            break;
    }
}

// Nests three objects: the pick-up with the trigger, a model node that holds the height, and a bob
// node that moves. The trigger therefore stays still while the model bobs and turns.
rp::SceneObject& buildPropPickup(rp::World& w, rp::SceneObject& parent, const std::string& name, int prop,
                                 glm::vec3 at, glm::vec4 color, const PropPickupTunables& t) {
    auto& pick = kit::node(w, name, &parent, at);
    pick.tag = "Prop";
    kit::sphere(pick, t.radius, {0, t.height + 0.4f, 0}, true);
    pick.add<game::PropBehave>().prop.propName = static_cast<game::Prop::PropName>(prop);
    // The height needs a node of its own because the bob overwrites the local height of the object
    // it is on.
    auto& model = kit::node(w, "Model", &pick, {0, t.height, 0});
    auto& bob = kit::node(w, "Bob", &model);
    kit::bob(bob, t.bobHeight, t.bobSeconds);
    // A maximum of zero or less leaves the turning out altogether.
    if (t.maxTurn > 0.0f) {
        auto& turn = bob.add<game::RotateScript>();
        turn.min_Speed = t.minTurn;
        turn.max_Speed = t.maxTurn;
        turn.axis = game::RotateScript::Axis::Y_Axis;
        // Each pick-up draws speeds of its own, seeded by where it was built and its prop.
        const glm::vec3 p = pick.transform.position();
        // The raw bits of x and z are multiplied by different numbers, so swapping the two changes
        // the seed. The pick-ups of one spot share a position, and only the prop term sets them
        // apart.
        turn.seed = std::bit_cast<uint32_t>(p.x) * 2654435761u ^ std::bit_cast<uint32_t>(p.z) * 40503u ^
                    static_cast<uint32_t>(prop + 1);
    }
    buildPropModel(w, bob, prop, color, t.scale);
    pick.setActive(false);
    return pick;
}

// `controller` may be null, as it is for the spots in level patches; the returned enabler lets the
// caller set it later.
game::PropEnabler& buildPropSpot(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                                 const EnvironmentTheme& look, game::GameController* controller,
                                 const PropSpotTunables& t) {
    auto& spot = kit::node(w, name, &parent, at);
    auto& enabler = spot.add<game::PropEnabler>();
    enabler.gameController = controller;
    // Added in prop order, so props[i] is the pick-up for prop i. They all sit at the spot's
    // origin.
    for (int i = 0; i < game::Prop::kPropCount; ++i)
        enabler.props.push_back(&buildPropPickup(w, spot, propLabel(i), i, {}, look.propColor, t.pickup));
    auto& sparkle = kit::node(w, "Sparkle", &spot, {0, 1.0f, 0});
    auto& burst = sparkle.add<rp::ParticleEffect>();
    burst.playOnAwake = true;
    burst.count = t.sparkles;
    burst.duration = t.sparkleSeconds;
    burst.color = look.coinColor;
    burst.speed = 2.0f;
    burst.gravity = 1.0f;
    sparkle.setActive(false);
    enabler.particleEffect = &sparkle;
    return enabler;
}

}  // namespace content
