#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/System.h"

namespace rp {

class World;

// Outcome of the dependency check; Available (0) is the only good one.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* toString(DependencyStatus status);

// The SDK's default app. It lives as long as the SDK; the game keeps a pointer to it.
class AnalyticsApp {
public:
    const std::string& name() const { return name_; }

private:
    std::string name_ = "[DEFAULT]";
};

struct AnalyticsEvent {
    std::string time;  // ISO-8601 UTC, e.g. "2024-05-01T12:00:00.250Z"
    std::string event;
};

// The analytics SDK with a local sink: every event is one JSON line
// {"time": ..., "event": ...} appended to "analytics.jsonl" in the data directory and
// flushed at once, so a crash loses at most the event being written. Events are also
// kept in memory (events()). Events sent before the dependency check has finished are
// recorded all the same.
class AnalyticsSdk : public System {
public:
    SystemOrder order() const override { return SystemOrder::Analytics; }
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    explicit AnalyticsSdk(World& world);
    ~AnalyticsSdk() override;

    // The completion runs on a worker thread of the SDK, not on the frame loop: it may
    // only store what it is given. Workers are joined at quit and at destruction.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    // What the next checks report (tests and the command line simulate failures).
    void setDependencyStatus(DependencyStatus s) { simulated_.store(s); }
    // Joins every worker started so far (quit, destruction, tests).
    void waitForChecks();

    AnalyticsApp* DefaultInstance() { return &app_; }

    void LogEvent(const std::string& name);
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    // Where "analytics.jsonl" goes; without one, events are kept in memory only.
    void setDirectory(const std::filesystem::path& dataDir);
    std::filesystem::path filePath() const;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    void onQuit(World& world) override;

private:
    World& world_;
    AnalyticsApp app_;
    std::atomic<DependencyStatus> simulated_{DependencyStatus::Available};
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    std::vector<AnalyticsEvent> events_;
    std::filesystem::path dir_;
    std::ofstream out_;
    bool fileFailed_ = false;
    Clock clock_;
};

}  // namespace rp
