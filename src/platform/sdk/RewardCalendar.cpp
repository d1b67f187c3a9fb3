/*
 * Tracks a daily claim streak and a timed reward against a replaceable clock, saving both as one
 * JSON record. The queries first settle the stored state, pulling back dates that lie too far
 * ahead of the clock, and save if that changed anything. Claims build on those queries, then
 * update the state and call the bound operations: a daily claim is saved before its operations
 * run, a timed one after. Setting a directory replaces the state in memory with what is stored
 * there.
 */
#include "platform/sdk/RewardCalendar.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/storage/JsonReader.h"

namespace rp {

using namespace std::chrono;

namespace {

// Seconds east of UTC at the moment of the call, for example 7200 for UTC+2. The constructor takes
// it once, so a later daylight-saving change does not move the day boundary.
seconds localUtcOffset() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return seconds(tm.tm_gmtoff);
}

constexpr const char* kFileKey = "rewards";

// The reach of the clock: a time or day past it has no time point to become.
constexpr int64_t kMaxMs = duration_cast<milliseconds>(system_clock::duration::max()).count();
constexpr int64_t kMaxDays = kMaxMs / (24 * 3600 * 1000);

}  // namespace

RewardCalendar::RewardCalendar(World& world)
    : utcOffset(localUtcOffset()), world_(world), clock_([] { return system_clock::now(); }), store_(world) {}

// Rounds down to whole days after shifting: 23:30 UTC with an offset of one hour is 00:30, and so
// counts as the next day.
long RewardCalendar::today() const {
    return static_cast<long>(floor<days>(clock_() + utcOffset).time_since_epoch().count());
}

// Const because the queries call it; the fields it corrects are mutable.
void RewardCalendar::settle() const {
    bool changed = false;
    long t = today();
    if (lastClaimDay_ != never && lastClaimDay_ > t) {
        lastClaimDay_ = t;
        changed = true;
    }
    // A countdown can be at most one full interval away. With four hours and a reward due at
    // 16:00, setting the clock back to 09:00 moves it to 13:00.
    auto latest = clock_() + timedInterval;
    if (timedAt_ > latest) {
        timedAt_ = time_point_cast<system_clock::duration>(latest);
        changed = true;
    }
    if (changed) save();
}

bool RewardCalendar::claimedToday() const {
    settle();
    return lastClaimDay_ == today();
}

int RewardCalendar::claimableDay() const {
    settle();
    long t = today();
    if (lastClaimDay_ == t) return 0;
    // With a cycle of 7, day 3 leads to 4 and day 7 to 1. The lower bound of 1 prevents a division
    // by zero.
    if (lastClaimDay_ == t - 1) return lastDayIndex_ % std::max(1, cycleLength) + 1;
    return 1;
}

int RewardCalendar::currentDay() const {
    return claimedToday() ? lastDayIndex_ : claimableDay();
}

int RewardCalendar::streak() const {
    settle();
    // A broken chain reads as 0 though the stored count remains until the next daily claim resets
    // it to 1.
    return lastClaimDay_ >= today() - 1 ? streak_ : 0;
}

template <class F>
void RewardCalendar::callBound(const char* what, F&& f) {
    // Each operation is guarded on its own, so one that throws a std::exception is logged and the
    // rest still run.
    try {
        f();
    } catch (const std::exception& e) {
        world_.log().write(std::string(Log::errorPrefix) + "RewardCalendar." + what + ": " + e.what());
    }
}

int RewardCalendar::ClaimDaily() {
    int day = claimableDay();
    if (day == 0) return 0;
    // The streak depends on the previous claim day, so it must be worked out before that day is
    // overwritten.
    long t = today();
    // A chain as long as an int can count stays there.
    streak_ = lastClaimDay_ != t - 1 ? 1 : streak_ < std::numeric_limits<int>::max() ? streak_ + 1 : streak_;
    lastClaimDay_ = t;
    lastDayIndex_ = day;
    save();
    // A copy is walked, so an operation may change the bound list without upsetting the loop.
    auto ops = onDailyClaim;
    for (auto& op : ops) callBound("onDailyClaim", [&] { op(day); });
    return day;
}

