#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/storage/SaveStore.h"

namespace rp {

class World;

// The menu's daily and timed rewards: the calendar of consecutive daily claims and the
// countdown of the timed reward, against an injectable clock. The menu's screens read
// the state below; a claim calls the operations bound to it. The state persists in
// "rewards.json" in the data directory (written atomically).
//
// Daily: the day index runs 1..cycleLength over consecutive calendar days; after the
// last day the cycle starts again at 1, and a day without a claim sends it back to 1.
// Days are counted in the clock's UTC time shifted by utcOffset (the local zone by
// default). A clock set back before the last claim counts the last claim as today's.
class RewardCalendar : public System {
public:
    SystemOrder order() const override { return SystemOrder::Rewards; }
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Seconds = std::chrono::seconds;
    explicit RewardCalendar(World& world);

    int cycleLength = 7;
    Seconds timedInterval{4 * 3600};
    Seconds utcOffset;  // set from the local zone at construction

    void setClock(Clock clock) { clock_ = std::move(clock); }
    std::chrono::system_clock::time_point now() const { return clock_(); }

    // Reads "rewards.json" there and persists every claim to it, through a save store of
    // its own on that directory. A bad file (one the store refuses, or holding a value
    // out of range) is logged, kept aside as the store keeps any bad file, and the
    // calendar starts afresh.
    void setDirectory(const std::filesystem::path& dataDir);

    // ---- daily ------------------------------------------------------------------
    bool claimedToday() const;
    // The day index a claim would grant today (1..cycleLength), 0 once claimed today.
    int claimableDay() const;
    // The day tile the screen marks: today's claimed day, else the claimable one.
    int currentDay() const;
    // Consecutive days claimed up to the last claim (0 when the chain is broken).
    int streak() const;
    // Claims today's day: records it, then calls every bound operation with the day
    // index. Returns the day claimed, 0 when today's claim has already been made.
    int ClaimDaily();
    std::vector<std::function<void(int day)>> onDailyClaim;

    // ---- timed ------------------------------------------------------------------
    std::chrono::system_clock::time_point timedAvailableAt() const { return timedAt_; }
    bool timedAvailable() const;
    double timedSecondsLeft() const;
    // "HH:MM:SS" of the time left ("00:00:00" when available).
    std::string timedCountdownText() const;
    // When available: calls every bound operation, then restarts the countdown --
    // unless the gate (if bound) said no before the operations ran, in which case the
    // reward stays claimable (the scene binds the gate to "a rewarded video is
    // loaded", so a claim that pays nothing can be made again at once).
    bool ClaimTimed();
    std::vector<std::function<void()>> onTimedClaim;
    std::function<bool()> timedClaimGate;

private:
    static constexpr long never = -(1L << 40);
    long today() const;
    // Pulls a last claim that lies after today back to today (the clock was set back).
    void settle() const;
    void save() const;
    void load();
    template <class F>
    void callBound(const char* what, F&& f);

    World& world_;
    Clock clock_;
    std::filesystem::path dir_;
    mutable long lastClaimDay_ = never;  // days since the epoch in the calendar's zone
    int lastDayIndex_ = 0;               // day index of the last claim
    int streak_ = 0;
    mutable std::chrono::system_clock::time_point timedAt_{};
    mutable SaveStore store_;
};

}  // namespace rp
