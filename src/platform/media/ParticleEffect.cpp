/*
 * Emits a whole burst at once in Play, then ages, moves and fades it in Update until the duration
 * has passed. The particles are in world space, so they do not follow the object after emission.
 */
#include "platform/media/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace rp {

namespace {

// splitmix64: a tiny generator of the effect's own.
struct Mix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
};

}  // namespace

void ParticleEffect::Play() {
    // Counted before seeding, so each replay gets a different burst. The order of the draws below
    // matters as well: changing it changes every burst for a given seed.
    ++plays_;
    elapsed_ = 0;
    playing_ = true;
    particles_.clear();
    Mix mix{static_cast<uint64_t>(seed) * 0x100000001B3ull + static_cast<uint64_t>(plays_)};
    const glm::vec3 origin = transform().position();
    const int n = std::max(0, count);
    particles_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float yaw = mix.unit() * 6.2831853f;
        // Tilt away from straight up: a spread of 0.5 allows up to 45 degrees.
        float tilt = std::clamp(spread, 0.0f, 1.0f) * mix.unit() * 1.5707963f;
        glm::vec3 dir{std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw)};
        Particle p;
        p.position = origin;
        p.velocity = dir * speed * (0.5f + 0.5f * mix.unit());
        // The floor keeps Update from dividing by zero when duration is 0.
        p.lifetime = std::max(1e-3f, duration * (0.6f + 0.4f * mix.unit()));
        p.size = size;
        p.color = color;
        particles_.push_back(p);
    }
}

void ParticleEffect::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleEffect::OnActivate() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    if (!playing_) return;
    const float dt = world().time().deltaTime;
    elapsed_ += dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.color.a = color.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (elapsed_ >= duration) Stop();
}

void ParticleEffect::OnDeactivate() {
    Stop();
}

}  // namespace rp
