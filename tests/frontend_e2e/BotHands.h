#pragma once
#include <memory>

#include "SdlEvents.h"
#include "content/bot/AutoplayBot.h"
#include "platform/input/InputFrame.h"

namespace rp {
class ScriptedInput;
class World;
}  // namespace rp

namespace e2e {

// The autoplay bot's decisions made by hand at the window: the bot thinks as it does
// headless and writes into a script of its own, and each frame of that script is played
// to the window as the SDL events a player's keyboard and mouse would send — key downs
// and ups, and a drag for a swipe. The game reads them through the window's own input.
class BotHands {
public:
    BotHands(SdlEvents& events, content::BotSettings settings);

    // After a step: thinks on what the step left and sends what the bot does next, so
    // the events reach the game in the very step the bot meant them for. Her swipes
    // begin at `dragFrom` (game pixels, y up), a spot clear of every button, so letting
    // go never taps one.
    void play(rp::World& world, const GameArea& area, glm::vec2 dragFrom);

private:
    void keys(const rp::InputFrame& frame);
    void finger(const rp::InputFrame& frame, const GameArea& area, glm::vec2 dragFrom);

    SdlEvents& events_;
    std::shared_ptr<rp::ScriptedInput> script_;
    content::AutoplayBot bot_;
    std::array<bool, rp::kKeyCount> held_{};
    bool fingerDown_ = false;
    glm::vec2 began_{0.0f};
    glm::ivec2 last_{0};
};

}  // namespace e2e
