#include "frontend/FramePacer.h"

#include <algorithm>

namespace rp {

namespace {
// Frames that come in under this share of the display's period were not held back by
// the display.
constexpr double kTooFast = 0.5;
}  // namespace

FramePacer::FramePacer(int fps, bool vsync, double displayHz)
    : period_(fps > 0   ? 1.0 / fps
              : fps < 0 ? 1.0 / std::max(1.0, displayHz)
                        : 0.0),
      vsync_(vsync && fps < 0) {}

double FramePacer::wait(double now, bool presented) {
    if (period_ <= 0) return 0;
    if (!vsync_ || !presented) return limit(now);
    if (lastPresent_ >= 0) intervals_.push_back(now - lastPresent_);
    lastPresent_ = now;
    if (intervals_.size() < kProbeFrames) return 0;
    // A few slow frames (a shader compiled, a scene loaded) must not hide the rest.
    std::nth_element(intervals_.begin(), intervals_.begin() + kProbeFrames / 2, intervals_.end());
    const bool held = intervals_[kProbeFrames / 2] >= kTooFast * period_;
    intervals_.clear();
    if (held) return 0;
    vsync_ = false;
    next_ = now;
    return limit(now);
}

double FramePacer::limit(double now) {
    // Behind (a slow frame): start counting again from now rather than rushing to catch up.
    next_ = std::max(next_ + period_, now);
    return next_ - now;
}

}  // namespace rp
