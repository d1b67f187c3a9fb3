#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/InputFrame.h"

namespace rp {

// Input played from a script, for tests and the autoplay bot. Every gesture is queued
// relative to the next latched frame and plays back the same way every run.
class ScriptedInput : public InputBackend {
public:
    // Began at `from` on the next frame, Moved on the frames between, Ended at `to`
    // `frames` frames after it began.
    void swipe(glm::vec2 from, glm::vec2 to, int frames = 3);
    // Began on the next frame, Ended at the same spot the frame after.
    void tap(glm::vec2 p);
    // Down on the next frame, up the frame after.
    void press(Key k) { hold(k, 1); }
    // Down on the next frame, held for `frames` frames, then up.
    void hold(Key k, int frames);
    // The window loses the focus before the next frame (InputFrame::focusLost).
    void loseFocus() { focusLostPending_ = true; }

    void poll(InputFrame& out) override;
    // No gesture or key still to play.
    bool idle() const;
    uint64_t framesPolled() const { return frame_; }

private:
    struct Gesture {
        int fingerId;
        uint64_t start;
        int frames;
        glm::vec2 from, to;
        glm::vec2 last;
    };
    struct KeyHold {
        Key key;
        uint64_t start;
        uint64_t end;  // first frame it is up again
    };

    uint64_t frame_ = 0;  // index of the next frame to be polled
    int nextFinger_ = 0;
    std::vector<Gesture> gestures_;
    std::vector<KeyHold> holds_;
    std::array<bool, kKeyCount> wasHeld_{};
    bool focusLostPending_ = false;
};

}  // namespace rp
