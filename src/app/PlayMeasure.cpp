/*
 * Reads the process and thread clocks and turns per-frame samples of them into medians and
 * averages. The caller passes absolute clock readings after each frame; the first call only stores
 * them as a baseline, and each later one records the differences from the call before, so 101
 * calls give 100 timed frames. Wall and main-thread times are kept singly for the medians, while
 * process CPU time and steps are summed and divided by the frame count on request.
 */
#include "app/PlayMeasure.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace app {

namespace {

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // With an even count the two middle values are averaged: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

double msSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name (field 2) may hold spaces: count the fields after its ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 3 is the first after the name; the start time is field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return 0;
    const double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    // The kernel counts the start time from boot with suspended time included, so it must be
    // subtracted from CLOCK_BOOTTIME; CLOCK_MONOTONIC would fall short after a suspend.
    return (seconds(CLOCK_BOOTTIME) - started) * 1000.0;
}

double threadCpuSeconds() {
    return seconds(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuSeconds() {
    return seconds(CLOCK_PROCESS_CPUTIME_ID);
}

void PlayMeasure::frame(double wall, double mainCpu, double processCpu, int steps) {
    // Steps passed with the first call are dropped, as they belong to no timed interval.
    if (started_) {
        wall_.push_back((wall - lastWall_) * 1000.0);
        mainCpu_.push_back((mainCpu - lastMain_) * 1000.0);
        processCpu_ += processCpu - lastProcess_;
        steps_ += steps;
    }
    started_ = true;
    lastWall_ = wall;
    lastMain_ = mainCpu;
    lastProcess_ = processCpu;
}

double PlayMeasure::medianFrameMs() const {
    return median(wall_);
}

double PlayMeasure::medianMainCpuMs() const {
    return median(mainCpu_);
}

double PlayMeasure::processCpuMsPerFrame() const {
    return wall_.empty() ? 0 : processCpu_ * 1000.0 / static_cast<double>(wall_.size());
}

double PlayMeasure::stepsPerFrame() const {
    return wall_.empty() ? 0 : static_cast<double>(steps_) / static_cast<double>(wall_.size());
}

}  // namespace app
