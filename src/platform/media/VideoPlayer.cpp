/*
 * Runs a clock for the clip, driven by Update comparing whether the canvas shows now with whether
 * it did last time. Nothing resets at the moment of a change; the next Update that finds the clip
 * showing does it.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace rp {

void VideoPlayer::setClip(const VideoClip& c) {
    clip = c;
    clipChanged_ = true;
}

void VideoPlayer::clearClip() {
    clip.reset();
    clipChanged_ = true;
}

double VideoPlayer::progress() const {
    if (!clip || clip->length <= 0) return 0.0;
    return std::clamp(time_ / clip->length, 0.0, 1.0);
}

bool VideoPlayer::canvasActive() const {
    const SceneObject* canvas = targetCanvas.empty() ? &object() : targetCanvas.get();
    return canvas->activeInHierarchy();
}

void VideoPlayer::restart() {
    time_ = 0;
    finished_ = false;
    clipChanged_ = false;
}

void VideoPlayer::Update() {
    bool showing = canvasActive() && clip.has_value();
    // A clip changed while hidden keeps its flag until it shows, and restart() then clears it.
    if (showing && (!wasShowing_ || clipChanged_)) restart();
    wasShowing_ = showing;
    if (!showing || finished_) {
        playing_ = false;
        return;
    }
    playing_ = true;
    time_ += world().time().deltaTime;
    double length = clip->length;
    if (time_ < length) return;
    if (isLooping && length > 0) {
        // Carries the excess into the next round: 10.2 seconds into a 10 second clip becomes 0.2.
        time_ = std::fmod(time_, length);
    } else {
        time_ = std::max(0.0, length);
        finished_ = true;
        playing_ = false;
    }
}

void VideoPlayer::OnDeactivate() {
    // Makes the next Update that shows the clip start from 0.
    wasShowing_ = false;
    playing_ = false;
}

}  // namespace rp
