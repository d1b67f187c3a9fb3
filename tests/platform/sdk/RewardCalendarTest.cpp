/*
 * Plays a reward calendar through days and restarts on a fake clock, with its state in
 * rewards.json in a temporary directory. The daily half grants days 1 to 7 for claims on
 * consecutive calendar days; the timed half becomes claimable again once its interval has passed.
 * The fixture binds one operation to each kind of claim and records what they receive, so tests
 * compare return values with what was really paid out. reopen() stands for a new run: a new World
 * and calendar that know just what the file tells them. The later tests damage the file, or block
 * its path, before reopening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/RewardCalendar.h"
#include "support/TempDir.h"

using namespace rp;
using namespace std::chrono;

namespace {

// Ten in the morning leaves room on both sides of midnight: 13 hours later is 23:00 on the same
// day, 14 hours later is 00:00 on the next.
const system_clock::time_point start = sys_days{2024y / 3 / 10} + 10h;

// A calendar on a fake clock in UTC, with its file in a fresh folder.
struct Calendar : ::testing::Test {
    testsupport::TempDir root{"rp-rewards"};
    std::filesystem::path dir = root / "data";  // not there until the calendar writes
    system_clock::time_point clock = start;
    std::unique_ptr<World> world;
    RewardCalendar* cal = nullptr;
    std::vector<int> granted;
    int timedPaid = 0;

    void SetUp() override { reopen(); }
    // A new run of the application on the same data directory.
    void reopen() {
        // cal points into the World, so it must be fetched again after each replacement. granted
        // and timedPaid belong to the fixture and carry on across a reopen; settings such as
        // utcOffset and timedInterval do not, and are set again here or by the test.
        world = std::make_unique<World>(1);
        cal = &world->system<RewardCalendar>();
        cal->utcOffset = 0s;
        cal->setClock([this] { return clock; });
        cal->setDirectory(dir);
        cal->onDailyClaim.push_back([this](int d) { granted.push_back(d); });
        cal->onTimedClaim.push_back([this] { ++timedPaid; });
    }
};

}  // namespace

TEST_F(Calendar, DailyClaimsFollowConsecutiveCalendarDays) {
    struct Claim {
        hours at;  // since the start, 10:00 UTC
        int day;   // what the claim grants; 0: nothing
    };
    struct Case {
        const char* name;
        std::vector<Claim> claims;
    };
    // In the last case the claim is made ten days on and the clock then returns to the start. The
    // claim there gives 0, because the stored day lies in the future and counts as today; 24 hours
    // later the next day is consecutive, so it grants day 2.
    const std::vector<Case> cases = {
        {"consecutive", {{0h, 1}, {24h, 2}, {48h, 3}}},
        {"twice in one day", {{0h, 1}, {13h, 0}, {14h, 2}}},  // 23:00 then the next day's 00:00
        {"a missed day starts over", {{0h, 1}, {24h, 2}, {72h, 1}, {96h, 2}}},
        {"the week wraps",
         {{0h, 1}, {24h, 2}, {48h, 3}, {72h, 4}, {96h, 5}, {120h, 6}, {144h, 7}, {168h, 1}}},
        {"a clock set back counts the last claim as today's", {{240h, 1}, {0h, 0}, {24h, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file must go before reopen(), or the new calendar would go on from the previous
        // case's claims.
        std::filesystem::remove_all(dir);
        granted.clear();
        clock = start;
        reopen();
        std::vector<int> got, want;
        for (const auto& claim : c.claims) {
            clock = start + claim.at;
            got.push_back(cal->ClaimDaily());
            want.push_back(claim.day);
            // Holds after a refused claim as well as a paid one: either way today is used up.
            EXPECT_TRUE(cal->claimedToday());
            EXPECT_EQ(cal->claimableDay(), 0);
        }
        EXPECT_EQ(got, want);
        // A refused claim must not reach the bound operation, so claims wanting 1, 0, 2 leave 1, 2
        // in granted.
        std::vector<int> nonzero;
        for (int d : want)
            if (d) nonzero.push_back(d);
        EXPECT_EQ(granted, nonzero) << "bound operations run once per real claim, with its day";
    }
}

TEST_F(Calendar, TheScreenSeesTodaysTileAndTheStreak) {
    EXPECT_EQ(cal->currentDay(), 1);
    EXPECT_EQ(cal->claimableDay(), 1);
    EXPECT_EQ(cal->streak(), 0);
    cal->ClaimDaily();
    EXPECT_EQ(cal->currentDay(), 1);
    clock += 24h;
    EXPECT_EQ(cal->currentDay(), 2);
    EXPECT_EQ(cal->streak(), 1);
    cal->ClaimDaily();
    EXPECT_EQ(cal->streak(), 2);
    // The last claim was on the 11th and it is now the 13th. The 12th was missed, so the streak
    // reads 0 and the week starts again, before any new claim is made.
    clock += 48h;
    EXPECT_EQ(cal->streak(), 0);
    EXPECT_EQ(cal->currentDay(), 1);
}

TEST_F(Calendar, DaysFollowTheCalendarsZone) {
    cal->utcOffset = 3h;  // 22:00 UTC is already tomorrow there
    // 20:00 UTC is 23:00 on the 10th in this zone and 22:00 UTC is 01:00 on the 11th, so two
    // claims two hours apart fall on consecutive days.
    clock = sys_days{2024y / 3 / 10} + 20h;
    EXPECT_EQ(cal->ClaimDaily(), 1);
    clock = sys_days{2024y / 3 / 10} + 22h;
    EXPECT_EQ(cal->ClaimDaily(), 2);
}

TEST_F(Calendar, TheTimedRewardCountsDownAndAClaimRestartsIt) {
    cal->timedInterval = 2h;
    EXPECT_TRUE(cal->timedAvailable()) << "the first timed reward is ready at once";
    EXPECT_EQ(cal->timedCountdownText(), "00:00:00");
    EXPECT_TRUE(cal->ClaimTimed());
    EXPECT_EQ(timedPaid, 1);
    EXPECT_FALSE(cal->timedAvailable());
    EXPECT_EQ(cal->timedAvailableAt(), clock + 2h);
    // Two hours less 1800.5 seconds leaves 5399.5. The text shows 01:30:00, which is 5400 seconds:
    // it rounds a part of a second up, where cutting it off would show 01:29:59.
    clock += 30min + 500ms;
    EXPECT_DOUBLE_EQ(cal->timedSecondsLeft(), 5399.5);
    EXPECT_EQ(cal->timedCountdownText(), "01:30:00");
    EXPECT_FALSE(cal->ClaimTimed());
    EXPECT_EQ(timedPaid, 1);
    clock += 90min;
    EXPECT_TRUE(cal->timedAvailable());
    EXPECT_TRUE(cal->ClaimTimed());
    EXPECT_EQ(timedPaid, 2);
}

TEST_F(Calendar, AClaimThatTheGateRefusesKeepsTheTimedRewardClaimable) {
    bool videoLoaded = false;
    // The gate decides whether the interval restarts, not whether the claim runs: ClaimTimed()
    // returns true both times, but the reward stays available until the gate answers true.
    cal->timedClaimGate = [&] { return videoLoaded; };
    EXPECT_TRUE(cal->ClaimTimed());
    EXPECT_EQ(timedPaid, 1) << "the bound operation still runs: it starts loading a video";
    EXPECT_TRUE(cal->timedAvailable());
    videoLoaded = true;
    EXPECT_TRUE(cal->ClaimTimed());
    EXPECT_FALSE(cal->timedAvailable());
}

TEST_F(Calendar, AFailingBoundOperationIsLoggedAndTheClaimStands) {
    // Put first in the list, so the recording operation runs after the throw; granted still
    // receiving 1 shows that one failure does not stop the rest.
    cal->onDailyClaim.insert(cal->onDailyClaim.begin(), [](int) { throw std::runtime_error("no record"); });
    EXPECT_EQ(cal->ClaimDaily(), 1);
    EXPECT_EQ(granted, std::vector<int>{1});
    EXPECT_EQ(world->log().errors(),
              std::vector<std::string>{"error: RewardCalendar.onDailyClaim: no record"});
    EXPECT_TRUE(cal->claimedToday());
}

TEST_F(Calendar, TheStateSurvivesARestart) {
    cal->timedInterval = 1h;
    cal->ClaimDaily();
    cal->ClaimTimed();
    reopen();
    cal->timedInterval = 1h;
    EXPECT_TRUE(cal->claimedToday());
    // The file keeps a point in time, not the seconds left, so the reward is due at the same
    // moment after a restart.
    EXPECT_EQ(cal->timedAvailableAt(), start + 1h);
    clock += 24h;
    EXPECT_EQ(cal->ClaimDaily(), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "rewards.json.tmp"));
}

TEST_F(Calendar, ABadFileIsKeptAsideUnderANameOfItsOwnAndTheCalendarStartsAfresh) {
    // Builds a complete record with one field replaced. The value goes in as raw JSON text, so it
    // can also be a string: with("streak", "-1") changes the streak to -1 and leaves the other
    // three fields valid, which ties the refusal to that field.
    auto with = [](const char* field, const std::string& value) {
        std::string fields[][2] = {
            {"lastClaimDay", "19792"}, {"dayIndex", "1"}, {"streak", "1"}, {"timedAvailableAtMs", "0"}};
        std::string text = "{";
        for (auto& [name, v] : fields)
            text +=
                std::string(text.size() > 1 ? ", " : "") + "\"" + name + "\": " + (name == field ? value : v);
        return text + "}";
    };
    struct Case {
        std::string text, reason;
    };
    // The large numbers are picked for what a careless conversion would do: 4294967296 is 2 to the
    // 32nd and would become 0 in a 32-bit int, and 1e300 fits no integer type.
    const std::vector<Case> cases = {
        {"{\"dayIndex\": 3", "is not valid JSON"},
        {"[]", "is not a reward calendar (the value is not a record)"},
        {with("dayIndex", "\"three\""), "is not a reward calendar (dayIndex is not a whole number)"},
        {with("lastClaimDay", "1e300"), "is not a reward calendar (lastClaimDay is not a whole number)"},
        {with("lastClaimDay", "9223372036854775807"),
         "is not a reward calendar (lastClaimDay is out of range)"},
        {with("dayIndex", "4294967296"), "is not a reward calendar (dayIndex is out of range)"},
        {with("streak", "-1"), "is not a reward calendar (streak is out of range)"},
        {with("timedAvailableAtMs", "1e300"),
         "is not a reward calendar (timedAvailableAtMs is not a whole number)"},
        {with("timedAvailableAtMs", "9223372036854775807"),
         "is not a reward calendar (timedAvailableAtMs is out of range)"},
        {with("timedAvailableAtMs", "-1"), "is not a reward calendar (timedAvailableAtMs is out of range)"},
    };
    // Files are compared by content, since the end of each name is not fixed here. The directory
    // is not cleared between cases, so both sets grow by one each time.
    std::multiset<std::string> keptAside;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "rewards.json") << c.text;
        reopen();
        ASSERT_EQ(world->log().errors().size(), 1u);
        const std::string line = world->log().errors()[0];
        const std::string head =
            "error: save store: rewards.json " + c.reason + "; kept aside as rewards.json.corrupt-";
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        // Day 19792 is 2024-03-10, the day of the fake clock. Had the valid fields of a refused
        // file been taken, today would count as claimed and this would be 0.
        EXPECT_EQ(cal->claimableDay(), 1);
        EXPECT_TRUE(cal->timedAvailable());
        keptAside.insert(c.text);
        // Every damaged file so far is still there as it was: none took another's name.
        std::multiset<std::string> found;
        for (auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().filename().string().rfind("rewards.json.corrupt-", 0) != 0) continue;
            std::ifstream in(e.path());
            found.insert(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        EXPECT_EQ(found, keptAside);
    }
}

TEST_F(Calendar, AStreakAtTheLimitOfItsCountStaysThere) {
    // Makes today's claim a consecutive one, so day 3 becomes 4 and the streak would grow.
    // 2147483647 is the largest 32-bit int, and one more would overflow.
    const long yesterday = floor<days>(start).time_since_epoch().count() - 1;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "rewards.json")
        << "{\"lastClaimDay\": " << yesterday
        << ", \"dayIndex\": 3, \"streak\": 2147483647, \"timedAvailableAtMs\": 0}";
    reopen();
    EXPECT_TRUE(world->log().errors().empty());
    EXPECT_EQ(cal->ClaimDaily(), 4);
    EXPECT_EQ(cal->streak(), 2147483647);
}

TEST_F(Calendar, ItsFileIsWrittenAsTheSaveStoreWritesAnyFile) {
    std::filesystem::create_directories(dir);
    // Names an older write used or a dead write left: neither is ever written through.
    const auto outside = dir.parent_path() / (dir.filename().string() + "-outside");
    std::ofstream(outside) << "not the calendar's";
    std::filesystem::create_symlink(outside, dir / "rewards.json.tmp");
    std::ofstream(dir / ".rewards.json.tmp-1-1") << "{\"lastClaimDay\": 1";
    reopen();
    cal->ClaimDaily();
    cal->ClaimTimed();
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the calendar's");
    std::filesystem::remove(outside);
    EXPECT_FALSE(std::filesystem::exists(dir / ".rewards.json.tmp-1-1")) << "the dead write is swept";
    // symlink_status does not follow links, so a rewards.json that was itself a link would fail
    // here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "rewards.json")));
    reopen();
    EXPECT_TRUE(cal->claimedToday());

    // A directory that cannot be made: one line, and nothing left behind.
    std::filesystem::remove_all(dir);
    // The file takes the path of the data directory itself, so the directory cannot be created.
    // The claim still grants day 1, as the earlier state went with the old directory, and the
    // failed save costs one log line.
    std::ofstream(dir) << "a plain file";
    reopen();
    clock += 24h;
    EXPECT_EQ(cal->ClaimDaily(), 1);
    ASSERT_EQ(world->log().errors().size(), 1u);
    EXPECT_EQ(world->log().errors()[0].rfind("error: save store: cannot save rewards: ", 0), 0u);
    std::filesystem::remove(dir);
}
