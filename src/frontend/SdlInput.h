#pragma once

namespace rp {

class World;
class Window;

// Feeds SDL's keyboard, mouse and touch events to the game.
class SdlInput {
public:
    SdlInput(World& world, Window& window);
    // Handles every pending SDL event; false once the window has been closed.
    bool pump();

private:
    World& world_;
    Window& window_;
};

}  // namespace rp
