#include "frontend/SdlInput.h"

#include <SDL.h>

#include "frontend/Window.h"
#include "platform/core/World.h"

namespace rp {

SdlInput::SdlInput(World& world, Window& window) : world_(world), window_(window) {}

bool SdlInput::pump() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) open = false;
    return open;
}

}  // namespace rp
