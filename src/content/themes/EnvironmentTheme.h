#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace content {

// The look of one of the five environments of the track: everything the content builders
// colour a stretch with. Colours are RGBA in [0, 1], as the renderer takes them.
struct EnvironmentTheme {
    std::string_view name;  // shown to the player
    glm::vec4 groundColor;
    glm::vec4 laneLineColor;
    // Buildings, trains, trees, dunes, hangars ...: builders pick by index, wrapping.
    std::array<glm::vec4, 5> sceneryColors;
    glm::vec4 skyColor;  // the camera's clear colour
    glm::vec4 fogColor;
    float fogStart;            // metres from the camera where fog begins
    float fogEnd;              // metres where it hides everything
    glm::vec3 lightDirection;  // unit vector from the light towards the scene
    glm::vec3 lightColor;
    glm::vec3 ambientColor;
    glm::vec4 hurdleColor;
    glm::vec4 hurdleStripeColor;  // the warning band on a hurdle
    glm::vec4 propColor;          // prop pick-ups
    glm::vec4 coinColor;
    glm::vec4 diamondColor;

    const glm::vec4& scenery(int i) const;
};

constexpr int kEnvironmentCount = 5;  // street, railway, park, desert, airport

// The theme of an environment by its index; any other index gets the street's.
const EnvironmentTheme& theme(int envIndex);

// Relative luminance (Rec. 709 weights) of a colour, for contrast checks.
float luminance(const glm::vec4& color);

}  // namespace content
