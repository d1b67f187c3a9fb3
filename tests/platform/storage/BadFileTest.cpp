/*
 * Crosses each loader of the data directory with each kind of file that would block, never end or
 * overload a reader, and expects the same outcome for every pair: the loader behaves as if the
 * file were absent, logs one line and moves the file aside under a .corrupt- name. The two tables
 * are independent, so a new loader or bad form is one more row and is tested against the whole
 * other table.
 */
#include <sys/stat.h>

#include <functional>

#include "StorageFixture.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/RewardCalendar.h"

using namespace rp;
namespace fs = std::filesystem;

namespace {

// Every file the game reads from its data directory, with the loader that reads it and
// what the loader gives when the file is absent.
struct Loader {
    const char* file;
    std::function<bool(World&, const fs::path& dir)> readsAsAbsent;
};

// Each check asks for something that shows the absent state: no record, the caller's own default
// of 9, the default fill rate, or day 1 and a timed reward ready to claim.
const std::vector<Loader> loaders = {
    {"GameData.json", [](World& w, const fs::path&) { return !w.system<SaveStore>().load("GameData"); }},
    {"preferences.json",
     [](World& w, const fs::path&) { return w.system<PreferenceStore>().getInt("k", 9) == 9; }},
    {"ads.json",
     [](World& w, const fs::path& dir) {
         auto& ads = w.system<AdsSdk>();
         return !ads.loadSettings(dir) && ads.settings().fillRate == AdSettings{}.fillRate;
     }},
    {"rewards.json",
     [](World& w, const fs::path& dir) {
         auto& calendar = w.system<RewardCalendar>();
         calendar.setDirectory(dir);
         return calendar.claimableDay() == 1 && calendar.timedAvailable();
     }},
};

// Files no loader may open for a blocking read, or read whole.
struct BadForm {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// /dev/zero has no end, so reading it whole would never finish. The oversized file is valid JSON,
// two bytes of braces plus a full cap of spaces, so its size is the one thing wrong with it. The
// brackets balance, so depth alone is at fault there.
const std::vector<BadForm> forms = {
    {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    {"a directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    {"over the size cap",
     [](const fs::path& f) { std::ofstream(f) << "{}" << std::string(kMaxDataFileBytes, ' '); }},
    {"nested too deep",
     [](const fs::path& f) { std::ofstream(f) << std::string(100000, '[') << std::string(100000, ']'); }},
};

struct BadFiles : rp::testing::StorageFixture {};

}  // namespace

TEST_F(BadFiles, EveryLoaderRefusesThemWithOneLineAndKeepsThemAside) {
    for (const Loader& loader : loaders) {
        for (const BadForm& form : forms) {
            SCOPED_TRACE(std::string(loader.file) + " as " + form.name);
            fs::remove_all(dir);
            fs::create_directories(dir);
            // Restarting before the file is made gives each pair a fresh log, so the count of one
            // line below belongs to this pair alone.
            restart();
            form.make(dir / loader.file);
            // Taken before the load, which moves the file. It describes a link itself and not its
            // target, so the device case must still be a link afterwards.
            const auto kind = fs::symlink_status(dir / loader.file).type();

            EXPECT_TRUE(loader.readsAsAbsent(*world, dir));

            EXPECT_EQ(errors().size(), 1u) << ::testing::PrintToString(errors());
            if (errors().empty()) continue;  // the other loaders and forms still run
            const std::string aside = std::string(loader.file) + ".corrupt-";
            EXPECT_EQ(errors()[0].rfind(std::string("error: save store: ") + loader.file + " ", 0), 0u)
                << errors()[0];
            EXPECT_NE(errors()[0].find("; kept aside as " + aside), std::string::npos) << errors()[0];
            auto names = files();
            EXPECT_EQ(names.size(), 1u) << "the name is free again, nothing else is made";
            if (names.size() != 1) continue;
            EXPECT_EQ(names.begin()->rfind(aside, 0), 0u) << *names.begin();
            EXPECT_EQ(fs::symlink_status(dir / *names.begin()).type(), kind) << "moved, not opened or copied";
        }
    }
}
