#include "decoration/RotateScript.h"

#include <algorithm>

#include "platform/core/World.h"

namespace game {

namespace {

// splitmix64 over the seed and the activation count: a fresh, repeatable draw each time.
float unitDraw(uint32_t seed, uint32_t n) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | n) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 24 bits over 2^24 - 1 steps: 0 and 1 both come up.
    return static_cast<float>(z >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace

void RotateScript::OnActivate() {
    const float lo = std::min(min_Speed, max_Speed), hi = std::max(min_Speed, max_Speed);
    rotationSpeed = std::clamp(lo + (hi - lo) * unitDraw(seed, ++activations_), lo, hi);
}

void RotateScript::Update() {
    static const glm::vec3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    spin_.turn(transform(), kAxes[std::clamp(static_cast<int>(axis), 0, 2)],
               rotationSpeed * world().time().deltaTime);
}

}  // namespace game
