#include "BotHands.h"

#include <utility>

#include "platform/input/ScriptedInput.h"

namespace e2e {

namespace {

// The keys the bot may press, and the keyboard's keys for them.
constexpr std::pair<rp::Key, SDL_Keycode> kKeys[] = {
    {rp::Key::Left, SDLK_LEFT}, {rp::Key::Right, SDLK_RIGHT}, {rp::Key::Up, SDLK_UP},
    {rp::Key::Down, SDLK_DOWN}, {rp::Key::Space, SDLK_SPACE},
};

}  // namespace

BotHands::BotHands(SdlEvents& events, content::BotSettings settings)
    : events_(events), script_(std::make_shared<rp::ScriptedInput>()), bot_(script_, settings) {}

void BotHands::play(rp::World& world, const GameArea& area, glm::vec2 dragFrom) {
    bot_.think(world);
    // The frame the game would latch from the bot's script in its next step.
    rp::InputFrame next;
    next.screenSize = area.size();
    script_->poll(next);
    keys(next);
    finger(next, area, dragFrom);
}

void BotHands::keys(const rp::InputFrame& f) {
    for (const auto& [key, k] : kKeys) {
        const auto i = static_cast<size_t>(key);
        // A key let go and struck again within the frame goes up first; one struck and
        // let go within it goes down first.
        if (f.held[i]) {
            if (f.released[i] && held_[i]) events_.key(k, false);
            if (f.pressed[i] || !held_[i]) events_.key(k, true);
        } else {
            if (f.pressed[i]) events_.key(k, true);
            if (f.released[i] || held_[i]) events_.key(k, false);
        }
        held_[i] = f.held[i];
    }
}

void BotHands::finger(const rp::InputFrame& f, const GameArea& area, glm::vec2 dragFrom) {
    if (f.touches.empty()) return;
    const rp::Touch& t = f.touches.front();
    // Her swipes keep their length and direction, moved to start at `dragFrom`.
    if (t.phase == rp::TouchPhase::Began) began_ = t.position;
    const glm::ivec2 at = area.toWindow(dragFrom + (t.position - began_));
    switch (t.phase) {
        case rp::TouchPhase::Began:
            events_.mouseDown(at);
            fingerDown_ = true;
            break;
        case rp::TouchPhase::Moved:
            events_.mouseMove(at, last_);
            break;
        case rp::TouchPhase::Stationary:
            break;
        case rp::TouchPhase::Ended:
        case rp::TouchPhase::Canceled:
            if (at != last_) events_.mouseMove(at, last_);
            events_.mouseUp(at);
            fingerDown_ = false;
            break;
    }
    last_ = at;
}

}  // namespace e2e
