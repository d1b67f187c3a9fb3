/*
 * Drives the analytics SDK through a World, a directory that does not exist at first and a clock
 * the tests move by hand, and checks where an event ends up: the in-memory list, a line in
 * analytics.jsonl or, when that file cannot be opened, the list alone with one error in the
 * world's log. setDirectory() picks the file, so tests that read it back call that before
 * LogEvent(). The last two tests cover the dependency check, whose callback runs on another thread
 * until waitForChecks() or World::quit() has waited for it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "support/TempDir.h"

using namespace rp;
using namespace std::chrono;

namespace {

struct Analytics : ::testing::Test {
    World world{1};
    AnalyticsSdk& sdk = world.system<AnalyticsSdk>();
    testsupport::TempDir root{"rp-analytics"};
    std::filesystem::path dir = root / "data";  // not there until something makes it
    system_clock::time_point clock = sys_days{2024y / 5 / 1} + 12h + 250ms;

    void SetUp() override {
        // The lambda reads the fixture's clock at each call, so moving clock between two events
        // changes the second stamp without setting it again.
        sdk.setClock([this] { return clock; });
    }
    std::string file() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(Analytics, EachEventIsOneJsonLineOnDiskAtOnce) {
    sdk.setDirectory(dir);
    sdk.LogEvent("GameOver");
    // 61 seconds after 12:00:00.250 is 12:01:01.250: minute and second both move, the milliseconds
    // stay.
    clock += 61s;
    // Read while the SDK still holds the file open: what is logged is already written.
    EXPECT_EQ(file(), "{\"time\":\"2024-05-01T12:00:00.250Z\",\"event\":\"GameOver\"}\n");
    sdk.LogEvent("Catch \"quoted\"");
    EXPECT_EQ(file(),
              "{\"time\":\"2024-05-01T12:00:00.250Z\",\"event\":\"GameOver\"}\n"
              "{\"time\":\"2024-05-01T12:01:01.250Z\",\"event\":\"Catch \\\"quoted\\\"\"}\n");
    ASSERT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(sdk.events()[1].event, "Catch \"quoted\"");
    EXPECT_EQ(sdk.events()[1].time, "2024-05-01T12:01:01.250Z");

    // A later run appends to the same file.
    World again{1};
    auto& next = again.system<AnalyticsSdk>();
    next.setClock([this] { return clock; });
    next.setDirectory(dir);
    next.LogEvent("Fail");
    const std::string all = file();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3);
}

TEST_F(Analytics, WithoutAWritableFileEventsStayInMemory) {
    // With no directory set the event goes to the list alone, and nothing is logged: the single
    // error counted below comes from the blocked directory.
    sdk.LogEvent("Fail");
    EXPECT_EQ(sdk.events().size(), 1u);
    EXPECT_TRUE(sdk.filePath().empty());

    std::filesystem::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file, not a folder";
    // A regular file stands where the directory should be, so analytics.jsonl cannot be made under
    // it. The first event and the three after it still make four in the list.
    sdk.setDirectory(dir / "blocker");
    sdk.LogEvent("GameOver");
    sdk.LogEvent("CatchEvent");
    sdk.LogEvent(std::string("bad\xff utf8"));
    EXPECT_EQ(sdk.events().size(), 4u);
    ASSERT_EQ(world.log().errors().size(), 1u) << "one line, not one per event";
    EXPECT_EQ(world.log().errors()[0], "error: analytics: cannot open " +
                                           (dir / "blocker" / "analytics.jsonl").string() +
                                           "; events are kept in memory only");
}

TEST_F(Analytics, ALogThatIsNotARegularFileIsNeverOpened) {
    // Opened to write, a named pipe with no reader would hold the game for ever.
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0644), 0);
    sdk.setDirectory(dir);
    sdk.LogEvent("GameOver");
    sdk.LogEvent("CatchEvent");
    EXPECT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(world.log().errors(),
              std::vector<std::string>{"error: analytics: cannot open " + (dir / "analytics.jsonl").string() +
                                       "; events are kept in memory only"});
}

TEST_F(Analytics, ANameThatIsNotUtf8StillMakesAValidLine) {
    sdk.setDirectory(dir);
    // A lone ff byte is not valid UTF-8; the line holds ef bf bd, the replacement character
    // U+FFFD, in its place.
    sdk.LogEvent(std::string("bad\xff"));
    EXPECT_EQ(file(), "{\"time\":\"2024-05-01T12:00:00.250Z\",\"event\":\"bad\xEF\xBF\xBD\"}\n");
}

TEST_F(Analytics, TheDependencyCheckCompletesOnAWorkerThread) {
    const auto loop = std::this_thread::get_id();
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        SCOPED_TRACE(toString(status));
        sdk.setDependencyStatus(status);
        // ranOn needs no atomic: it is written before done is set and read after done has been
        // read. The callback holds these locals by reference, so the wait must come before they go
        // out of scope.
        std::atomic<bool> done{false};
        std::atomic<int> seen{-1};
        std::thread::id ranOn;
        sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            ranOn = std::this_thread::get_id();
            seen = static_cast<int>(s);
            done = true;
        });
        sdk.waitForChecks();
        EXPECT_TRUE(done);
        EXPECT_NE(ranOn, loop);
        EXPECT_EQ(seen, static_cast<int>(status));
    }
}

TEST_F(Analytics, QuitWaitsForAPendingCheck) {
    std::atomic<bool> done{false};
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) {
        // Keeps the check pending while quit() is called, so a quit() that did not wait would find
        // done still false.
        std::this_thread::sleep_for(20ms);
        done = true;
    });
    world.quit();
    EXPECT_TRUE(done);
}
