#include "platform/sdk/RewardCalendar.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace rp {

using namespace std::chrono;

namespace {

seconds localUtcOffset() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return seconds(tm.tm_gmtoff);
}

// Temporary file, flush, fsync, rename: a crash leaves the old file or the new one.
bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

RewardCalendar::RewardCalendar(World& world)
    : utcOffset(localUtcOffset()), world_(world), clock_([] { return system_clock::now(); }) {}

long RewardCalendar::today() const {
    return static_cast<long>(floor<days>(clock_() + utcOffset).time_since_epoch().count());
}

void RewardCalendar::settle() const {
    bool changed = false;
    long t = today();
    if (lastClaimDay_ != never && lastClaimDay_ > t) {
        lastClaimDay_ = t;
        changed = true;
    }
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
    if (lastClaimDay_ == t - 1) return lastDayIndex_ % std::max(1, cycleLength) + 1;
    return 1;
}

int RewardCalendar::currentDay() const {
    return claimedToday() ? lastDayIndex_ : claimableDay();
}

int RewardCalendar::streak() const {
    settle();
    return lastClaimDay_ >= today() - 1 ? streak_ : 0;
}

template <class F>
void RewardCalendar::callBound(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        world_.log().write(std::string(Log::errorPrefix) + "RewardCalendar." + what + ": " + e.what());
    }
}

int RewardCalendar::ClaimDaily() {
    int day = claimableDay();
    if (day == 0) return 0;
    long t = today();
    streak_ = lastClaimDay_ == t - 1 ? streak_ + 1 : 1;
    lastClaimDay_ = t;
    lastDayIndex_ = day;
    save();
    auto ops = onDailyClaim;
    for (auto& op : ops) callBound("onDailyClaim", [&] { op(day); });
    return day;
}

bool RewardCalendar::timedAvailable() const {
    settle();
    return clock_() >= timedAt_;
}

double RewardCalendar::timedSecondsLeft() const {
    settle();
    double left = duration<double>(timedAt_ - clock_()).count();
    return left > 0.0 ? left : 0.0;
}

std::string RewardCalendar::timedCountdownText() const {
    long s = static_cast<long>(std::ceil(timedSecondsLeft()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

bool RewardCalendar::ClaimTimed() {
    if (!timedAvailable()) return false;
    bool pays = true;
    if (timedClaimGate) {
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
    auto path = dir_ / "rewards.json";
    if (!writeAtomically(path, j.dump(2) + "\n"))
        world_.log().write(std::string(Log::errorPrefix) + "reward calendar: cannot write " + path.string());
}

void RewardCalendar::load() {
    lastClaimDay_ = never;
    lastDayIndex_ = 0;
    streak_ = 0;
    timedAt_ = {};
    auto path = dir_ / "rewards.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    try {
        std::ifstream in(path);
        auto j = nlohmann::json::parse(in);
        auto& last = j.at("lastClaimDay");
        long lastDay = last.is_null() ? never : last.get<long>();
        int index = j.at("dayIndex").get<int>();
        int streak = j.at("streak").get<int>();
        auto at = milliseconds(j.at("timedAvailableAtMs").get<long long>());
        if (index < 0 || streak < 0) throw std::runtime_error("negative day index or streak");
        lastClaimDay_ = lastDay;
        lastDayIndex_ = index;
        streak_ = streak;
        timedAt_ = system_clock::time_point(duration_cast<system_clock::duration>(at));
    } catch (const std::exception& e) {
        auto aside = path;
        aside += ".corrupt";
        std::filesystem::rename(path, aside, ec);
        world_.log().write(std::string(Log::errorPrefix) + "reward calendar " + path.string() +
                           " unreadable; kept aside as " + aside.string());
    }
}

}  // namespace rp
