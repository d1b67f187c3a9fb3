/*
 * Records a world's input as it is polled and plays it back in the same order. Within a step both
 * sides go through the taps made before it, the state hash, then the input with the taps made
 * inside its latch; a change to that order on one side makes replays diverge. Each side counts its
 * own polls in steps_, and that count ties frames, taps and hashes together.
 */
#include "content/replay/RunInput.h"

#include "content/replay/StateHash.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace content {

RecordingInput::RecordingInput(rp::World& world, std::shared_ptr<rp::InputBackend> inner, RecordWriter& out)
    : world_(world), inner_(std::move(inner)), out_(out) {}

std::shared_ptr<RecordingInput> RecordingInput::install(rp::World& world,
                                                        std::shared_ptr<rp::InputBackend> inner,
                                                        RecordWriter& out) {
    auto input = std::make_shared<RecordingInput>(world, std::move(inner), out);
    // The weak pointer keeps the callback from holding the recorder alive; once it is gone, taps
    // pass unrecorded.
    world.system<rp::UiSystem>().onTap = [weak = std::weak_ptr<RecordingInput>(input)](glm::vec2 at,
                                                                                       glm::vec2 window) {
        auto self = weak.lock();
        if (self && !self->routing_) self->out_.tap({self->steps_, self->polling_, false, at, window});
    };
    return input;
}

void RecordingInput::poll(rp::InputFrame& out) {
    // Hashes at steps 60, 120 and so on, before the step's input can change anything.
    if (steps_ > 0 && steps_ % kCheckEvery == 0) out_.check({steps_, stateHash(world_)});
    polling_ = true;
    if (inner_) inner_->poll(out);
    polling_ = false;
    out_.frame(out);
    ++steps_;
}

void RecordingInput::screenTap(glm::vec2 at, glm::vec2 screen, const std::function<void()>& route) {
    // Recorded before routing, while routing_ silences the button tap that may follow from it.
    out_.tap({steps_, polling_, true, at, screen});
    routing_ = true;
    route();
    routing_ = false;
}

ReplayInput::ReplayInput(rp::World& world, const RecordedRun& run) : world_(world), run_(run) {}

void ReplayInput::tapsUpTo(bool inInput) {
    // Taps are taken strictly in order, so one made inside the latch of step 5 stops the pass
    // before that step and waits for poll().
    while (tap_ < run_.taps.size() && run_.taps[tap_].step == steps_ && run_.taps[tap_].inInput == inInput) {
        const RecordedTap& t = run_.taps[tap_++];
        if (t.screen && routeScreenTap)
            routeScreenTap(world_, t.at, t.window);
        else
            world_.system<rp::UiSystem>().tap(t.at, t.window);
    }
}

void ReplayInput::beforeStep() {
    tapsUpTo(false);
}

void ReplayInput::diverge() {
    if (diverged_) return;
    diverged_ = true;
    divergedAt_ = steps_;
}

void ReplayInput::poll(rp::InputFrame& out) {
    // A tap the loop did not hand over before the step is late now, but better late.
    tapsUpTo(false);
    if (check_ < run_.checks.size() && run_.checks[check_].step == steps_) {
        if (run_.checks[check_].hash != stateHash(world_)) diverge();
        ++check_;
    }
    // With counts 3 and 1, polls 0 to 2 get the first frame; at poll 3 played_ is 3, so the second
    // takes over.
    while (input_ < run_.input.size() && played_ >= run_.input[input_].count) {
        ++input_;
        played_ = 0;
    }
    if (input_ < run_.input.size()) {
        out = run_.input[input_].frame;
        ++played_;
    } else {
        overran_ = true;  // the recorded run had ended by now
        out = rp::InputFrame{};
        out.screenSize = last_.screenSize;
    }
    last_ = out;
    tapsUpTo(true);
    ++steps_;
}

std::string divergenceMessage(const Record& record, const RecordedRun& run, uint64_t step) {
    std::string where = record.header.levels > 0 ? " in level " + std::to_string(run.index) : "";
    return "the replay no longer matches this build" + where + " at frame " + std::to_string(step);
}

}  // namespace content