bool RewardCalendar::timedAvailable() const {
    settle();
    // A fresh calendar holds the epoch here, so the first timed reward is available at once.
    return clock_() >= timedAt_;
}

double RewardCalendar::timedSecondsLeft() const {
    settle();
    double left = duration<double>(timedAt_ - clock_()).count();
    return left > 0.0 ? left : 0.0;
}

std::string RewardCalendar::timedCountdownText() const {
    // Rounding up keeps a last fraction of a second from showing as zero: 3661.2 s becomes 3662
    // and prints "01:01:02".
    long s = static_cast<long>(std::ceil(timedSecondsLeft()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

bool RewardCalendar::ClaimTimed() {
    if (!timedAvailable()) return false;
    bool pays = true;
    if (timedClaimGate) {
        // A gate that throws a std::exception leaves this false, which counts as a no. The
        // operations run either way and the result is still true; only the countdown restart
        // depends on it.
        pays = false;
        callBound("timedClaimGate", [&] { pays = timedClaimGate(); });
    }
    auto ops = onTimedClaim;
    for (auto& op : ops) callBound("onTimedClaim", [&] { op(); });
    if (pays) {
        timedAt_ = time_point_cast<system_clock::duration>(clock_() + timedInterval);
        save();
    }
    return true;
}

// ---- persistence ---------------------------------------------------------------

void RewardCalendar::setDirectory(const std::filesystem::path& dataDir) {
    dir_ = dataDir;
    store_.setDirectory(dataDir);
    // Must follow the store's own directory change, since loading reads through the store.
    load();
}

void RewardCalendar::save() const {
    if (dir_.empty()) return;
    nlohmann::json j = {
        {"lastClaimDay", lastClaimDay_ == never ? nlohmann::json(nullptr) : nlohmann::json(lastClaimDay_)},
        {"dayIndex", lastDayIndex_},
        {"streak", streak_},
        {"timedAvailableAtMs", duration_cast<milliseconds>(timedAt_.time_since_epoch()).count()},
    };
    // A failed write is logged by the store; the calendar holds for this run.
    store_.save(kFileKey, j);
}

void RewardCalendar::load() {
    // Reset first, so a missing or rejected file leaves a fresh calendar rather than the previous
    // directory's state.
    lastClaimDay_ = never;
    lastDayIndex_ = 0;
    streak_ = 0;
    timedAt_ = {};
    auto file = store_.load(kFileKey);
    if (!file) return;
    rp::JsonReader r;
    int64_t lastDay = never, index = 0, streak = 0, atMs = 0;
    constexpr int64_t maxInt = std::numeric_limits<int>::max();
    // No claim yet is written as null.
    auto lastClaim = [&] {
        const nlohmann::json* last = r.field(*file, "lastClaimDay");
        // A null leaves the "never" marker in place, while an absent field fails the whole record.
        return last && (last->is_null() || r.integer(*file, "lastClaimDay", lastDay, -kMaxDays, kMaxDays));
    };
    // The checks stop at the first failure, and the members are assigned only after all have
    // passed, so a half-valid record is never taken over.
    bool ok = (file->is_object() || r.fail("the value is not a record")) && lastClaim() &&
              r.integer(*file, "dayIndex", index, 0, maxInt) &&
              r.integer(*file, "streak", streak, 0, maxInt) &&
              r.integer(*file, "timedAvailableAtMs", atMs, 0, kMaxMs);
    if (!ok) {
        store_.quarantine(kFileKey, "is not a reward calendar (" + r.why() + ")");
        return;
    }
    lastClaimDay_ = static_cast<long>(lastDay);
    lastDayIndex_ = static_cast<int>(index);
    streak_ = static_cast<int>(streak);
    // The upper limit checked above keeps this conversion to the clock's finer unit from
    // overflowing.
    timedAt_ = system_clock::time_point(duration_cast<system_clock::duration>(milliseconds(atMs)));
}

}  // namespace rp
