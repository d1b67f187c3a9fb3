#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace game {
struct GameData;
class GameController;
class PropEnabler;
}  // namespace game

namespace content {

struct EnvironmentTheme;

// Shown names of the seven props, by prop number.
const char* propLabel(int prop);
// The tag a thrown prop of that number carries, as the husband's head knows them.
const char* thrownPropTag(int prop);

// How a prop throws and what it does to him, from the cheap broom (fast, light) to the
// dear shoe (slow, stuns long). Every value stays where the prop still strikes a running
// husband: the flight ends on his head whatever its time, and the arc is back to nothing
// by then.
struct PropFeel {
    float flightSeconds;  // ThrowingProp.speed
    float minSpin;        // degrees per second
    float maxSpin;
    float arcHeight;    // metres the flight bows up, halfway
    float hitReaction;  // seconds he reels
    const char* line;   // what the store says it does
};
const PropFeel& propFeel(int prop);

// The props a level lays on its stretches for this record: every prop the player has
// unlocked (for good, or lent for the coming level) and the free-try prop, by number.
std::vector<int> propsOnTrack(const game::GameData& record);

// The model of a prop (broom, wiper, spoon, frying pan, rolling pin, bottle, shoe) as
// parts under `parent`, standing on the parent's origin, `scale` times life size.
void buildPropModel(rp::World& w, rp::SceneObject& parent, int prop, glm::vec4 color, float scale = 1.0f);

struct PropPickupTunables {
    float radius = 0.7f;
    float height = 0.6f;  // the model floats this much above the ground
    float scale = 1.0f;
    float bobHeight = 0.3f;  // and bobs this much higher and back
    float bobSeconds = 0.9f;
    // Degrees per second of a turn drawn afresh each time it shows; 0 and 0: no turn.
    float minTurn = 0.0f;
    float maxTurn = 0.0f;
};

// A prop pick-up ("Prop", with its PropBehave), switched off. Its model bobs (and turns,
// when given a range) on a node of its own; the pick-up volume stands still.
rp::SceneObject& buildPropPickup(rp::World& w, rp::SceneObject& parent, const std::string& name, int prop,
                                 glm::vec3 at, glm::vec4 color, const PropPickupTunables& t = {});

struct PropSpotTunables {
    // The props offered at a spot turn, each at its own speed.
    PropPickupTunables pickup{.minTurn = 45.0f, .maxTurn = 135.0f};
    int sparkles = 30;
    float sparkleSeconds = 1.2f;
};

// A prop spot: one pick-up per prop number and a sparkle, offered by its PropEnabler.
game::PropEnabler& buildPropSpot(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                                 const EnvironmentTheme& look, game::GameController* controller,
                                 const PropSpotTunables& t = {});

}  // namespace content
