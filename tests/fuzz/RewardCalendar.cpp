// The reward calendar: a file refused is kept aside whole; a calendar taken is claimed
// from (which writes it) and a second start on the same day reads the same calendar.
#include "platform/sdk/RewardCalendar.h"

#include <chrono>
#include <cstdint>

#include "FuzzFolder.h"
#include "platform/core/World.h"

namespace {

using namespace std::chrono;

// Midday of a fixed day, in UTC: the same for every input and every machine.
const system_clock::time_point kNow = sys_days{year{2026} / June / 1} + hours{12};

struct Run {
    rp::World world{1};
    rp::RewardCalendar& calendar;
    explicit Run(const fuzz::fs::path& dir) : calendar(world.system<rp::RewardCalendar>()) {
        world.log().keepInMemory(false);
        calendar.utcOffset = seconds{0};
        calendar.setClock([] { return kNow; });
        calendar.setDirectory(dir);
    }
    auto state() const {
        return std::tuple(calendar.claimedToday(), calendar.claimableDay(), calendar.currentDay(),
                          calendar.streak(), calendar.timedAvailableAt(), calendar.timedAvailable());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder;
    folder.hold("rewards.json", data, size);
    Run first(folder.dir());
    if (folder.fateOf("rewards.json", {reinterpret_cast<const char*>(data), size}) !=
        fuzz::FuzzFolder::Fate::InPlace)
        return 0;
    first.calendar.ClaimDaily();
    first.calendar.ClaimTimed();
    Run second(folder.dir());
    fuzz::FuzzFolder::expect(second.state() == first.state(),
                             "the reward calendar did not read back the same");
    return 0;
}
