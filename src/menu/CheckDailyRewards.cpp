/*
 * Keeps three reward counters in step with the preference store. The first frame loads them; after
 * that each claim changes the member and writes it straight back. RewardClaims makes those calls,
 * passing 1 for a daily claim and the coin amount for a timed one.
 */
#include "menu/CheckDailyRewards.h"

#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

namespace {
constexpr const char* kDaily = "CheckDailyReward";
constexpr const char* kCoinTime = "CheckCoinTimeReward";
constexpr const char* kCashTime = "CheckCashTimeReward";
}  // namespace

CheckDailyRewards::CheckDailyRewards() {
    expose("ssst", &CheckDailyRewards::ssst);
    expose("sqqqst", &CheckDailyRewards::sqqqst);
}

// The load has to come before the first claim: a claim counted earlier would add to 0 and
// overwrite the stored total.
void CheckDailyRewards::OnFirstFrame() {
    auto& prefs = world().system<rp::PreferenceStore>();
    dailyreward = prefs.getInt(kDaily);
    cointimereward = prefs.getInt(kCoinTime);
    cashTimeReward = prefs.getInt(kCashTime);
}

void CheckDailyRewards::CheckDailyReward(int x) {
    dailyreward += x;
    world().system<rp::PreferenceStore>().setInt(kDaily, dailyreward);
    world().log().write("in daily reward");
}

void CheckDailyRewards::CheckCoinTimeReward(int c) {
    cointimereward += c;
    world().system<rp::PreferenceStore>().setInt(kCoinTime, cointimereward);
    world().log().write("in coin time reward");
}

void CheckDailyRewards::CheckTimeCashReward(int c) {
    // Two timed claims of 200 raise the coin counter by 400 but leave this one at 200.
    cashTimeReward = c;
    world().system<rp::PreferenceStore>().setInt(kCashTime, cashTimeReward);
    world().log().write("in cash time reward");
}

void CheckDailyRewards::ssst() {
    world().log().write("1ST");
}
void CheckDailyRewards::sqqqst() {
    world().log().write("2nd");
}

}  // namespace game
