#pragma once
#include <string>
#include <vector>

namespace app {

// Milliseconds since this process was started by the kernel (the exec), dynamic linking
// and static start-up included. Linux reports the start in clock ticks (10 ms), so the
// figure may read up to one tick long.
double msSinceProcessStart();
// CPU seconds of the calling thread, and of the whole process (every thread: the GL
// driver's too).
double threadCpuSeconds();
double processCpuSeconds();

// The figures of the measuring mode: frames of play timed one by one.
class PlayMeasure {
public:
    // Called after each presented frame with the clocks of that moment.
    void frame(double wall, double mainCpu, double processCpu, int steps);
    int frames() const { return static_cast<int>(wall_.size()); }

    double medianFrameMs() const;
    double medianMainCpuMs() const;
    // All threads over the whole run, per frame.
    double processCpuMsPerFrame() const;
    double stepsPerFrame() const;

private:
    std::vector<double> wall_, mainCpu_;
    double processCpu_ = 0;
    int steps_ = 0;
    bool started_ = false;
    double lastWall_ = 0, lastMain_ = 0, lastProcess_ = 0;
};

}  // namespace app
