#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"

namespace rp {

// One simulated particle, in world space; colour alpha fades out over its life.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    glm::vec4 color{1.0f};
};

// A burst of particles from the object's position, simulated on scaled time for the
// renderer to draw. Directions come from the effect's own generator (seeded by `seed`
// and the play count), so a play never takes draws from the game's random
// numbers and a run is the same every time.
class ParticleEffect : public Behaviour {
public:
    float duration = 1;  // seconds a play lasts; particles live 60-100% of it
    int count = 24;
    glm::vec4 color{1.0f, 0.85f, 0.3f, 1.0f};
    float speed = 3;   // metres per second at emission
    float spread = 1;  // 0: straight up, 1: all round the upper hemisphere
    float size = 0.12f;
    float gravity = 6;  // metres per second squared, down
    bool playOnAwake = false;
    uint32_t seed = 1;

    // Starts a fresh burst (an ongoing one is replaced).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }
    // Seconds into the current play.
    float time() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnActivate() override;
    void Update() override;
    void OnDeactivate() override;

private:
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    int plays_ = 0;
    bool playing_ = false;
};

}  // namespace rp
