#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/replay/RecordFile.h"
#include "platform/input/InputFrame.h"

namespace rp {
class World;
}

namespace content {

// The input of a recorded run: hands on what `inner` (the window, the bot's script, or
// nobody) reports and writes every frame to the record, with the interface taps and a
// state hash every kCheckEvery steps. Installed as the world's input backend, it also
// hears the world's taps.
class RecordingInput : public rp::InputBackend {
public:
    // Made and listening to the world's taps for as long as it lives.
    static std::shared_ptr<RecordingInput> install(rp::World& world, std::shared_ptr<rp::InputBackend> inner,
                                                   RecordWriter& out);
    RecordingInput(rp::World& world, std::shared_ptr<rp::InputBackend> inner, RecordWriter& out);
    void poll(rp::InputFrame& out) override;
    uint64_t steps() const { return steps_; }
    // A tap on the window's screen, recorded as such, then handed to `route` (the front
    // end's own way: a shown ad first, then the buttons), whose button taps are not
    // recorded a second time.
    void screenTap(glm::vec2 at, glm::vec2 screen, const std::function<void()>& route);

private:
    rp::World& world_;
    std::shared_ptr<rp::InputBackend> inner_;
    RecordWriter& out_;
    uint64_t steps_ = 0;
    bool polling_ = false;
    bool routing_ = false;
};

// Plays a recorded run's input back into a world, step for step: the frames, the taps
// at the moment they were made, and the state hashes compared as they come. A hash
// that differs means the world no longer plays as it did: the replay stops there.
class ReplayInput : public rp::InputBackend {
public:
    ReplayInput(rp::World& world, const RecordedRun& run);
    // Where taps on the screen go; empty: straight to the buttons, as in a world
    // without the front end's overlays.
    std::function<void(rp::World&, glm::vec2 at, glm::vec2 screen)> routeScreenTap;
    // The taps made before the coming step; call before each World::step.
    void beforeStep();
    void poll(rp::InputFrame& out) override;

    uint64_t steps() const { return steps_; }
    bool finished() const { return steps_ >= run_.steps; }
    // The step at which the world stopped matching the record: a state hash differed.
    bool diverged() const { return diverged_; }
    // The world asked for input past the record's end (idle frames were handed over).
    bool overran() const { return overran_; }
    uint64_t divergedAt() const { return divergedAt_; }

private:
    void tapsUpTo(bool inInput);
    void diverge();

    rp::World& world_;
    const RecordedRun& run_;
    uint64_t steps_ = 0;
    size_t input_ = 0;     // the run of frames being played
    uint64_t played_ = 0;  // frames of it played
    size_t tap_ = 0, check_ = 0;
    bool diverged_ = false;
    bool overran_ = false;
    uint64_t divergedAt_ = 0;
    rp::InputFrame last_;
};

// One plain line for a replay that stopped matching at `step` of run `run` of `record`.
std::string divergenceMessage(const Record& record, const RecordedRun& run, uint64_t step);

}  // namespace content
