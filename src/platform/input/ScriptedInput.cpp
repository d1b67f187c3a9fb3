/*
 * Plays queued swipes and key holds back as input frames, one per poll. Queuing stamps an entry
 * with the index of the next poll, and each poll advances that index, reports whatever is due and
 * then drops what has finished.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <utility>

namespace rp {

void ScriptedInput::swipe(glm::vec2 from, glm::vec2 to, int frames) {
    // At least one frame keeps Ended on a later poll than Began.
    gestures_.push_back({nextFinger_++, frame_, std::max(frames, 1), from, to, from});
}

void ScriptedInput::tap(glm::vec2 p) {
    swipe(p, p, 1);
}

void ScriptedInput::hold(Key k, int frames) {
    holds_.push_back({k, frame_, frame_ + static_cast<uint64_t>(std::max(frames, 1))});
}

void ScriptedInput::poll(InputFrame& out) {
    const uint64_t now = frame_++;
    out.focusLost = std::exchange(focusLostPending_, false);
    for (auto& g : gestures_) {
        if (now < g.start) continue;
        const int i = static_cast<int>(now - g.start);
        Touch t;
        t.fingerId = g.fingerId;
        if (i == 0) {
            t.phase = TouchPhase::Began;
            t.position = g.from;
        } else if (i < g.frames) {
            t.phase = TouchPhase::Moved;
            // A swipe over 3 frames begins at `from`, moves to 1/3 and 2/3 of the way, and ends on
            // the fourth poll.
            t.position = g.from + (g.to - g.from) * (static_cast<float>(i) / static_cast<float>(g.frames));
        } else {
            t.phase = TouchPhase::Ended;
            t.position = g.to;
        }
        t.deltaPosition = i == 0 ? glm::vec2(0.0f) : t.position - g.last;
        g.last = t.position;
        out.touches.push_back(t);
    }
    // Runs after the loop so that the Ended touch has been reported before its gesture goes.
    gestures_.erase(std::remove_if(gestures_.begin(), gestures_.end(),
                                   [&](const Gesture& g) {
                                       return now >= g.start &&
                                              now - g.start >= static_cast<uint64_t>(g.frames);
                                   }),
                    gestures_.end());

    std::array<bool, kKeyCount> held{};
    for (const auto& h : holds_)
        if (now >= h.start && now < h.end) held[static_cast<int>(h.key)] = true;
    for (int k = 0; k < kKeyCount; ++k) {
        out.held[k] = held[k];
        // Edges come from the combined state of all holds, so overlapping or back-to-back holds of
        // one key make a single press and a single release.
        out.pressed[k] = held[k] && !wasHeld_[k];
        out.released[k] = !held[k] && wasHeld_[k];
    }
    wasHeld_ = held;
    holds_.erase(std::remove_if(holds_.begin(), holds_.end(), [&](const KeyHold& h) { return h.end <= now; }),
                 holds_.end());
}

// Turns true only after the poll that reports the last Ended touch or key release; a pending focus
// loss does not count.
bool ScriptedInput::idle() const {
    if (!gestures_.empty() || !holds_.empty()) return false;
    for (bool h : wasHeld_)
        if (h) return false;
    return true;
}

}  // namespace rp
