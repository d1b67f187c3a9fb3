/*
 * Answers dependency checks on worker threads and records analytics events on the caller's thread.
 * A check copies the status to report and hands it to a thread kept in a mutex-guarded list, which
 * quitting and destruction both join. An event is stamped, stored in memory, then appended to a
 * file that is opened by the first event needing it. A failure to open or write stops file output
 * until a directory is set again, while memory keeps filling.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace rp {

const char* toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

namespace {

std::string isoUtc(std::chrono::system_clock::time_point tp) {
    using namespace std::chrono;
    // Rounding down keeps the milliseconds from going negative before 1970: 0.25 s before the
    // epoch becomes second -1 plus 750 ms.
    auto secs = floor<seconds>(tp);
    auto ms = duration_cast<milliseconds>(tp - secs).count();
    std::time_t t = system_clock::to_time_t(secs);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(World& world)
    : world_(world), clock_([] { return std::chrono::system_clock::now(); }) {}

// Destroying a std::thread that is still joinable ends the process, so the workers are joined
// first.
AnalyticsSdk::~AnalyticsSdk() {
    waitForChecks();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    // Read at the call, so a status set later does not change a check already started.
    DependencyStatus status = simulated_.load();
    std::lock_guard lock(workersMutex_);
    workers_.emplace_back([status, done = std::move(onComplete)] {
        // Runs off the frame loop: nothing here may touch the world.
        try {
            // An exception leaving a thread's function would end the process, so it is swallowed
            // here.
            if (done) done(status);
        } catch (...) {
        }
    });
}

void AnalyticsSdk::waitForChecks() {
    std::vector<std::thread> joining;
    {
        std::lock_guard lock(workersMutex_);
        // The list is emptied under the lock but joined outside it, so a completion that starts
        // another check can take the mutex instead of deadlocking. That new worker waits for the
        // next call.
        joining.swap(workers_);
    }
    for (auto& t : joining)
        if (t.joinable()) t.join();
}

void AnalyticsSdk::setDirectory(const std::filesystem::path& dataDir) {
    // Closing makes the next event open the file in the new directory; events already in memory
    // are not written there.
    if (out_.is_open()) out_.close();
    dir_ = dataDir;
    fileFailed_ = false;
}

std::filesystem::path AnalyticsSdk::filePath() const {
    return dir_.empty() ? dir_ : dir_ / "analytics.jsonl";
}

void AnalyticsSdk::LogEvent(const std::string& name) {
    AnalyticsEvent e{isoUtc(clock_()), name};
    // Stored before any file work, so a failed write never loses the event from memory.
    events_.push_back(e);
    if (dir_.empty() || fileFailed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        // Appended to, never read: still only a regular file, since opening a named
        // pipe to write would wait for a reader for ever.
        auto kind = std::filesystem::status(filePath(), ec).type();
        bool plain =
            kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::regular;
        if (plain) out_.open(filePath(), std::ios::app);
        if (!plain || !out_) {
            fileFailed_ = true;  // one line, not one per event
            world_.log().write(std::string(Log::errorPrefix) + "analytics: cannot open " +
                               filePath().string() + "; events are kept in memory only");
            return;
        }
    }
    // The ordered type keeps "time" ahead of "event"; the dump escapes line breaks in a name, so
    // one event stays one line.
    nlohmann::ordered_json line = {{"time", e.time}, {"event", e.event}};
    // A name that is not valid UTF-8 must not cost the line.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!out_) {
        fileFailed_ = true;
        world_.log().write(std::string(Log::errorPrefix) + "analytics: cannot write " + filePath().string() +
                           "; events are kept in memory only");
    }
}

void AnalyticsSdk::onQuit(World&) {
    waitForChecks();
    // The directory stays set, so an event logged after this opens the file again and appends.
    if (out_.is_open()) out_.close();
}

}  // namespace rp
