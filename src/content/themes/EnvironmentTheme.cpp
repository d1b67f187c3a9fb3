/*
 * Holds the fixed looks of the five environments in one table and hands out references into it.
 * The table is a function-local static, built on the first call of theme() and kept until the
 * program ends, so those references stay valid. Lookups do not fail: an environment number out of
 * range falls back to entry 0, while a scenery number wraps round its palette.
 */
#include "content/themes/EnvironmentTheme.h"

namespace content {

namespace {

// Shifts each byte of 0xRRGGBB down and divides it by 255: 0xff7a00 gives red 1, green 122/255
// (about 0.478) and blue 0. Bits above the low 24 are masked off, so alpha comes only from `a`.
constexpr glm::vec4 rgb(int hex, float a = 1.0f) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f,
            a};
}

// Lets the table state light directions at any length except zero, which has no direction to keep.
glm::vec3 towards(glm::vec3 v) {
    return glm::normalize(v);
}

// The index order is the game's: the environment number of a stretch picks its look and
// its ending clip.
const std::array<EnvironmentTheme, kEnvironmentCount>& themes() {
    // One environment per block, its fields in the struct's order.
    // clang-format off
    static const std::array<EnvironmentTheme, kEnvironmentCount> all = {{
        {"Street",
         rgb(0x4a4d55), rgb(0xf2f2ea),
         {rgb(0xc8553d), rgb(0xf2d0a4), rgb(0x588b8b), rgb(0xe8e1d9), rgb(0x93618c)},
         rgb(0x9ecbea), rgb(0xc9dcea), 60, 180,
         towards({-0.4f, -1.0f, 0.35f}), {1.0f, 0.97f, 0.9f}, {0.38f, 0.42f, 0.5f},
         rgb(0xe0462d), rgb(0xf7f2e8), rgb(0xb87333), rgb(0xffcf3a), rgb(0x5ad8ff)},
        {"Railway",
         rgb(0x6b5a4a), rgb(0xd9c9a8),
         {rgb(0x2f5d8a), rgb(0xb83a2e), rgb(0x8a8f94), rgb(0x3f6e4a), rgb(0xd6b45a)},
         rgb(0xb7c4cf), rgb(0xc7cdd2), 50, 160,
         towards({0.5f, -0.9f, 0.2f}), {1.0f, 0.92f, 0.8f}, {0.4f, 0.4f, 0.42f},
         rgb(0xf2b705), rgb(0x1f1f1f), rgb(0xa0522d), rgb(0xffd447), rgb(0x7fe3ff)},
        {"Park",
         rgb(0x5c9e3f), rgb(0xf4ecd2),
         {rgb(0x2e6b30), rgb(0x7fb04a), rgb(0xc98b4f), rgb(0xe7a3b5), rgb(0x8a5a3b)},
         rgb(0x8fd0f5), rgb(0xcfe9d8), 70, 200,
         towards({-0.3f, -1.0f, -0.4f}), {1.0f, 0.98f, 0.88f}, {0.36f, 0.45f, 0.4f},
         rgb(0x8b4a2b), rgb(0xf5e04a), rgb(0x6a4fb3), rgb(0xffc83d), rgb(0x49e0ff)},
        {"Desert",
         rgb(0xd9b27c), rgb(0x7a4e2d),
         {rgb(0xc97c3c), rgb(0xe8c89a), rgb(0x9c5a34), rgb(0x6f8f4e), rgb(0xf0dcb4)},
         rgb(0xf4c98f), rgb(0xf2d6ae), 45, 150,
         towards({0.6f, -0.75f, 0.25f}), {1.0f, 0.88f, 0.7f}, {0.5f, 0.42f, 0.36f},
         rgb(0x2d6e8e), rgb(0xf4efe6), rgb(0x7d3c98), rgb(0xffe14d), rgb(0x36c9ff)},
        {"Airport",
         rgb(0x3b4048), rgb(0xffd23f),
         {rgb(0xdfe4ea), rgb(0x7f8c99), rgb(0x2a6fb0), rgb(0xb8c7d6), rgb(0xe85d3a)},
         rgb(0xa9c8e8), rgb(0xd4dfea), 80, 220,
         towards({-0.2f, -1.0f, 0.5f}), {0.96f, 0.98f, 1.0f}, {0.42f, 0.45f, 0.52f},
         rgb(0xff7a00), rgb(0xffffff), rgb(0xc2185b), rgb(0xffcc33), rgb(0x80f0ff)},
    }};
    // clang-format on
    return all;
}

}  // namespace

// The second modulo is there for negative i, because % keeps the sign of its left operand: with
// five colours, -1 stays -1 and then becomes 4, the last colour, while 7 gives 2.
const glm::vec4& EnvironmentTheme::scenery(int i) const {
    const int n = static_cast<int>(sceneryColors.size());
    return sceneryColors[static_cast<size_t>(((i % n) + n) % n)];
}

const EnvironmentTheme& theme(int envIndex) {
    if (envIndex < 0 || envIndex >= kEnvironmentCount) envIndex = 0;
    return themes()[static_cast<size_t>(envIndex)];
}

// The weights add up to 1, so white gives 1 and black 0; alpha plays no part.
float luminance(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace content
