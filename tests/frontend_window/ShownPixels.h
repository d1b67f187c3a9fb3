#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

struct SDL_Window;

namespace windowloop {

// Asks the X server to keep what the window shows while other windows cover it (tests
// open windows side by side on one display): what shownOnScreen() reads is then the
// window's own.
void keepShownWhenCovered(SDL_Window* window);
// What the X server shows in the window, RGBA rows from the top (alpha 255); empty when
// the window is not on X.
std::vector<uint8_t> shownOnScreen(SDL_Window* window, glm::ivec2 size);

}  // namespace windowloop
