#pragma once
#include <cstddef>
#include <vector>

namespace rp {

// How the window keeps to its frame rate. At the display's rate it trusts the swap to
// wait for the display (vsync) until the frames show otherwise: a driver may accept vsync
// and still return at once (a virtual display, a software renderer), and the loop would
// then draw hundreds of frames nobody sees. From then on, and whenever a rate is asked
// for, it sleeps out each frame itself. Uncapped, it never waits.
class FramePacer {
public:
    // fps < 0: the display's rate, `displayHz` (vsync when `vsync` is on); fps > 0: at
    // most that many frames a second; 0: as fast as the machine draws.
    FramePacer(int fps, bool vsync, double displayHz);

    // Seconds to sleep before the next frame, asked once a frame at `now` (seconds, any
    // origin). `presented`: the frame was swapped to the screen, not held (a held frame
    // has no swap to wait on).
    double wait(double now, bool presented);

    bool trustsVsync() const { return vsync_; }
    // The time one frame gets, 0 when uncapped.
    double period() const { return period_; }

private:
    // Frames watched before a vsync that does not wait is given up on.
    static constexpr std::size_t kProbeFrames = 30;

    double limit(double now);

    double period_;
    bool vsync_;
    double next_ = 0;
    double lastPresent_ = -1;
    std::vector<double> intervals_;
};

}  // namespace rp
