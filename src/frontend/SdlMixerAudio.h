#pragma once

namespace rp {

class World;

// Plays the game's sounds through SDL_mixer.
class SdlMixerAudio {
public:
    SdlMixerAudio(World& world, bool enabled);
    ~SdlMixerAudio();

private:
    World& world_;
    bool open_ = false;
};

}  // namespace rp
