// The ad network's settings: a file refused is kept aside whole or left as it was, and
// settings taken, written out again, read back the same.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"

namespace {

// Numbers are compared exactly, with no tolerance, so a value that loses even its last digit on
// the way through the file counts as a difference.
bool same(const rp::AdSettings& a, const rp::AdSettings& b) {
    return a.fillRate == b.fillRate && a.loadLatency == b.loadLatency && a.adLength == b.adLength &&
           a.deterministic == b.deterministic && a.interstitialUnitId == b.interstitialUnitId &&
           a.rewardedUnitId == b.rewardedUnitId && a.interstitialEveryLevels == b.interstitialEveryLevels &&
           a.interstitialAfterMinutes == b.interstitialAfterMinutes;
}

// Each field compared in same() has to be written here too. One left out would fall back to
// whatever the loader starts from, and the second load would then differ from the first.
std::string written(const rp::AdSettings& s) {
    return nlohmann::json{{"fillRate", s.fillRate},
                          {"loadLatency", s.loadLatency},
                          {"adLength", s.adLength},
                          {"deterministic", s.deterministic},
                          {"interstitialUnitId", s.interstitialUnitId},
                          {"rewardedUnitId", s.rewardedUnitId},
                          {"interstitialEveryLevels", s.interstitialEveryLevels},
                          {"interstitialAfterMinutes", s.interstitialAfterMinutes}}
        .dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The folder is static and serves every input of the process, so ads.json is put in place anew
    // before each load.
    folder.hold("ads.json", data, size);
    rp::AdSettings taken;
    {
        rp::World world(1);
        world.log().keepInMemory(false);
        auto& ads = world.system<rp::AdsSdk>();
        const bool ok = ads.loadSettings(folder.dir());
        // Checked before the result is looked at, so the file's fate is verified for accepted and
        // refused input alike.
        folder.fateOf("ads.json", bytes);
        // Refused input has no settings to write out, so the round trip below is left out.
        if (!ok) return 0;
        taken = ads.settings();
    }
    const std::string again = written(taken);
    folder.hold("ads.json", reinterpret_cast<const uint8_t*>(again.data()), again.size());
    // A second world, made after the first has gone out of scope, so the settings can match only
    // by way of the file.
    rp::World world(1);
    world.log().keepInMemory(false);
    auto& ads = world.system<rp::AdsSdk>();
    fuzz::FuzzFolder::expect(ads.loadSettings(folder.dir()),
                             "settings it took were refused written out: " + again);
    fuzz::FuzzFolder::expect(same(ads.settings(), taken),
                             "the ad settings did not read back the same: " + again);
    return 0;
}
